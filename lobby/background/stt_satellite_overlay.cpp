#include "lobby/background/stt_satellite_overlay.h"

CSTTSatelliteOverlay::CSTTSatelliteOverlay(GfxImageSet* images, const ui::Font* font, ui::ColorRef color)
    : m_images(images), m_font(font), m_color(color)
{
    GfxFrameRect f{0, 0, 0, 0};
    if (m_images)
        m_images->GetFrameRect(kPicture, f);
    m_rect = ui::Rect{kAt.x, kAt.y, kAt.x + f.width, kAt.y + f.height};
}

void CSTTSatelliteOverlay::Draw(ui::Dc& dc, const ui::Rect& update)
{
    if (!ui::Intersects(update, m_rect))
        return;
    if (m_images)
        m_images->DrawFrameAt(dc, kPicture, kAt);
    ui::Rect text{m_rect.left + 10, m_rect.top + 6, m_rect.right - 10, m_rect.bottom - 6};
    const ui::Font* old = m_font ? dc.SelectFont(m_font) : nullptr;
    dc.SetBkMode(ui::BkMode::Transparent);
    dc.SetTextColor(m_color);
    dc.DrawText(m_text, text, ui::kDtWordBreak | ui::kDtNoPrefix);
    if (m_font)
        dc.SelectFont(old);
}
