#pragma once
// Numbers from the servers come as decimal text; the leading number of a text is read as the
// C runtime's atoi does, but without overflow.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "framework/tstring.h"

// Blanks, an optional sign, digits; anything else ends the number. No digits gives 0, and a
// value beyond 32 bits is held at INT32_MIN or INT32_MAX.
int32_t LeadingInt(const char* text, uint32_t length);
inline int32_t LeadingInt(const TString& text)
{
    return LeadingInt(text.c_str(), text.length());
}
inline int32_t LeadingInt(std::string_view text)
{
    return LeadingInt(text.data(), uint32_t(std::min<size_t>(text.size(), UINT32_MAX)));
}
