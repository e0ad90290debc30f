/*
 * Parses a decimal integer from the front of a text, clamping values that are out of range.
 */
#include "framework/leading_number.h"

int32_t LeadingInt(const char* text, uint32_t length)
{
    if (!text)
        return 0;
    uint32_t i = 0;
    while (i < length && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < length && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Holding at 2147483648 after each digit keeps long inputs from overflowing and still lets
        // INT32_MIN through once negated.
        if (value > int64_t(INT32_MAX) + 1)
            value = int64_t(INT32_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX)
        return INT32_MAX;
    return static_cast<int32_t>(value);
}
