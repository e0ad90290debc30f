/*
 * Draws one lobby tab and turns mouse events into phases. A press only changes the picture; the
 * release inside the button asks the strip to select the tab. While m_selected is set the mouse is
 * ignored, until SetSelected(false) frees the tab.
 */
#include "lobby/tabs/lobby_btn_tab.h"

#include "gfx/main_images.h"
#include "gfx/sheet_table.h"
#include "lobby/tabs/lobby_tab_strip.h"

namespace {

// A press dragged this close to the edge shows the button released.
constexpr int kPressMargin = 8;

} // namespace

CLobbyBtnTab::CLobbyBtnTab(ui::Window* parent, LobbyTabStrip& strip, int tab, GfxImageId normal, GfxImageId pressed,
                           GfxImageId selected, ui::Point at)
    : ui::Window(parent, ui::WindowKind::Child), m_strip(strip), m_tab(tab), m_pictures{normal, pressed, selected}
{
    // Stays zero without an image set, which leaves the tab with no size.
    GfxFrameRect frame{0, 0, 0, 0};
    if (GfxImageSet* images = GfxMainImages())
        images->GetFrameRect(normal, frame);
    MoveTo(ui::Rect::FromXywh(at.x, at.y, frame.width, frame.height));
    SetCursorId(ui::kCursorHand);
    // Scenes find the tab by its name.
    setObjectName(QStringLiteral("lobbytab%1").arg(tab));
}

void CLobbyBtnTab::SetSelected(bool selected)
{
    m_selected = selected;
    SetPhase(selected ? kSelected : kNormal);
}

void CLobbyBtnTab::SetPhase(int phase)
{
    m_phase = phase;
    Invalidate();
}

bool CLobbyBtnTab::WellInside(ui::Point p) const
{
    // Both bounds are strict: at a width of 100, x from 9 to 91 is inside.
    return p.x > kPressMargin && p.y > kPressMargin && p.x < width() - kPressMargin && p.y < height() - kPressMargin;
}

void CLobbyBtnTab::OnPaint(ui::Dc& dc, const ui::Rect&)
{
    // The phase is the index, so m_pictures must keep the order of enum Phase.
    if (GfxImageSet* images = GfxMainImages())
        images->DrawFrameAt(dc, m_pictures[m_phase], 0, 0);
}

bool CLobbyBtnTab::OnMouse(const ui::MouseEvent& event)
{
    if (m_selected)
        return false;
    switch (event.kind) {
    case ui::MouseKind::LeftDown: SetPhase(kPressed); return true;
    case ui::MouseKind::Move:
        SetPhase((event.buttons & ui::kMouseLeft) && WellInside(event.pos) ? kPressed : kNormal);
        return true;
    // The click test takes the whole client area, so a release within the 8-pixel margin still
    // selects the tab.
    case ui::MouseKind::LeftUp:
        // A release off the button (the press keeps the mouse) is no click.
        if (!ClientRect().Contains(event.pos)) {
            SetPhase(kNormal);
            return true;
        }
        m_strip.SelectTab(m_tab);
        // SelectTab may have selected this tab already, and its picture must then stay; otherwise
        // the pressed look is undone.
        if (!m_selected)
            SetPhase(kNormal);
        return true;
    default: return false;
    }
}
