#pragma once
// Little-endian integers inside stored records, whatever the machine's byte order.
#include <cstddef>
#include <cstdint>

inline uint32_t GetLe32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline void PutLe32(uint8_t* p, uint32_t v)
{
    for (size_t i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}
