#pragma once
// The system clipboard, plain text only. GUI thread only: elsewhere both fail.
#include <string>
#include <string_view>

namespace ui {

// False when there is no clipboard to set.
bool SetClipboardText(std::string_view cp1252);
// Empty when the clipboard holds no text.
std::string ClipboardText();

} // namespace ui
