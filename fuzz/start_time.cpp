// Start times of any text: an empty result or a well-formed one, never a fault. The first two
// bytes are the server's year and month.
#include <string>

#include "fuzz/fuzz_check.h"
#include "lobby/tourney/start_time.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 4096)
        return 0;
    const int year = data[0];
    const int month = data[1] % 14 - 1;
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::string out = FormatStartTime(text, true, year, month, [](std::tm&) { return true; });
    Check(out.empty() || (out.size() >= 12 && out[3] == ' ' && out[out.size() - 3] == ':'));
    return 0;
}
