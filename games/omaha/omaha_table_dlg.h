#pragma once
// The Omaha and Omaha Hi/Lo table window's game layer: every seat holds four hole cards with
// the marks of the high and the low hand under them, and the window shows the best hand. The
// betting-structure windows derive from it.
#include "games/common/hole_card_table_dlg.h"
#include "games/omaha/omaha_card_sprite.h"
#include "games/omaha/omaha_model.h"
#include "table/model/seat_layouts.h"

// What the hole-card window needs to know of Omaha.
struct OmahaCards {
    using SeatTable = CFourCardTable;
    using Model = omaha::OmahaModel;
    using Sprites = OmahaCardSprites;
    using Draw = omaha::SeatDraw;
    static constexpr int32_t kHoleCards = omaha::kHoleCards;

    static bool HoldsHand(const Model& model, int32_t seat) { return model.HasFourCards(seat); }
    // A place without a known card shows neither face nor mark.
    static bool CanShow(const Draw&) { return true; }
    static void ShowFaces(Sprites& sprites, const Model& model, const Draw& draw)
    {
        sprites.ShowFaces(draw.seat, draw.codes, model.MarksOf(draw.seat));
    }
    static void DealUp(Sprites& sprites, const Model& model, int32_t dealer, const Draw& draw)
    {
        sprites.DealUp(dealer, draw.seat, draw.codes, model.MarksOf(draw.seat));
    }
};

extern template class HoleCardTableDlg<OmahaCards>;

class COmahaTableDlg : public HoleCardTableDlg<OmahaCards> {
public:
    COmahaTableDlg(TableHost& host, const ZevozOettings& settings, bool replay, GfxImageSet* images);

    // The best-hand label and the model's text: the hi-lo heading, the high and the low hand.
    virtual void SetBestHandText(const TString& high, const TString& low);

private:
    void ShowBestHand(CQZMessage& message);
};
