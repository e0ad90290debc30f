#pragma once
// How the program's windows reach the X server; set before the application object is made.

namespace ui {

// Window contents go to the server inside the connection's requests rather than through
// shared memory.
void UseRequestFlushes();

} // namespace ui
