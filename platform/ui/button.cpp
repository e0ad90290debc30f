/*
 * Puts a Qt button inside a control: a derived constructor makes the widget, the base adopts it,
 * and its clicks run the parent's command.
 */
#include "platform/ui/button.h"

#include <QCheckBox>
#include <QPushButton>

#include "platform/ui/text_codec.h"

namespace ui {

Button::Button(Window* parent, uint32_t id, QAbstractButton* button) : Control(parent, id), m_button(button)
{
    // Makes this window the owner of the button, which Qt then deletes with it.
    m_button->setParent(this);
    SetWidget(m_button);
    // clicked, not toggled: the program's own SetCheck is no click.
    QObject::connect(m_button, &QAbstractButton::clicked, this, [this] { ClickParent(); });
}

void Button::SetText(std::string_view text)
{
    m_button->setText(ToQString(text));
}

std::string Button::Text() const
{
    return FromQString(m_button->text());
}

int Button::GetCheck() const
{
    return m_button->isChecked() ? 1 : 0;
}

void Button::SetCheck(int check)
{
    m_button->setChecked(check != 0);
}

PushButton::PushButton(Window* parent, uint32_t id, std::string_view text)
    : Button(parent, id, new QPushButton(ToQString(text)))
{}

void PushButton::SetDefault(bool on)
{
    // The cast holds because PushButton's only constructor passes a QPushButton to the base.
    static_cast<QPushButton*>(QtButton())->setDefault(on);
}

CheckBox::CheckBox(Window* parent, uint32_t id, std::string_view text)
    : Button(parent, id, new QCheckBox(ToQString(text)))
{}

} // namespace ui
