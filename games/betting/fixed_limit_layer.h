#pragma once
// The fixed-limit betting layer over a game layer: the server fixes every bet, so the layer
// shows the offered actions, answers a query at once from one of its six advance boxes, maps
// the function keys and shows the all-ins line on ring tables. The action buttons answer
// through the table's own PerformAction. Game as for PotLimitLayer.
#include "games/betting/all_ins_label.h"
#include "games/betting/betting_core.h"
#include "games/betting/betting_row.h"

template <class Game>
class FixedLimitLayer : public Game {
public:
    static constexpr betting::Row kRow = betting::RowOf<Game>();

    FixedLimitLayer(TableHost& host, const ZevozOettings& settings, bool replay, GfxImageSet* images)
        : Game(host, settings, replay, images), m_core(*this, this->Host(), betting::Structure::kFixedLimit)
    {
        this->Dispatcher().SetAdvanceActions(
            [this](CQZMessage& message, int32_t chipsCents) { ShowAdvanceActions(message, chipsCents); });
    }

    // The game layer's window, then the all-ins line and the advance boxes.
    bool CreateTableWindow()
    {
        if (!Game::CreateTableWindow())
            return false;
        m_allIns.Create(this);
        m_core.CreateBoxes();
        return true;
    }

    bool HasNoAdvanceAction() override { return m_core.Chosen() < 0; }
    void ShowAllInsLine(bool show) override
    {
        m_allIns.Set(betting::AllInsLine(show, this->Settings().tableType, this->Host().AllInsText()));
    }
    void OnUserAmount(int32_t, int32_t) override {}
    void ResetAdvanceChoice() { m_core.ResetChoice(); }
    void ClearAdvanceChoice() { m_core.ResetChoice(); }
    void ResetForNewHand() override
    {
        Game::ResetForNewHand();
        m_core.ResetChoice();
    }
    bool OnGameMessage(CQZMessage& message) override
    {
        const bool full = message.Type() == 7;
        const bool taken = Game::OnGameMessage(message);
        if (full)
            ResetAdvanceChoice();
        return taken;
    }
    void UpdateHotkeyCaptions() override { m_core.UpdateHotkeyCaptions(this->Host().GetSettingBool("hotkeys")); }

    // Type 14.
    void ShowAdvanceActions(CQZMessage& message, int32_t)
    {
        m_core.ShowAdvanceActions(message, this->HasOwnCards(), this->Host().GetSettingBool("hotkeys"));
    }

    bool ProcessBettingQuery(QueryKind kind, const CQZMessage& query) override
    {
        if constexpr (requires(Game & g, QueryKind k, const CQZMessage& q) { g.BettingQueryFirst(k, q); }) {
            if (Game::BettingQueryFirst(kind, query))
                return true;
        }
        betting::QueryPlan plan = m_core.Plan(kind, query, kRow.fixedLimitKeys);
        if (plan.answerAtOnce > 0)
            return true;
        betting::KeyRecord keys;
        if constexpr (requires(Game & g, const CQZMessage& q, betting::QueryPlan& p, betting::KeyRecord& r) {
                          g.CaptionActions(q, true, p, r);
                      })
            Game::CaptionActions(query, this->Host().GetSettingBool("hotkeys"), plan, keys);
        m_core.ShowQuery(plan, keys);
        if constexpr (requires(Game & g) { g.PlaceActionButtons(false); })
            Game::PlaceActionButtons(false);
        return false;
    }

    void OnPreActionBox(int32_t box, bool checked) override { m_core.Choice().UpdateChoices(box, checked, true); }

    CTableActionChoice& PreActions() { return m_core.Choice(); }
    AllInsLabel& AllIns() { return m_allIns; }

protected:
    bool OnKey(const ui::KeyEvent& event) override
    {
        if (event.down && this->Host().GetSettingBool("hotkeys") && TakeKey(BettingCore::KeyOf(event.key)))
            return true;
        return Game::OnKey(event);
    }

private:
    bool TakeKey(betting::Key key)
    {
        const betting::KeyOutcome out = m_core.MapKey(key, false, 0);
        using Effect = betting::KeyOutcome::Effect;
        switch (out.effect) {
        case Effect::kPass: return false;
        case Effect::kNothing:
        case Effect::kPreset: return true;
        case Effect::kPress: this->PerformAction(out.index); return true;
        case Effect::kTick:
            if constexpr (requires(Game & g) { g.FirstKeyWithoutButton(); }) {
                if (out.index == 0 && Game::FirstKeyWithoutButton())
                    return true;
            }
            m_core.Choice().UpdateChoices(out.index, true, false);
            return true;
        }
        return false;
    }

    BettingCore m_core;
    AllInsLabel m_allIns;
};
