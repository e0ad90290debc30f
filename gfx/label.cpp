/*
 * Measures, places and draws one text, and tells the canvas when it has to be drawn again. Changes
 * go through Invalidate, which does not queue the label a second time while m_queued is set; Draw
 * paints it later. m_drawn keeps the place that Draw measured, and later draws reuse it as long as
 * it is not empty.
 */
#include "gfx/label.h"

#include <string_view>

#include "gfx/canvas.h"
#include "gfx/layer_stack.h"

// Colour and alignment stay as they were, but the sprite link is dropped and word break is
// switched on.
void GfxLabel::Setup(const ui::Rect& rect, const ui::Font* font, const TString& text, bool visible)
{
    // Text already on the scene is wiped even when the label is set up hidden.
    if (!m_drawn.IsEmpty())
        Invalidate();
    m_rect = rect;
    SetFont(font);
    m_text = text;
    m_visible = visible;
    m_sprite = nullptr;
    m_wordBreak = true;
    if (visible)
        Invalidate();
}

void GfxLabel::SetText(const TString& text)
{
    if (text == m_text)
        return;
    Invalidate();
    m_text = text;
    if (m_sprite)
        m_sprite->Redraw();
}

void GfxLabel::Invalidate()
{
    if (m_queued || !m_canvas)
        return;
    m_queued = true;
    m_canvas->QueueLabel(this);
}

void GfxLabel::SetRect(const ui::Rect& rect)
{
    if (rect == m_rect)
        return;
    Invalidate();
    m_rect = rect;
}

void GfxLabel::SetFont(const ui::Font* font)
{
    // Passing the font the label already owns must not free it, as m_font would then dangle.
    if (m_ownedFont && m_ownedFont.get() != font)
        m_ownedFont.reset();
    m_font = font;
}

void GfxLabel::TakeFont(std::unique_ptr<ui::Font> font)
{
    m_ownedFont = std::move(font);
    m_font = m_ownedFont.get();
}

uint32_t GfxLabel::Format() const
{
    // Vertical alignment has no flag here; Place applies it by moving the measured rectangle.
    return ui::kDtNoPrefix | uint32_t(m_hAlign & 3) | (m_wordBreak ? ui::kDtWordBreak : 0u);
}

// Needs the label's font already selected into dc. A text 60 wide in a rectangle 100 wide leaves
// 40 spare: it moves by 40 for right and by 20 for centre. The spare space is negative when the
// text is larger, which moves it left or up.
ui::Rect GfxLabel::Place(ui::Dc& dc, const ui::Rect& within) const
{
    ui::Rect measured = within;
    const std::string_view text(m_text.c_str(), m_text.length());
    dc.DrawText(text, measured, Format() | ui::kDtCalcRect);
    int32_t dx = 0, dy = 0;
    const int32_t spareX = within.Width() - measured.Width();
    const int32_t spareY = within.Height() - measured.Height();
    if (m_hAlign == kRight)
        dx = spareX;
    else if (m_hAlign == kCenter)
        dx = spareX / 2;
    if (m_vAlign == kBottom)
        dy = spareY;
    else if (m_vAlign == kMiddle)
        dy = spareY / 2;
    return measured.Offset(dx, dy);
}

void GfxLabel::Draw(ui::Dc& dc)
{
    if (!m_visible || m_text.length() == 0)
        return;
    if (!m_font || !m_font->IsValid())
        return; // a label without a font is not drawn
    const ui::Font* old = dc.SelectFont(m_font);
    if (m_drawn.IsEmpty())
        m_drawn = Place(dc, m_rect);
    if (m_canvas)
        m_canvas->AddPending(m_drawn);
    const ui::BkMode mode = dc.SetBkMode(ui::BkMode::Transparent);
    const ui::ColorRef color = dc.SetTextColor(m_color);
    // A copy, because DrawText can change the rectangle it is given and m_drawn has to keep its
    // value.
    ui::Rect target = m_drawn;
    dc.DrawText(std::string_view(m_text.c_str(), m_text.length()), target, Format());
    dc.SetTextColor(color);
    dc.SetBkMode(mode);
    dc.SelectFont(old);
}

void GfxLabel::DrawIn(ui::Dc& dc, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (!m_visible || m_text.length() == 0)
        return;
    if (!m_font || !m_font->IsValid())
        return;
    const ui::Font* old = dc.SelectFont(m_font);
    ui::Rect target = Place(dc, ui::Rect{left, top, right, bottom});
    const ui::BkMode mode = dc.SetBkMode(ui::BkMode::Transparent);
    const ui::ColorRef color = dc.SetTextColor(m_color);
    dc.DrawText(std::string_view(m_text.c_str(), m_text.length()), target, Format());
    dc.SetTextColor(color);
    dc.SetBkMode(mode);
    dc.SelectFont(old);
}
