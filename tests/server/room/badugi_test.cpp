/*
 * Runs BestBadugi over a list of hands that goes from strongest to weakest, checking how many
 * cards it keeps, which ones, and that the value falls strictly from row to row.
 */
#include <gtest/gtest.h>

#include "eval_fixture.h"
#include "server/room/eval/badugi.h"

namespace room {
namespace {

TEST(Badugi, BestSetInOrder)
{
    const struct {
        const char* cards;
        int size;
        const char* used;
    } rows[] = {
        {"Ac 2d 3h 4s", 4, "Ac 2d 3h 4s"}, {"5c 4d 3h 2s", 4, "5c 4d 3h 2s"},
        {"Kc Qd Jh Ts", 4, "Kc Qd Jh Ts"}, {"Ac Ad 2h 3s", 3, "Ac 2h 3s"}, // a paired card drops
        {"Ac 2c 3h 4s", 3, "Ac 3h 4s"}, // a suited card drops, the higher one
        {"2c 3c 4h 4s", 2, "2c 4h"},       {"Ac Ad Ah As", 1, "Ac"},
    };
    // The first row has nothing before it, so the largest value stands in. Row order is part of
    // the test: a higher value is a better hand.
    uint32_t previous = UINT32_MAX;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.cards);
        const std::vector<int> cards = Cards(row.cards);
        const Made made = BestBadugi(std::span<const int, 4>(cards.data(), 4));
        EXPECT_EQ(BadugiSize(made.value), row.size);
        EXPECT_EQ(UsedNames(cards, made.used), row.used);
        EXPECT_LT(made.value, previous);
        previous = made.value;
    }
}

} // namespace
} // namespace room
