/*
 * Measures a text and fits the status banner's label, overlay and sprite to it, so that they share
 * one rectangle.
 */
#include "table/status_banner.h"

#include <string_view>

#include "gfx/label.h"
#include "gfx/layer_stack.h"
#include "gfx/qz_overlay.h"
#include "platform/ui/dc.h"
#include "table/model/banner_box.h"

void FitStatusBanner(const TString& text, const ui::Rect& area, GfxLabel& label, GfxLayerStack* sprite,
                     CQZOverlay* overlay, const ui::Bitmap* felt)
{
    const seats::Box most{area.left, area.top, area.right, area.bottom};
    // The width going in is the wrapping limit. With kDtCalcRect, DrawText only adjusts the
    // rectangle and paints nothing, so a 1 by 1 bitmap is enough to hold the font.
    ui::Rect measured{0, 0, seats::BannerTextWidth(most), 0};
    if (!text.empty() && label.Font() && label.Font()->IsValid()) {
        ui::Bitmap scratch(1, 1);
        ui::Dc dc(scratch);
        dc.SelectFont(label.Font());
        dc.DrawText(std::string_view(text.c_str(), text.length()), measured,
                    ui::kDtCalcRect | ui::kDtWordBreak | ui::kDtCenter | ui::kDtNoPrefix);
    } else {
        measured = {};
    }
    const seats::Box box = seats::BannerBox(measured.Width(), measured.Height(), most);
    const ui::Rect rect{box.left, box.top, box.right, box.bottom};
    // An unchanged box needs no new patch, and an empty one leaves the last layout in place.
    if (rect.IsEmpty() || rect == label.Rect())
        return;
    label.SetRect(rect);
    if (overlay)
        overlay->SetSource(felt, rect);
    if (sprite) {
        sprite->MoveTo(ui::Point{rect.left, rect.top});
        sprite->SetLayerBitmap(overlay, 0, rect.Width(), rect.Height());
    }
}
