/*
 * Draws one picture button of the tab strip and turns mouse input into a tab choice. OnMouse()
 * switches between the normal and pressed looks and, on release, asks the shared ControlTabSet to
 * select the tab. SetLook() stores the look, and OnPaint() uses it as the index into the three
 * pictures.
 */
#include "table/side_panel/control_btn_tab.h"

#include "table/side_panel/control_tabs.h"

CControlBtnTab::CControlBtnTab(ui::Window* panel, ControlTabSet& set, int tab, GfxImageSet* images,
                               std::array<GfxImageId, 3> pictures, ui::Point at)
    : ui::Window(panel, ui::WindowKind::Child), m_set(set), m_tab(tab), m_images(images), m_pictures(pictures)
{
    GfxFrameRect frame{};
    ui::Size size{104, 24};
    if (m_images && m_images->GetFrameRect(pictures[kNormal], frame) == 0)
        size = ui::Size{frame.width, frame.height};
    MoveTo(ui::Rect{at.x, at.y, at.x + size.cx, at.y + size.cy});
    setAttribute(Qt::WA_OpaquePaintEvent);
    Show();
}

void CControlBtnTab::SetLook(Look look, bool selected)
{
    if (m_look == look && m_selected == selected)
        return;
    m_look = look;
    m_selected = selected;
    Invalidate();
}

void CControlBtnTab::OnPaint(ui::Dc& dc, const ui::Rect&)
{
    if (m_images)
        m_images->DrawFrameAt(dc, m_pictures[size_t(m_look)], 0, 0);
}

bool CControlBtnTab::OnMouse(const ui::MouseEvent& event)
{
    // A selected button takes the mouse input but does nothing with it.
    if (m_selected)
        return true;
    switch (event.kind) {
    case ui::MouseKind::LeftDown: SetLook(kPressed, false); break;
    case ui::MouseKind::LeftUp:
        // The look is reset first, so that a look set during SelectTab() is not overwritten.
        SetLook(kNormal, false);
        m_set.SelectTab(m_tab);
        break;
    case ui::MouseKind::Move: {
        const ui::Rect r = ClientRect();
        // At the default size of 104 by 24, x from 9 to 95 and y from 9 to 15 count as inside.
        const bool inside = event.pos.x > r.left + kPressMargin && event.pos.x < r.right - kPressMargin &&
                            event.pos.y > r.top + kPressMargin && event.pos.y < r.bottom - kPressMargin;
        SetLook((event.buttons & ui::kMouseLeft) && inside ? kPressed : kNormal, false);
        break;
    }
    default: return false;
    }
    return true;
}
