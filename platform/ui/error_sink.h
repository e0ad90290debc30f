#pragma once
// Where the platform layer reports faults it survived: a handler that threw, a box asked for
// off the GUI thread. The client points it at its log at start-up; until then, and whenever
// the sink is empty, reports go to the debug output.
#include <functional>
#include <string_view>

namespace ui {

using ErrorSink = std::function<void(std::string_view)>;

void SetErrorSink(ErrorSink sink);
// Safe from any thread; a sink that throws loses that one report.
void ReportError(std::string_view text) noexcept;

} // namespace ui
