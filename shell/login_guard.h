#pragma once
// The one answer to a player tool asked for while logged out, from the frame's menus and from a
// table's menus alike.
#include <string_view>

namespace ui {
class Window;
}

// True, once the player has been told, while logged out: "You must log in before using the
// <feature> feature.".
bool RefuseWhileLoggedOut(bool loggedIn, const ui::Window* owner, std::string_view feature);
