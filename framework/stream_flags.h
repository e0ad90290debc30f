#pragma once
// The per-stream format word that every framework stream carries.
#include <cstdint>
#include <ios>

namespace stream_flags {
// A slot handed out by the library: a fixed large index would make every stream grow (and zero)
// its slot array up to that index on first use.
inline int Index()
{
    static const int index = std::ios_base::xalloc();
    return index;
}
inline constexpr uint32_t kBinary = 0x80000000u; // length-prefixed dictionaries and strings
inline constexpr uint32_t kCrLf = 0x40000000u; // CR LF line ends; line reader mode 5 by default
inline constexpr uint32_t kEscapes = 0x20000000u; // header-text backslash escapes
} // namespace stream_flags

// The word itself (0 on a new stream). Kept as 32 bits inside the stream's long word.
inline uint32_t StreamFormatFlags(std::ios_base& s)
{
    return static_cast<uint32_t>(s.iword(stream_flags::Index()));
}

inline void SetStreamFormatFlags(std::ios_base& s, uint32_t word)
{
    s.iword(stream_flags::Index()) = static_cast<long>(word);
}

// ORs a mask into the word (what the string stream constructors and dictionary reader do).
inline void AddStreamFormatFlags(std::ios_base& s, uint32_t mask)
{
    SetStreamFormatFlags(s, StreamFormatFlags(s) | mask);
}
