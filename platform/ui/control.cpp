/*
 * Fits one Qt widget to the whole of a child window and passes its events to the parent as
 * commands or notifications under the control's id.
 */
#include "platform/ui/control.h"

#include <QPalette>

#include "platform/ui/font.h"

namespace ui {

Control::Control(Window* parent, uint32_t id) : Window(parent, WindowKind::Child), m_id(id)
{
    setFocusPolicy(Qt::NoFocus);
}

// The widget dies with the window's children, after the derived parts that its signals
// call into.
Control::~Control()
{
    // Cuts the signals first, since the widget outlives this destructor and could still emit.
    if (m_widget)
        QObject::disconnect(m_widget, nullptr, this, nullptr);
}

void Control::SetWidget(QWidget* widget)
{
    m_widget = widget;
    setFocusProxy(widget);
    widget->setGeometry(0, 0, width(), height());
}

void Control::SetFont(const Font& font)
{
    m_widget->setFont(font.QtFont());
}

void Control::SetTextColor(ColorRef color)
{
    QPalette palette = m_widget->palette();
    // Qt's widgets take their text colour from different roles, buttons from ButtonText and entry
    // fields from Text, so three are set.
    const QColor c = QColor::fromRgb(ToArgb(color));
    palette.setColor(QPalette::WindowText, c);
    palette.setColor(QPalette::ButtonText, c);
    palette.setColor(QPalette::Text, c);
    m_widget->setPalette(palette);
}

QSize Control::sizeHint() const
{
    return m_widget ? m_widget->sizeHint() : Window::sizeHint();
}

void Control::NotifyParent(uint32_t code) const
{
    if (auto* parent = dynamic_cast<Window*>(parentWidget()))
        parent->Notify(m_id, code);
}

void Control::ClickParent() const
{
    if (auto* parent = dynamic_cast<Window*>(parentWidget()))
        parent->Command(m_id);
}

void Control::OnSize(Size size)
{
    // Sizes that come before SetWidget are skipped; SetWidget itself fits the widget.
    if (m_widget)
        m_widget->setGeometry(0, 0, size.cx, size.cy);
}

} // namespace ui
