// Header-text dictionaries from arbitrary bytes: reading never crashes, and whatever was read
// writes out and reads back the same.
#include <cstdint>
#include <sstream>
#include <string>

#include "framework/dict.h"
#include "framework/stream_flags.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // First byte: line ends, duplicates and a width.
    const uint8_t options = data[0];
    const uint32_t flags = (options & 1) ? stream_flags::kCrLf : 0;
    const int mode = (options & 2) ? CDict::kDuplicates : CDict::kUnique;
    const std::streamsize width = (options & 4) ? (options >> 3) : 0;
    std::stringstream in(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    SetStreamFormatFlags(in, flags);

    for (int block = 0; block < 4; ++block) {
        CDeck deck(mode);
        in.width(width);
        deck.Read(in);
        Check(StreamFormatFlags(in) == flags);
        Check(in.width() == 0);
        Check(deck.size() == deck.Order().size());

        std::stringstream out;
        SetStreamFormatFlags(out, flags);
        deck.Write(out);
        CDeck back(mode);
        back.Read(out);
        Check(!out.fail());
        Check(back.JoinChars(0, 1) == deck.JoinChars(0, 1));
        if (!in.good())
            break;
    }
    return 0;
}
