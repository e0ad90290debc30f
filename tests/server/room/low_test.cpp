/*
 * Checks that BestLow8 gives a higher value to a better low, gives 0 when there is none, agrees
 * with ReferenceLow8 and reports the five cards it used.
 */
#include <gtest/gtest.h>

#include "eval_fixture.h"
#include "server/room/eval/low8.h"
#include "server/room/eval/reference.h"

namespace room {
namespace {

uint32_t Low(const std::string& names)
{
    return BestLow8(Cards(names)).value;
}

// Each better than the next; the wheel first, 8-7-6-5-4 the last that qualifies.
TEST(Low8, QualifyingLowsInOrder)
{
    const char* rows[] = {
        "Ac 2d 3h 4s 5c",
        "Ac 2c 3c 4c 5c Kd Kh", // a flush does not count against a low
        "Ac 2d 3h 4s 6c",       "8c 6d 4h 3s 2c 2d Kh", "8c 7d 6h 5s 4c",
    };
    // Starts at the maximum so that the first row passes the comparison.
    uint32_t previous = UINT32_MAX;
    for (const char* row : rows) {
        SCOPED_TRACE(row);
        const uint32_t value = Low(row);
        EXPECT_GT(value, 0u);
        // Equality is allowed because the first two rows are the same low.
        EXPECT_LE(value, previous);
        EXPECT_EQ(value, ReferenceLow8(Cards(row)));
        previous = value;
    }
    EXPECT_EQ(Low("Ac 2d 3h 4s 5c"), Low("Ac 2c 3c 4c 5c Kd Kh"));
}

TEST(Low8, NoLow)
{
    // The second hand has only four different ranks, as its aces pair.
    for (const char* row : {"9c 7d 6h 5s 4c", "Ac Ad 2c 3d 4h", "Ac 2d 3h 4s 9c Tc Jc", "Kc Qd Jh Ts 9c"})
        EXPECT_EQ(Low(row), 0u) << row;
}

TEST(Low8, TheCardsThatMakeIt)
{
    const std::vector<int> cards = Cards("8c 7c 6c 5c 4c 3c 2c");
    EXPECT_EQ(UsedNames(cards, BestLow8(cards).used), "6c 5c 4c 3c 2c");
    // Either ace would serve; the first one is expected.
    const std::vector<int> paired = Cards("Ac Ad 2c 3d 4h 7s Ks");
    EXPECT_EQ(UsedNames(paired, BestLow8(paired).used), "Ac 2c 3d 4h 7s");
}

} // namespace
} // namespace room
