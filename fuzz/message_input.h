#pragma once
// A message from fuzz bytes: the first byte picks the form, the rest is a text-form body or,
// for a list type, a binary body of that type.
#include <cstdint>
#include <vector>

#include "protocol/message.h"

inline CQZMessage MessageFromFuzz(const uint8_t* data, size_t size, uint32_t binaryType)
{
    CQZMessage m;
    if (size == 0)
        return m;
    if (data[0] & 1)
        (void)m.DecodeBinaryBody(binaryType,
                                 std::vector<uint8_t>(data + 1, data + size)); // a refused body is input like any other
    else
        m.ParseText(TString(reinterpret_cast<const char*>(data + 1), static_cast<uint32_t>(size - 1)));
    return m;
}
