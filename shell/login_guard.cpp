/*
 * Gates a feature on the caller's logged-in flag: false lets it proceed, true comes only after the
 * box call returns.
 */
#include "shell/login_guard.h"

#include <string>

#include "platform/ui/message_box.h"

bool RefuseWhileLoggedOut(bool loggedIn, const ui::Window* owner, std::string_view feature)
{
    if (loggedIn)
        return false;
    ui::MessageBox(owner, "You must log in before using the " + std::string(feature) + " feature.", "Not Logged In...",
                   ui::Buttons::Ok, ui::Icon::Exclamation);
    return true;
}
