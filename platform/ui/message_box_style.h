#pragma once
// The look of the message boxes: a Qt style sheet for every later box (the skin's), set once
// the skin is loaded; empty leaves the desktop's. GUI thread only.
#include <string>

namespace ui {

void SetMessageBoxStyle(std::string styleSheet);

} // namespace ui
