#pragma once
// Money amounts: integers in cents, shown as "%d.%02d" (whole amounts without the decimals)
// and entered as decimal text.
#include <cstdint>
#include <string_view>

#include "framework/tstring.h"

// 123456 -> "1234.56" ("1,234.56" with grouping); 100000 -> "1000". Negative amounts get a
// leading "-" in front of the same digits.
TString FormatCents(int32_t amount, bool grouping = false);

// Reads decimal text exactly and independently of the locale: "," dropped anywhere, leading
// blanks skipped, an optional "-", digits, then "." and up to two digits (more are dropped);
// any other character ends the number. No digits, or a value beyond 32 bits, gives 0.
int32_t ParseAmountCStr(const char* text);
int32_t ParseAmountStr(const TString& text);
int32_t ParseAmountView(std::string_view text);
int32_t MakeAmount(const TString& text);
