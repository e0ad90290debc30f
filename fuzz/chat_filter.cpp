// Any bytes through the chat filter at every level: what comes back holds only the line's own
// words and blanks, and the mask.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "community/core/string_filter.h"
#include "fuzz_check.h"

namespace {

const CStringFilter& Filter()
{
    static const CStringFilter filter(DefaultFilterWords());
    return filter;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (int level = 0; level <= 3; ++level) {
        std::string out;
        const bool found = Filter().Filter(text, out, level);
        if (!found) {
            Check(size == 0 || out == text);
            continue;
        }
        // Walk the output against the input: blanks as they were, each word itself or masked.
        size_t in = 0, at = 0;
        while (at < out.size()) {
            if (out[at] == ' ') {
                Check(in < text.size() && text[in] == ' ');
                ++in;
                ++at;
                continue;
            }
            const size_t wordEnd = std::min(text.find(' ', in), text.size());
            const std::string_view word = text.substr(in, wordEnd - in);
            Check(!word.empty());
            if (out.compare(at, word.size(), word) == 0 &&
                (at + word.size() == out.size() || out[at + word.size()] == ' ')) {
                at += word.size();
            } else {
                Check(out.compare(at, 5, CStringFilter::kMask) == 0);
                at += 5;
            }
            in = wordEnd;
        }
        // Only blanks after the last word are left out.
        Check(text.find_first_not_of(' ', in) == std::string_view::npos);
    }
    return 0;
}
