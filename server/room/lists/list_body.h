#pragma once
// Builds a binary list body field by field, as the list server's decoders read it: integers
// big-endian, texts behind a 16-bit length.
#include <cstdint>
#include <string>
#include <string_view>

namespace room::lists {

class ListBody {
public:
    ListBody& U8(uint8_t v)
    {
        m_bytes.push_back(char(v));
        return *this;
    }
    ListBody& U16(uint16_t v) { return U8(uint8_t(v >> 8)).U8(uint8_t(v)); }
    ListBody& U32(uint32_t v) { return U16(uint16_t(v >> 16)).U16(uint16_t(v)); }
    // Longer texts are cut to what the length holds.
    ListBody& Str(std::string_view s)
    {
        const size_t n = s.size() < 0xFFFF ? s.size() : 0xFFFF;
        U16(uint16_t(n));
        m_bytes.append(s.substr(0, n));
        return *this;
    }
    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

} // namespace room::lists
