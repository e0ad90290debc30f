/*
 * Converts between cents and decimal text in whole numbers, so no rounding comes in. The public
 * parsers differ only in how they find the text's start and length; one left-to-right scan does
 * the reading for all of them.
 */
#include "framework/amount.h"

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int32_t ParseAmount(const char* s, size_t n)
{
    size_t i = 0;
    // Commas are skipped before the sign too: ",-5" gives -500. A second sign ends the number, so
    // "--5" gives 0.
    while (i < n && (IsBlank(s[i]) || s[i] == ','))
        ++i;
    bool negative = false;
    if (i < n && s[i] == '-') {
        negative = true;
        ++i;
    }
    constexpr int64_t kLimit = int64_t(1) << 40; // far beyond any int32 amount; stops growth
    int64_t whole = 0;
    bool digits = false;
    for (; i < n; ++i) {
        if (s[i] == ',')
            continue;
        if (s[i] < '0' || s[i] > '9')
            break;
        digits = true;
        // Once capped, the value stays far outside 32 bits, so long input ends as 0 instead of
        // wrapping round to a plausible amount.
        whole = std::min<int64_t>(whole * 10 + (s[i] - '0'), kLimit);
    }
    int64_t cents = 0;
    if (i < n && s[i] == '.') {
        int decimals = 0;
        for (++i; i < n; ++i) {
            if (s[i] == ',')
                continue;
            if (s[i] < '0' || s[i] > '9')
                break;
            digits = true;
            // "12.349" keeps 34 and gives 1234; "12.3" has one decimal, so its 3 becomes 30 and
            // gives 1230.
            if (decimals < 2)
                cents = cents * 10 + (s[i] - '0');
            ++decimals;
        }
        if (decimals == 1)
            cents *= 10;
    }
    if (!digits)
        return 0;
    int64_t total = whole * 100 + cents;
    if (negative)
        total = -total;
    // Tested after the sign is applied: "-21474836.48" is just accepted, while "21474836.48" gives
    // 0.
    if (total > INT32_MAX || total < INT32_MIN)
        return 0;
    return static_cast<int32_t>(total);
}

} // namespace

TString FormatCents(int32_t amount, bool grouping)
{
    const bool negative = amount < 0;
    // Widened before negating, because the lowest int32 has no positive counterpart in 32 bits.
    const uint64_t magnitude = negative ? uint64_t(-int64_t(amount)) : uint64_t(amount);
    char buf[32];
    int n;
    if (magnitude % 100 == 0)
        n = std::snprintf(buf, sizeof buf, "%" PRIu64, magnitude / 100);
    else
        n = std::snprintf(buf, sizeof buf, "%" PRIu64 ".%02" PRIu64, magnitude / 100, magnitude % 100);
    TString text(buf, static_cast<uint32_t>(n));
    if (grouping) {
        uint32_t p = text.FindChar('.');
        if (p == TString::npos)
            p = text.length();
        // p is the end of the digits still to be grouped: in "1234567.89" it goes 7, 4, 1 and
        // gives "1,234,567.89". The sign is added afterwards, as it would count as a digit and
        // turn -123 into "-,123".
        while (p > 3) {
            text.InsertFill(p - 3, 1, ',');
            p -= 3;
        }
    }
    if (negative)
        text.InsertFill(0, 1, '-');
    return text;
}

int32_t ParseAmountCStr(const char* text)
{
    return text ? ParseAmount(text, std::strlen(text)) : 0;
}

int32_t ParseAmountView(std::string_view text)
{
    return ParseAmount(text.data(), text.size());
}

int32_t ParseAmountStr(const TString& text)
{
    return ParseAmount(text.c_str(), text.length());
}

int32_t MakeAmount(const TString& text)
{
    return ParseAmountStr(text);
}
