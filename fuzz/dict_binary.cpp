// Binary dictionaries from arbitrary bytes: lengths and counts are checked against the input,
// and whatever was read writes out and reads back the same.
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
    const uint8_t options = data[0];
    const int mode = (options & 1) ? CDict::kDuplicates : CDict::kUnique;
    // The upper six bits give a width of 0 to 63, used only when bit 1 is set: 0x16 selects
    // kUnique and width 5.
    const std::streamsize width = (options & 2) ? (options >> 2) : 0;
    std::stringstream in(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    SetStreamFormatFlags(in, stream_flags::kBinary);

    // Up to four dictionaries are read back to back from one stream, so each must stop exactly
    // where the next begins.
    for (int block = 0; block < 4 && in.good(); ++block) {
        CDeck deck(mode);
        // Set again on each pass, because Read must leave the width at 0.
        in.width(width);
        const std::streampos start = in.tellg();
        deck.Read(in);
        Check(in.width() == 0);
        Check(deck.size() == deck.Order().size());
        if (!in.fail()) {
            Check(in.tellg() - start == in.gcount());
            std::stringstream out;
            SetStreamFormatFlags(out, stream_flags::kBinary);
            deck.Write(out);
            // Only kDuplicates must write as many bytes as were read; kUnique may differ in
            // length.
            Check(out.str().size() == static_cast<size_t>(in.gcount()) || mode == CDict::kUnique);
            // The same mode is needed for both decks to treat repeated keys alike.
            CDeck back(mode);
            back.Read(out);
            Check(!out.fail());
            Check(back.JoinChars(0, 1) == deck.JoinChars(0, 1));
        }
    }
    return 0;
}
