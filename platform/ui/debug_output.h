#pragma once
// Diagnostics meant for a developer, never for the player: written to stderr when
// FP_DEBUG_OUTPUT is set in the environment, and to an observer (tests).
#include <functional>
#include <string>
#include <string_view>

namespace ui {

void DebugOutput(std::string_view text);
// printf-style convenience.
void DebugOutputF(const char* format, ...) __attribute__((format(printf, 1, 2)));

using DebugObserver = std::function<void(const std::string&)>;
void SetDebugObserver(DebugObserver observer);

} // namespace ui
