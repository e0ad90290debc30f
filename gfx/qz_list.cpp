/*
 * Paints an image-set picture over each visible item of an icon list. LoadImages keeps the ids,
 * and OnPaint uses an item's image index to look one up; without a set of its own the list takes
 * the main one, asked for anew at each use.
 */
#include "gfx/qz_list.h"

#include "gfx/main_images.h"

CQZListCtrl::CQZListCtrl(ui::Window* parent, GfxImageSet* images) : ui::ListView(parent, View::Icon), m_images(images)
{}

GfxImageSet* CQZListCtrl::ImageSet() const
{
    return m_images ? m_images : GfxMainImages();
}

void CQZListCtrl::LoadImages(const GfxImageId* ids, int count, int kind)
{
    if (m_loaded || !ids || count <= 0)
        return;
    GfxFrameRect frame{};
    GfxImageSet* images = ImageSet();
    if (!images || images->GetFrameRect(ids[0], frame) != 0)
        return;
    // Set only once the first frame is found, so a call made before the images are available can
    // be repeated.
    m_loaded = true;
    m_ids.assign(ids, ids + count);
    if (kind == kNormal)
        SetIconSize(ui::Size{frame.width, frame.height});
}

void CQZListCtrl::OnPaint(ui::Dc& dc, const ui::Rect& invalid)
{
    // The list paints first here: painted after, it would cover the pictures.
    ui::ListView::OnPaint(dc, invalid);
    GfxImageSet* images = ImageSet();
    if (!images)
        return;
    const ui::Rect client = ClientRect();
    dc.SelectFont(&ListFont());
    dc.SetBkMode(ui::BkMode::Transparent);
    dc.SetTextColor(0);
    for (int i = 0; i < ItemCount(); ++i) {
        ui::Rect cell;
        if (!ItemRect(i, ui::ListPart::Bounds, cell) || !ui::Intersects(cell, client))
            continue;
        const int image = ItemImage(i);
        // An index outside the loaded ids draws no picture.
        if (image >= 0 && image < int(m_ids.size()))
            images->DrawFrameAt(dc, m_ids[size_t(image)], cell.left, cell.top);
        // The picture has just covered the text the base list painted, so this one label is drawn
        // again on top.
        if (ItemText(i, 0) == "Your Avatar") {
            ui::Rect label;
            ItemRect(i, ui::ListPart::Label, label);
            dc.DrawText("Your Avatar", label, ui::kDtCenter);
        }
    }
}
