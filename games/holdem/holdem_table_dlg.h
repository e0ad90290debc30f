#pragma once
// The Hold'em table window's game layer: every seat holds two hole cards. It runs the game
// chain with the Hold'em card handlers; the betting-structure windows derive from it.
#include <memory>
#include <string>

#include "games/common/game_dispatcher.h"
#include "games/holdem/holdem_card_sprite.h"
#include "games/holdem/holdem_model.h"
#include "table/dialog_table.h"

class CHoldemTableDlg : public CDialogTable {
public:
    CHoldemTableDlg(TableHost& host, const ZevozOettings& settings, bool replay, GfxImageSet* images);
    ~CHoldemTableDlg() override;

    // The picture, then the window and the seats' card sprites; false without a seat model or
    // a picture.
    bool CreateTableWindow();

    bool HasNoAdvanceAction() override { return false; }
    bool HasOwnCards() override;
    void LoadSeatCards(CQZMessage& message, const TString& prefix, int32_t seat) override;
    void MuckSeatCards(int32_t dealerSeat, int32_t seat) override;
    void MuckAllCards(int32_t dealerSeat) override;
    bool GetSeatHandLine(int32_t seat, std::string& text) override;
    bool OnGameMessage(CQZMessage& message) override;

    int32_t DealerSeat() const { return m_dispatch.DealerSeat(); }
    const TString& TableMessage() const { return m_dispatch.TableMessage(); }
    const HoldemCardSprites* CardSprites() const { return m_cards.get(); }

    GameDispatcher& Dispatcher() { return m_dispatch; }

private:
    holdem::HoldemModel& Model() { return *m_model; }
    void OnSeatCards(CQZMessage& message);
    void OnShowSeatCards(CQZMessage& message);
    void OnPocketCards(CQZMessage& message);
    void DealPocketCards(const std::vector<holdem::SeatDraw>& deal);
    void DrawSeatCards(int32_t seat, int32_t c0, int32_t c1);

    std::unique_ptr<holdem::HoldemModel> m_model;
    std::unique_ptr<HoldemCardSprites> m_cards;
    GameDispatcher m_dispatch;
};
