#pragma once
// Checked text-to-number conversion that reports through the thread's last error.
#include <cstdint>

// strtoul with 32-bit results on every platform: no digits gives 0 (last error 38), a value
// beyond 32 bits gives 0xFFFFFFFF (last error 111), otherwise last error 0. A leading "-"
// wraps as the C runtime does ("-1" is 0xFFFFFFFF): callers read such values as negative.
uint32_t StrToULong(const char* text, int radix = 10, char** end = nullptr);
