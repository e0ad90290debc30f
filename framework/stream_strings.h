#pragma once
// Strings on the framework's streams: line ends, the string writer and the two string readers.
// Each follows the stream's format word (framework/stream_flags.h).
#include <cstdint>
#include <ios>
#include <iosfwd>

#include "framework/tstring.h"

// Binary form: nothing; else CR LF when the stream asks for it, LF otherwise.
std::ostream& EndLine(std::ostream& out);

// Binary form: 4-byte big-endian length and the bytes; header text with escapes: a backslash
// before CR, LF, ':', backslash and 0x08; plain text: the bytes.
std::ostream& WriteString(std::ostream& out, const TString& s);

// Binary form: appends a length-prefixed string, at most the stream's width in all (0 = no
// limit); a longer one is cut, the rest skipped, and the read fails.
std::istream& ReadString(TString& s, std::istream& in);

// One word between white space, at most the stream's width characters; with escapes a
// backslash takes the next character literally.
std::istream& ReadWord(TString& s, std::istream& in);

// What gcount() reports after a read that went to the stream buffer directly.
void SetConsumedCount(std::istream& in, std::streamsize count);

namespace stream_detail {

struct BinaryRead {
    std::streamsize consumed = 0; // length bytes, bytes read and bytes skipped
    std::ios_base::iostate state = std::ios_base::goodbit;
    bool overLimit = false;
};

// The binary string reader without prefix or state handling; limit 0 means none. Grows s only
// as bytes arrive, so a lying length allocates nothing large.
BinaryRead ReadBinaryString(TString& s, std::streambuf& sb, uint64_t limit);

bool NeedsEscape(char c);

} // namespace stream_detail
