/*
 * Runs the C library's strtoul and then narrows its 64-bit result to 32 bits, writing the last
 * error on every path so that an old code is never left behind.
 */
#include "framework/number_text.h"

#include <cerrno>
#include <cstdlib>

#include "platform/sys/last_error.h"

namespace {
constexpr uint32_t kNoDigits = 38;
constexpr uint32_t kOverflow = 111;
} // namespace

uint32_t StrToULong(const char* text, int radix, char** end)
{
    char* stop = const_cast<char*>(text);
    unsigned long value = 0;
    if (text) {
        errno = 0;
        value = std::strtoul(text, &stop, radix);
    }
    if (end)
        *end = stop;
    if (!text || stop == text) {
        platform::SetLastError(kNoDigits);
        return 0;
    }
    const bool rangeError = errno == ERANGE;
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    // strtoul negates in 64 bits, so "-1" comes back as 2^64 - 1; negating again gives 1, which is
    // in range, and the cast keeps 0xFFFFFFFF.
    const bool negative = *p == '-';
    // unsigned long has 64 bits here; callers rely on 32-bit results and overflow at 2^32.
    const unsigned long magnitude = negative ? 0ul - value : value;
    if (rangeError || magnitude > 0xFFFFFFFFul) {
        platform::SetLastError(kOverflow);
        return 0xFFFFFFFFu;
    }
    platform::SetLastError(0);
    return static_cast<uint32_t>(value);
}
