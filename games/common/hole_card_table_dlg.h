#pragma once
// The game layer of the games whose seats hold only hole cards, side by side over a plate
// (Hold'em, Omaha): the window owns the game's seat model, its card model and its card
// sprites, and runs the game chain with the card handlers; the betting-structure windows
// derive from it. Cards names what differs between the games:
//     SeatTable, Model, Sprites, Draw   the seat model, the card model, the sprites, and the
//                                       model's answer of what to draw for a seat
//     kHoleCards                        the cards a seat holds
//     HoldsHand(model, seat)            the seat holds every card, each one known
//     CanShow(draw)                     the faces of a draw can be shown
//     ShowFaces(sprites, model, draw)   the seat's faces at once
//     DealUp(sprites, model, dealer, draw)  the seat's faces flown in from the dealer
// A Draw with a reportMissing flag asks for the card error report when it is set.
#include <memory>
#include <string>
#include <vector>

#include "table/game_dispatcher.h"
#include "table/dialog_table.h"

template <class Cards>
class HoleCardTableDlg : public CDialogTable {
public:
    using GameModel = typename Cards::Model;
    using Sprites = typename Cards::Sprites;
    using Draw = typename Cards::Draw;

    HoleCardTableDlg(TableHost& host, const ZevozOettings& settings, bool replay, GfxImageSet* images);
    ~HoleCardTableDlg() override;

    // The picture, then the window and the seats' card sprites; false without a seat model or
    // a picture.
    bool CreateTableWindow();

    bool HasOwnCards() override;

    int32_t DealerSeat() const { return Dispatcher().DealerSeat(); }
    const TString& TableMessage() const { return Dispatcher().TableMessage(); }
    const Sprites* CardSprites() const { return m_cards.get(); }
    const GameModel* Model() const { return m_model.get(); }

protected:
    // The core's card operations, as this game fills them.
    void LoadSeatCards(CQZMessage& message, const TString& prefix, int32_t seat) override;
    void MuckSeatCards(int32_t dealerSeat, int32_t seat) override;
    void ClearSeatCards(int32_t seat) override;
    void MuckAllCards(int32_t dealerSeat) override;
    bool GetSeatHandLine(int32_t seat, std::string& text) override;
    std::unique_ptr<GameModel> m_model;
    std::unique_ptr<Sprites> m_cards;

private:
    void OnSeatCards(CQZMessage& message);
    void OnShowSeatCards(CQZMessage& message);
    void OnPocketCards(CQZMessage& message);
    void DealPocketCards(const std::vector<Draw>& deal);
    void DrawSeatCards(const Draw& draw);
    void ReportMissing(const CQZMessage& message, const Draw& draw);
};
