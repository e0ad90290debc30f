#pragma once
// A pane button of the tables page: a picture in three looks (normal, pressed, selected) that
// posts its message to the parent when released over it, and shows its tooltip after the
// mouse rested on it for a second. The selected pane's button ignores the mouse.
#include <cstdint>
#include <string>

#include "gfx/image_set.h"
#include "gfx/tooltip.h"
#include "platform/ui/window.h"

class CNotifyBtnTab : public ui::Window {
public:
    enum Look { kNormal = 0, kPressed = 1, kSelected = 2 };
    static constexpr uint32_t kTipTimer = 1;

    CNotifyBtnTab(ui::Window* parent, ui::Point at, GfxImageId normal, GfxImageId pressed, GfxImageId selected,
                  uint32_t message, uintptr_t wparam, std::string tooltip = {});

    // The selected look, or the normal one.
    void SetSelected(bool selected);
    bool IsSelected() const { return m_look == kSelected; }

protected:
    void OnPaint(ui::Dc& dc, const ui::Rect& invalid) override;
    bool OnMouse(const ui::MouseEvent& event) override;
    void OnTimer(uint32_t id) override;
    void leaveEvent(QEvent* event) override;

private:
    void SetLook(int look);
    bool WellInside(ui::Point p) const;

    GfxImageId m_pictures[3];
    uint32_t m_message;
    uintptr_t m_wparam;
    std::string m_tooltip;
    CToolTip2 m_tip;
    int m_look = kNormal;
    bool m_tracking = false;
};
