/*
 * Passes developer messages to stderr and to one replaceable observer. A single mutex covers both
 * outputs and the swap, and the observer runs while it is held, so an observer must not call back
 * into these functions.
 */
#include "platform/ui/debug_output.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace ui {
namespace {

std::mutex g_mutex;
DebugObserver g_observer;

} // namespace

void DebugOutput(std::string_view text)
{
    // Read once, at the first call; changing the variable later has no effect.
    static const bool toStderr = std::getenv("FP_DEBUG_OUTPUT") != nullptr;
    std::lock_guard<std::mutex> lock(g_mutex);
    if (toStderr)
        std::fwrite(text.data(), 1, text.size(), stderr);
    if (g_observer)
        g_observer(std::string(text));
}

void DebugOutputF(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // Measuring uses up a va_list, so the copy is measured and args stays fresh for the second
    // pass.
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::vector<char> buffer(size_t(n > 0 ? n : 0) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    DebugOutput(std::string_view(buffer.data(), size_t(n > 0 ? n : 0)));
}

void SetDebugObserver(DebugObserver observer)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_observer = std::move(observer);
}

} // namespace ui
