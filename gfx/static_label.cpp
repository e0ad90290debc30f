/*
 * Draws a text label whose font is settled late: a new text, font, size or shrink setting only
 * marks m_refit, and the next OnPaint runs FitFont, which needs a device context to measure.
 * m_current then points either at the caller's font or at the smaller one owned by m_fitted. Only
 * a pointer to the caller's font is kept, so that font must outlive its use here.
 */
#include "gfx/static_label.h"

#include "gfx/smaller_font.h"

CStaticLabel::CStaticLabel(ui::Window* parent) : CStaticNotify(parent), m_parent(parent)
{}

CStaticLabel::~CStaticLabel() = default;

void CStaticLabel::CreateLabel(ui::Window* parent, std::string_view text, const ui::Rect& rect, uint32_t style,
                               bool visible, bool shadow, ui::ColorRef shadowColor)
{
    if (parent && parentWidget() != parent)
        setParent(parent);
    m_parent = parent;
    m_shadow = shadow;
    m_shadowColor = shadowColor;
    m_format |= style & 0x3;
    m_text.assign(text);
    m_refit = true;
    MoveTo(rect);
    // Comes after setParent, which hides a widget in Qt.
    Show(visible);
    update();
}

void CStaticLabel::SetLabelText(std::string_view text)
{
    if (m_text == text)
        return;
    m_text.assign(text);
    m_refit = true;
    RedrawOnParent();
}

void CStaticLabel::RedrawOnParent()
{
    if (!isVisible())
        return;
    // geometry() is in the parent's coordinates, as the parent's repaint expects. A hidden label
    // needs no repaint: m_refit stays set until it is next painted.
    if (QWidget* p = parentWidget())
        p->repaint(geometry());
    else
        repaint();
}

void CStaticLabel::SetFont(const ui::Font* font)
{
    m_font = font;
    m_current = font;
    m_refit = true;
    update();
}

void CStaticLabel::SetShrinkToFit(bool on)
{
    m_shrink = on;
    m_refit = true;
    update();
}

void CStaticLabel::SetCursorId(uint32_t id)
{
    if (id == kCursorHand)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void CStaticLabel::OnSize(ui::Size)
{
    m_refit = true;
}

void CStaticLabel::FitFont(ui::Dc& dc)
{
    m_current = m_font;
    m_fitted.reset();
    if (!m_shrink || !m_font)
        return;
    const ui::Rect client = ClientRect();
    const uint32_t measure = ui::kDtCalcRect | ui::kDtWordBreak | m_format;
    const ui::Font* old = dc.SelectFont(m_font);
    ui::Rect r{0, 0, client.Width(), 0};
    dc.DrawText(m_text, r, measure);
    // Smaller and smaller until it fits; when even the smallest does not, the given font.
    for (int32_t k = 1; r.Width() > client.Width() || r.Height() > client.Height(); ++k) {
        // k counts from the given font, not from the last try: a height of 13 is tried at 12, 11
        // and so on down to 1, after which SmallerFont has no size left and the loop ends.
        const auto spec = SmallerFont(m_font->Spec(), k);
        auto font = std::make_unique<ui::Font>();
        if (!spec || !font->Create(*spec)) {
            m_fitted.reset();
            m_current = m_font;
            break;
        }
        m_fitted = std::move(font);
        m_current = m_fitted.get();
        dc.SelectFont(m_current);
        // Measuring leaves the text's size in r, so each try starts again from the client width
        // and height 0.
        r = ui::Rect{0, 0, client.Width(), 0};
        dc.DrawText(m_text, r, measure);
    }
    dc.SelectFont(old);
}

void CStaticLabel::OnPaint(ui::Dc& dc, const ui::Rect&)
{
    dc.SetBkMode(ui::BkMode::Transparent);
    if (m_refit) {
        FitFont(dc);
        m_refit = false;
    }
    if (!m_current || !m_current->IsValid())
        return;
    dc.SelectFont(m_current);
    const uint32_t format = m_format | ui::kDtNoPrefix | ui::kDtWordBreak;
    // The shadow goes first so that the text covers it where they overlap.
    if (m_shadow) {
        ui::Rect shadow = ClientRect().Offset(1, 1);
        dc.SetTextColor(m_shadowColor);
        dc.DrawText(m_text, shadow, format);
    }
    ui::Rect r = ClientRect();
    dc.SetTextColor(m_textColor);
    dc.DrawText(m_text, r, format);
}
