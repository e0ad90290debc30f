/*
 * Builds a dimmed picture on the first draw that can supply it, and keeps a second copy with the
 * label drawn in. SetSource only records what to dim and drops m_hasPicture, so a source bitmap
 * must live until that draw; a failed attempt is repeated at the next one.
 */
#include "gfx/qz_overlay.h"

#include "gfx/label.h"

void CQZOverlay::SetSource(const ui::Bitmap* bitmap, const ui::Rect& area)
{
    m_source = bitmap;
    m_imageId = kNoImage;
    m_sourceRect = area;
    m_hasPicture = false;
    m_cachedText = TString();
    SetSizeRect(ui::Rect{0, 0, area.Width(), area.Height()});
}

void CQZOverlay::SetSource(GfxImageId id, const ui::Rect& area)
{
    // Must come first, as it resets m_imageId.
    SetSource(nullptr, area);
    m_imageId = id;
}

bool CQZOverlay::Draw(ui::Dc& dc, int32_t x, int32_t y, const ui::Rect& source, GfxImageSet* set)
{
    if (!m_hasPicture && set) {
        ui::Bitmap dimmed;
        if (m_source) {
            dimmed = DimmedCopy(*m_source, m_sourceRect);
        } else {
            CQZBitmap frame;
            if (set->RenderFrame(m_imageId, frame) == 0)
                dimmed = DimmedCopy(frame, m_sourceRect);
        }
        if (!dimmed.IsNull()) {
            Adopt(dimmed.Image());
            m_hasPicture = true;
            m_cachedText = TString();
            m_composed.DeleteBitmap();
        }
    }
    if (m_hasPicture && m_label) {
        // Only a new text or a new picture triggers recomposing; other changes to the label do not
        // show until then.
        if (m_composed.IsNull() || !(m_label->Text() == m_cachedText)) {
            m_cachedText = m_label->Text();
            // Starting from the plain dimmed picture removes the old text.
            m_composed.CopyFrom(*this);
            ui::Dc into(m_composed);
            const bool shown = m_label->IsVisible();
            // Made visible just for this drawing, so a hidden label still appears here.
            m_label->SetVisible(true);
            m_label->DrawIn(into, 0, 0, Width(), Height());
            m_label->SetVisible(shown);
        }
        return m_composed.Blit(dc, x, y, source);
    }
    return Blit(dc, x, y, source);
}

bool CQZOverlay::Blit(ui::Dc& dc, int32_t x, int32_t y, const ui::Rect& source)
{
    if (!m_hasPicture)
        return false;
    return CQZBitmap::Blit(dc, x, y, source);
}
