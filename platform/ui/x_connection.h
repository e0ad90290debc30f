#pragma once
#include <xcb/xcb.h>

namespace ui {

// The application's connection to its X server; null where the display is not X11.
xcb_connection_t* XConnection();

} // namespace ui
