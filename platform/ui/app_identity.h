#pragma once
// What a desktop knows a program by: the name that becomes its window class, the desktop
// entry it belongs to and the icon of every window. Set once, before the first window.
#include <string>

namespace ui {

struct AppIdentity {
    std::string name; // the window class and the task bar's group
    std::string organisation;
    std::string desktopFileName; // the desktop entry's id, without ".desktop"
    std::string iconName; // icons/hicolor/<n>x<n>/apps/<iconName>.png in the program folder
};

// Needs the application object. False when no icon was found (the rest is set anyway).
bool SetAppIdentity(const AppIdentity& identity);

} // namespace ui
