/*
 * Follows a mouse press over the button and leaves drawing the face to the derived class. m_down
 * lasts from press to release and m_inside follows the pointer meanwhile; together they decide the
 * pushed state handed to DrawItem.
 */
#include "platform/ui/owner_draw_button.h"

#include <QPointer>

namespace ui {

OwnerDrawButton::OwnerDrawButton(Window* parent) : Window(parent, WindowKind::Child)
{
    setFocusPolicy(Qt::NoFocus);
}

void OwnerDrawButton::SetText(std::string_view text)
{
    if (m_text == text)
        return;
    m_text.assign(text);
    update();
}

void OwnerDrawButton::SetCheck(int check)
{
    if (m_check == check)
        return;
    m_check = check;
    update();
}

bool OwnerDrawButton::DefaultMouse(const MouseEvent& event)
{
    switch (event.kind) {
    case MouseKind::LeftDown:
    // The second press of a double-click arrives as its own kind and must count as a press, or
    // fast clicking would lose clicks.
    case MouseKind::LeftDouble:
        if (!m_down) {
            m_down = m_inside = true;
            repaint();
        }
        return true;
    case MouseKind::Move:
        if (m_down) {
            const bool inside = ClientRect().Contains(event.pos);
            if (inside != m_inside) {
                m_inside = inside;
                repaint();
            }
        }
        return m_down;
    case MouseKind::LeftUp: {
        if (!m_down)
            return false;
        const bool click = ClientRect().Contains(event.pos);
        // Cleared before the handlers run, so they find the button released.
        m_down = m_inside = false;
        repaint();
        if (click) {
            m_clickPoint = event.pos;
            QPointer<OwnerDrawButton> alive(this);
            OnClicked();
            // OnClicked may destroy the button, so no member is read before this check, and none
            // after Command.
            if (alive && m_controlId != 0) {
                if (auto* parent = dynamic_cast<Window*>(parentWidget()))
                    parent->Command(m_controlId);
            }
        }
        return true;
    }
    default: return false;
    }
}

void OwnerDrawButton::OnPaint(Dc& dc, const Rect&)
{
    DrawItem(dc, IsPushed());
}

} // namespace ui
