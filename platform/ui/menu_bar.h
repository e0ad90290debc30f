#pragma once
// A window's menu bar: the drop-downs of a ui::Menu across the top of the window. Each
// drop-down is built from the menu as it stands when it opens, after the owner's hook has
// brought its check marks and greying up to date; a chosen entry runs the owner's OnCommand.
#include <cstdint>
#include <functional>

#include "platform/ui/menu.h"

class QMenuBar;

namespace ui {

class Window;

class MenuBar {
public:
    // The bar is a child of the window at its top edge, as wide as the window; the window
    // puts its client area below Height().
    MenuBar(Window& owner, Menu& menu);
    ~MenuBar();
    MenuBar(const MenuBar&) = delete;
    MenuBar& operator=(const MenuBar&) = delete;

    int Height() const;
    // Runs before drop-down n opens, with that drop-down's menu.
    using OpenHook = std::function<void(int index, Menu& popup)>;
    void SetOpenHook(OpenHook hook) { m_openHook = std::move(hook); }
    // Makes the bar show the top-level entries again after items were added or removed.
    void Rebuild();

    // What opening drop-down n would show, with the hook run first (tests and the bar itself).
    Menu* OpenPopup(int index);
    // Chooses a command as a click in the bar would: greyed or absent commands do nothing.
    bool Choose(uint32_t command);
    QMenuBar* Widget() const { return m_bar; }

private:
    Window& m_owner;
    Menu& m_menu;
    QMenuBar* m_bar;
    OpenHook m_openHook;
};

} // namespace ui
