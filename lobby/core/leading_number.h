#pragma once
// The lists carry numbers as decimal text; the lobby reads the leading number of a text as the
// C runtime's atoi does, but without overflow.
#include <cstdint>

#include "framework/tstring.h"

// Blanks, an optional sign, digits; anything else ends the number. No digits gives 0, and a
// value beyond 32 bits is held at INT32_MIN or INT32_MAX.
int32_t LeadingInt(const char* text, uint32_t length);
inline int32_t LeadingInt(const TString& text)
{
    return LeadingInt(text.c_str(), text.length());
}
