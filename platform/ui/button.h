#pragma once
// Push buttons and check boxes. "&" in a caption marks the mnemonic ("&&" shows one "&").
// A click by the person runs the parent's command of the control id; a check box ticks or
// unticks itself first. SetCheck from the program notifies nobody.
#include <string>
#include <string_view>

#include "platform/ui/control.h"

class QAbstractButton;

namespace ui {

class Button : public Control {
public:
    void SetText(std::string_view text);
    std::string Text() const;
    // 1 checked, 0 not.
    int GetCheck() const;
    virtual void SetCheck(int check);

    QAbstractButton* QtButton() const { return m_button; }

protected:
    Button(Window* parent, uint32_t id, QAbstractButton* button);

private:
    QAbstractButton* m_button;
};

class PushButton : public Button {
public:
    PushButton(Window* parent, uint32_t id, std::string_view text = {});
    // The button that Enter presses.
    void SetDefault(bool on);
};

class CheckBox : public Button {
public:
    CheckBox(Window* parent, uint32_t id, std::string_view text = {});
};

} // namespace ui
