#pragma once
// The Omaha and Omaha Hi/Lo table window's game layer: every seat holds four hole cards with
// the marks of the high and the low hand under them. It runs the game chain with the Omaha
// card handlers and its own best hand; the betting-structure windows derive from it.
#include <memory>
#include <string>

#include "games/common/game_dispatcher.h"
#include "games/omaha/omaha_card_sprite.h"
#include "games/omaha/omaha_model.h"
#include "table/dialog_table.h"

class COmahaTableDlg : public CDialogTable {
public:
    COmahaTableDlg(TableHost& host, const ZevozOettings& settings, bool replay, GfxImageSet* images);
    ~COmahaTableDlg() override;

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

    // The best-hand label and the model's text: the hi-lo heading, the high and the low hand.
    virtual void SetBestHandText(const TString& high, const TString& low);

    int32_t DealerSeat() const { return m_dispatch.DealerSeat(); }
    const OmahaCardSprites* CardSprites() const { return m_cards.get(); }
    const omaha::OmahaModel* Model() const { return m_model.get(); }
    // The hi-lo caption the model keeps, for the "ShowBestHand" option turned on again.
    TString BestHandCaption() const override { return m_model ? m_model->BestHandText() : TString(); }
    GameDispatcher& Dispatcher() { return m_dispatch; }

private:
    void OnSeatCards(CQZMessage& message);
    void OnShowSeatCards(CQZMessage& message);
    void OnPocketCards(CQZMessage& message);
    void ShowBestHand(CQZMessage& message);
    void DealPocketCards(const std::vector<omaha::SeatDraw>& deal);
    void DrawSeatCards(int32_t seat, const omaha::Codes& codes);

    std::unique_ptr<omaha::OmahaModel> m_model;
    std::unique_ptr<OmahaCardSprites> m_cards;
    GameDispatcher m_dispatch;
};
