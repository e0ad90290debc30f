/*
 * Pins down how StrToULong converts text to 32 bits and reports through the last error and the end
 * pointer.
 */
#include "framework/number_text.h"

#include <gtest/gtest.h>

#include "platform/sys/last_error.h"

namespace {

TEST(StrToULong, KeepsThirtyTwoBitResultsAndReportsThroughLastError)
{
    // A result that does not fit, of either sign, gives the maximum with 111; -1 wraps to the same
    // value without error.
    const struct {
        const char* text;
        int radix;
        uint32_t value;
        uint32_t error;
    } rows[] = {
        {"123", 10, 123, 0},
        {"  42x", 10, 42, 0},
        {"ff", 16, 255, 0},
        {"4294967295", 10, 0xFFFFFFFFu, 0},
        {"4294967296", 10, 0xFFFFFFFFu, 111},
        {"99999999999999999999999", 10, 0xFFFFFFFFu, 111},
        {"-1", 10, 0xFFFFFFFFu, 0},
        {"-4294967296", 10, 0xFFFFFFFFu, 111},
        {"", 10, 0, 38},
        {"abc", 10, 0, 38},
        {"-", 10, 0, 38},
    };
    for (const auto& r : rows) {
        // Plants a stale code, so the rows expecting 0 prove that success clears it.
        platform::SetLastError(12345);
        EXPECT_EQ(StrToULong(r.text, r.radix), r.value) << r.text;
        EXPECT_EQ(platform::GetLastError(), r.error) << r.text;
    }
}

TEST(StrToULong, EndPointsAfterTheDigits)
{
    const char* text = "17 rest";
    char* end = nullptr;
    EXPECT_EQ(StrToULong(text, 10, &end), 17u);
    EXPECT_EQ(end, text + 2);
    const char* none = "x";
    // Without digits, end stays at the start of the text.
    EXPECT_EQ(StrToULong(none, 10, &end), 0u);
    EXPECT_EQ(end, none);
}

} // namespace
