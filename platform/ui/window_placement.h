#pragma once
// Where the client's dialogs and pop-ups first appear (CentreOver in window.h places over any
// given owner).
#include <functional>

namespace ui {

class Window;

// The window the client's dialogs centre over: the one the player sees (the lobby). The
// program's hub names it; none (empty) while there is no such window.
void SetCentreOwner(std::function<const Window*()> owner);
// Over the middle of the centre owner while it shows, else of the screen; always within it.
void CentreOnScreen(Window& window);

} // namespace ui
