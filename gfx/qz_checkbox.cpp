/*
 * Handles the clicks and the drawing of a skinned check box. Both place the square box, as wide as
 * the control is high, at the right end when m_textLeft is set and at the left otherwise, so a
 * change to its position must be made in OnClicked and DrawItem alike.
 */
#include "gfx/qz_checkbox.h"

#include <cmath>

#include "gfx/main_images.h"

CQZCheckbox::CQZCheckbox() : ui::OwnerDrawButton(nullptr)
{}

bool CQZCheckbox::Create(const ui::Rect& rect, ui::Window* parent, ui::Window* owner, uint32_t message,
                         uintptr_t wParam, bool textOnLeft)
{
    m_owner = owner ? owner->Ref() : ui::WindowRef();
    m_message = message;
    m_wParam = wParam;
    // A repeated call renews the owner, message and rectangle, but keeps the first parent and
    // caption side.
    if (!m_created) {
        if (!parent)
            return false;
        setParent(parent);
        hide();
        SetText("");
        m_textLeft = textOnLeft;
        m_created = true;
    }
    MoveTo(rect);
    return true;
}

void CQZCheckbox::Show(bool show)
{
    m_shown = show;
    ui::Window::Show(show);
}

void CQZCheckbox::OnClicked()
{
    const int32_t height = ClientRect().Height();
    const int32_t half = height / 2;
    const ui::Point centre{m_textLeft ? ClientRect().right - half : half, half};
    const ui::Point p = LastClickPoint();
    const double dx = p.x - centre.x, dy = p.y - centre.y;
    // At a height of 20 with the box on the left, the centre is (10, 10) and the radius 7.6: a
    // click at (15, 15) is 7.07 away and counts, one at (16, 15) is 7.81 away and does not.
    if (std::sqrt(dx * dx + dy * dy) >= 0.38 * height)
        return;
    if (!m_owner || m_message == 0)
        return;
    SetCheck(GetCheck() ? 0 : 1);
    repaint();
    m_owner.Post(m_message, m_wParam, GetCheck() ? 1 : 0);
}

void CQZCheckbox::DrawItem(ui::Dc& dc, bool)
{
    const ui::Rect client = ClientRect();
    const int32_t box = client.Height();
    const ui::Point boxAt{m_textLeft ? client.right - box : 0, 0};
    // Leaves 5 pixels between caption and box: in a client of 120 by 20 the caption spans 0 to 95
    // or 25 to 120.
    ui::Rect caption =
        m_textLeft ? ui::Rect{0, 0, client.right - box - 5, box} : ui::Rect{box + 5, 0, client.right, box};
    dc.SetBkMode(ui::BkMode::Transparent);
    dc.SetTextColor(m_textColor);
    const ui::Font* old = dc.SelectFont(m_font);
    dc.DrawText(Text(), caption,
                (m_textLeft ? ui::kDtRight : ui::kDtLeft) | ui::kDtSingleLine | ui::kDtVCenter | ui::kDtNoPrefix);
    dc.SelectFont(old);
    if (GfxImageSet* images = GfxMainImages()) {
        images->DrawFrameTransparent(dc, GetCheck() ? kCheckedImage : kUncheckedImage, boxAt, true);
    }
}
