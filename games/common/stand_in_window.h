#pragma once
// A game window with the table's stand-in betting until its betting layer exists: the
// pre-action boxes fed by type 14, the ticked one answering an action query, the hotkeys the
// action buttons leave. Game is a game layer built on GameDispatcher (Dispatcher()).
#include "table/dialog_table.h"
#include "table/stand_in_betting.h"

template <class Game>
class StandInBettingWindow : public Game {
public:
    StandInBettingWindow(TableHost& host, const ZevozOettings& settings, bool replay, GfxImageSet* images)
        : Game(host, settings, replay, images), m_betting(*this, settings.gameCode)
    {
        this->Dispatcher().SetAdvanceActions([this](CQZMessage& message, int32_t) {
            m_betting.OnUpdate(message, this->Host().GetSettingBool("hotkeys"));
        });
    }

    // No pre-action is kept for later, so the window may pop up at every turn.
    bool HasNoAdvanceAction() override { return true; }
    void OnUserAmount(int32_t, int32_t) override {}
    bool ProcessBettingQuery(QueryKind kind, const CQZMessage& message) override
    {
        return m_betting.AnswerFromPreAction(kind, message) || CDialogTable::ProcessBettingQuery(kind, message);
    }
    bool OnActionHotkey(int32_t index) override
    {
        return CDialogTable::OnActionHotkey(index) || m_betting.OnHotkey(index);
    }
    void OnPreActionBox(int32_t box, bool checked) override { m_betting.OnBox(box, checked); }
    CTableActionChoice& PreActions() { return m_betting.Choices(); }

private:
    StandInBetting m_betting;
};
