/*
 * Hands each report to the installed sink, or to the debug output when none is set.
 */
#include "platform/ui/error_sink.h"

#include <mutex>
#include <string>

#include "platform/ui/debug_output.h"

namespace ui {
namespace {

std::mutex g_mutex;
ErrorSink g_sink;

} // namespace

void SetErrorSink(ErrorSink sink)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_sink = std::move(sink);
}

void ReportError(std::string_view text) noexcept
{
    try {
        ErrorSink sink;
        {
            std::lock_guard<std::mutex> lock(g_mutex);
            // Copied so that the sink runs unlocked and may itself call ReportError or
            // SetErrorSink without deadlock.
            sink = g_sink;
        }
        if (sink) {
            sink(text);
        } else {
            DebugOutput(std::string(text) + "\n");
        }
    } catch (...) {
        // Reporting must never become the next fault.
    }
}

} // namespace ui
