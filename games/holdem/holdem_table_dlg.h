#pragma once
// The Hold'em table window's game layer: every seat holds two hole cards. The betting-structure
// windows derive from it.
#include "games/common/hole_card_table_dlg.h"
#include "games/holdem/holdem_card_sprite.h"
#include "games/holdem/holdem_model.h"
#include "table/card_faces.h"
#include "table/model/seat_layouts.h"

// What the hole-card window needs to know of Hold'em.
struct HoldemCards {
    using SeatTable = CHoldemTable;
    using Model = holdem::HoldemModel;
    using Sprites = HoldemCardSprites;
    using Draw = holdem::SeatDraw;
    static constexpr int32_t kHoleCards = holdem::kHoleCards;

    static bool HoldsHand(const Model& model, int32_t seat) { return model.HasTwoCards(seat); }
    // One face alone is never shown, nor logged.
    static bool CanShow(const Draw& draw) { return IsCard(draw.c0) && IsCard(draw.c1); }
    static void ShowFaces(Sprites& sprites, const Model&, const Draw& draw)
    {
        sprites.ShowFaces(draw.seat, draw.c0, draw.c1);
    }
    static void DealUp(Sprites& sprites, const Model&, int32_t dealer, const Draw& draw)
    {
        sprites.DealUp(dealer, draw.seat, draw.c0, draw.c1);
    }
};

extern template class HoleCardTableDlg<HoldemCards>;

class CHoldemTableDlg : public HoleCardTableDlg<HoldemCards> {
public:
    using HoleCardTableDlg::HoleCardTableDlg;
};
