#pragma once
// A push button whose face the derived class draws. Pressing, keeping the mouse and the click
// on release inside follow the platform's buttons: moving out while held shows the face
// released and a release outside is no click. A click runs OnClicked and, when the button
// has a control id, the parent's command of that id.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/window.h"

namespace ui {

class OwnerDrawButton : public Window {
public:
    explicit OwnerDrawButton(Window* parent = nullptr);

    void SetText(std::string_view text);
    const std::string& Text() const { return m_text; }
    void SetControlId(uint32_t id) { m_controlId = id; }
    uint32_t ControlId() const { return m_controlId; }
    // 1 checked, 0 not; the button never changes it by itself.
    int GetCheck() const { return m_check; }
    void SetCheck(int check);
    // Held down with the mouse over it: drawn pressed.
    bool IsPushed() const { return m_down && m_inside; }
    // Where the last click was released, in client coordinates.
    Point LastClickPoint() const { return m_clickPoint; }

protected:
    virtual void DrawItem(Dc& dc, bool pushed) = 0;
    virtual void OnClicked() {}
    // The platform's handling of a mouse event; true when it was a button event.
    bool DefaultMouse(const MouseEvent& event);

    bool OnMouse(const MouseEvent& event) override { return DefaultMouse(event); }
    void OnPaint(Dc& dc, const Rect& invalid) override;

private:
    std::string m_text;
    uint32_t m_controlId = 0;
    int m_check = 0;
    bool m_down = false;
    bool m_inside = false;
    Point m_clickPoint;
};

} // namespace ui
