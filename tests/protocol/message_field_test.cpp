/*
 * Checks that text becomes a number only when all of it is digits, with at most a minus sign in
 * front, and the value lies within the caller's bounds, both ends included. Stray characters,
 * overflow and a missing field give nullopt, so no number has to stand for failure. FindField
 * returns the raw text instead, which tells a malformed field from a missing one.
 */
#include "protocol/message_field.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct IntCase {
    const char* text;
    int64_t lo, hi;
    std::optional<int64_t> want;
};

TEST(MessageField, OnlyAnExactNumberWithinTheBoundsIsANumber)
{
    constexpr int64_t kMax32 = std::numeric_limits<int32_t>::max();
    const IntCase cases[] = {
        {"0", 0, 9, 0},
        {"9", 0, 9, 9},
        {"10", 0, 9, std::nullopt}, // above
        {"-1", 0, 9, std::nullopt}, // below: a "-1" is no seat
        {"-1", -1, 9, -1},
        {"007", 0, 9, 7},
        {"", 0, 9, std::nullopt},
        {"-", -9, 9, std::nullopt},
        {"+3", 0, 9, std::nullopt},
        {" 3", 0, 9, std::nullopt},
        {"3 ", 0, 9, std::nullopt},
        {"3a", 0, 9, std::nullopt},
        {"abc", 0, 9, std::nullopt}, // not seat 0
        {"1.5", 0, 9, std::nullopt},
        {"2147483647", 0, kMax32, kMax32},
        {"2147483648", 0, kMax32, std::nullopt},
        {"99999999999999999999999", 0, kMax32, std::nullopt}, // beyond even 64 bits
    };
    for (const IntCase& c : cases)
        EXPECT_EQ(ParseExactInt(c.text, c.lo, c.hi), c.want) << '"' << c.text << "\" in " << c.lo << ".." << c.hi;
}

TEST(MessageField, ReadsTheFieldAsTheCallersType)
{
    CQZMessage m(9, "T");
    m.Set("X", "4");
    m.Set("C", "x4");
    // This is the top of uint32_t and beyond int32_t, so the parse and its bounds must be wider
    // than 32 signed bits.
    m.Set("U", "4294967295");
    EXPECT_EQ(ReadInt<int32_t>(m, "X", 0, 8), 4);
    EXPECT_EQ(ReadInt<int32_t>(m, "X", 0, 3), std::nullopt);
    EXPECT_EQ(ReadInt<int32_t>(m, "C", 0, 8), std::nullopt);
    EXPECT_EQ(ReadInt<int32_t>(m, "Q", 0, 8), std::nullopt); // absent
    EXPECT_EQ(ReadInt<uint32_t>(m, "U", 0, UINT32_MAX), UINT32_MAX);
    EXPECT_EQ(FindField(m, "C"), "x4");
    EXPECT_EQ(FindField(m, "Q"), std::nullopt);
}

} // namespace
