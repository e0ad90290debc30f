// The line reader in every mode on arbitrary bytes: a failed text read leaves the stream where
// it was, and every read moves it by exactly the count it reports (binary strings are taken
// even when they fail, as their form has it).
#include <cstdint>
#include <sstream>
#include <string>

#include "framework/line_reader.h"
#include "framework/stream_flags.h"
#include "fuzz/fuzz_check.h"

namespace {
constexpr int kRetries = 16;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    // Mode (0..8 and out of range), format bits, a limit, a delimiter.
    const int mode = data[0] % 10;
    const uint32_t flags = static_cast<uint32_t>(data[1] & 0xE0) << 24;
    const uint32_t limit = (data[1] & 0x1F) == 0x1F ? kNoLineLimit : (data[1] & 0x1F) * 4u;
    const char delimiter = static_cast<char>(data[2]);
    const std::string input(reinterpret_cast<const char*>(data + 3), size - 3);
    std::stringstream in(input);
    SetStreamFormatFlags(in, flags);

    // Each retry after a failed read scans the rest of the input again, so unbounded retries made
    // one execution quadratic in its length; a few starting points show as much.
    int retries = 0;
    for (size_t step = 0; step <= input.size() && retries <= kRetries; ++step) {
        const std::streamoff before = in.tellg();
        if (before < 0 || static_cast<size_t>(before) >= input.size())
            break;
        TString line;
        ReadUntil(line, in, mode, limit, delimiter);
        if (in.fail()) {
            Check(!in.bad());
            const std::streamsize taken = in.gcount();
            in.clear();
            if (flags & stream_flags::kBinary) {
                Check(in.tellg() - before == taken);
                break;
            }
            Check(line.empty());
            Check(in.tellg() == before);
            in.get(); // step past one character and try again from there
            ++retries;
        } else {
            Check(in.tellg() - before == in.gcount());
            Check(in.gcount() > 0);
            Check(limit == kNoLineLimit || line.length() <= limit);
        }
    }
    return 0;
}
