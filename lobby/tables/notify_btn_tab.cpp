/*
 * Draws a picture button with normal, pressed and selected looks that posts its message to the
 * parent window when clicked. Mouse events move it between normal and pressed, while the selected
 * look is set through SetSelected() and makes it ignore the mouse until cleared. The first move
 * over the button starts a one-shot tip timer; leaving hides the tip and permits a new one.
 */
#include "lobby/tables/notify_btn_tab.h"

#include "gfx/main_images.h"

namespace {

constexpr uint32_t kTipDelayMs = 1000;

} // namespace

CNotifyBtnTab::CNotifyBtnTab(ui::Window* parent, ui::Point at, GfxImageId normal, GfxImageId pressed,
                             GfxImageId selected, uint32_t message, uintptr_t wparam, std::string tooltip)
    : ui::Window(parent, ui::WindowKind::Child), m_pictures{normal, pressed, selected}, m_message(message),
      m_wparam(wparam), m_tooltip(std::move(tooltip))
{
    // The normal picture sets the size for all three looks; without an image set the size is zero.
    GfxFrameRect frame{0, 0, 0, 0};
    if (GfxImageSet* images = GfxMainImages())
        images->GetFrameRect(normal, frame);
    MoveTo(ui::Rect::FromXywh(at.x, at.y, frame.width, frame.height));
    SetCursorId(ui::kCursorHand);
    setMouseTracking(true);
    if (!m_tooltip.empty()) {
        m_tip.Create(this, 0, 0);
        m_tip.SetText(m_tooltip);
    }
}

void CNotifyBtnTab::SetSelected(bool selected)
{
    SetLook(selected ? kSelected : kNormal);
}

void CNotifyBtnTab::SetLook(int look)
{
    if (look == m_look)
        return;
    m_look = look;
    Invalidate();
}

bool CNotifyBtnTab::WellInside(ui::Point p) const
{
    // The right and bottom margins are wider than the others: at a width of 100, x from 4 to 91 is
    // inside.
    return p.x > 3 && p.y > 3 && p.x < width() - 8 && p.y < height() - 8;
}

void CNotifyBtnTab::OnPaint(ui::Dc& dc, const ui::Rect&)
{
    if (GfxImageSet* images = GfxMainImages())
        images->DrawFrameAt(dc, m_pictures[m_look], 0, 0);
}

bool CNotifyBtnTab::OnMouse(const ui::MouseEvent& event)
{
    if (m_look == kSelected)
        return false;
    switch (event.kind) {
    case ui::MouseKind::LeftDown: SetLook(kPressed); return true;
    case ui::MouseKind::LeftUp:
        SetLook(kNormal);
        // A release off the button (the press keeps the mouse) is no click.
        if (ClientRect().Contains(event.pos))
            if (auto* parent = dynamic_cast<ui::Window*>(parentWidget()))
                parent->Post(m_message, m_wparam, 0);
        return true;
    case ui::MouseKind::Move:
        // Set once per visit, so further moves do not restart the delay; leaveEvent() clears it.
        if (!m_tracking && !m_tooltip.empty()) {
            m_tracking = true;
            SetTimer(kTipTimer, kTipDelayMs);
        }
        SetLook((event.buttons & ui::kMouseLeft) && WellInside(event.pos) ? kPressed : kNormal);
        return true;
    default: return false;
    }
}

void CNotifyBtnTab::OnTimer(uint32_t id)
{
    if (id != kTipTimer)
        return;
    KillTimer(kTipTimer);
    const ui::Point at = ScreenToClient(ui::Point{QCursor::pos().x(), QCursor::pos().y()});
    m_tip.ShowAt(ui::Point{at.x, at.y + 20}, true);
}

void CNotifyBtnTab::leaveEvent(QEvent* event)
{
    m_tracking = false;
    KillTimer(kTipTimer);
    m_tip.Hide();
    ui::Window::leaveEvent(event);
}
