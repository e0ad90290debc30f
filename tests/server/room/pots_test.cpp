#include <gtest/gtest.h>

#include <numeric>

#include "server/room/table/pots.h"

namespace room {
namespace {

int64_t Total(const std::vector<Pot>& pots)
{
    return std::accumulate(pots.begin(), pots.end(), int64_t{0},
                           [](int64_t sum, const Pot& p) { return sum + p.amount; });
}

TEST(Pots, ThreeAllInsMakeAMainPotAndTwoSidePots)
{
    const std::vector<Stake> stakes = {
        {0, 100, false}, // all in
        {1, 300, false}, // all in
        {2, 500, false}, // all in
        {3, 500, false}, {4, 250, true}, // folded after putting in more than the shortest stack
    };
    const std::vector<Pot> pots = BuildPots(stakes);
    ASSERT_EQ(pots.size(), 3u);
    EXPECT_EQ(pots[0].amount, 500);
    EXPECT_EQ(pots[0].seats, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(pots[1].amount, 750);
    EXPECT_EQ(pots[1].seats, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(pots[2].amount, 400);
    EXPECT_EQ(pots[2].seats, (std::vector<int>{2, 3}));
    EXPECT_EQ(Total(pots), 1650);
}

TEST(Pots, AnUncalledBetIsALastPotOfOneSeat)
{
    const std::vector<Pot> pots = BuildPots({{0, 200, false}, {1, 900, false}, {2, 100, true}});
    ASSERT_EQ(pots.size(), 2u);
    EXPECT_EQ(pots[0].amount, 500);
    EXPECT_EQ(pots[1].amount, 700);
    EXPECT_EQ(pots[1].seats, (std::vector<int>{1}));
}

struct SplitRow {
    const char* name;
    int64_t amount;
    std::vector<int> high, low;
    std::vector<Share> expected;
};

TEST(Pots, Splits)
{
    const SplitRow rows[] = {
        {"one winner", 1000, {3}, {}, {{3, 1000}}},
        {"odd chip to the first from the dealer's left", 100, {2, 0, 1}, {}, {{2, 34}, {0, 33}, {1, 33}}},
        {"no low: the high hand takes all", 101, {1}, {}, {{1, 101}}},
        {"hi/lo: the odd chip to the high half", 101, {1}, {2}, {{1, 51}, {2, 50}}},
        {"scooped", 300, {4}, {4}, {{4, 300}}},
        {"quartered: a seat wins the high and ties the low", 100, {0}, {0, 1}, {{0, 75}, {1, 25}}},
        {"quartered with odd chips", 102, {0}, {1, 0}, {{0, 76}, {1, 26}}},
    };
    for (const SplitRow& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<Share> got = SplitPot(row.amount, row.high, row.low);
        EXPECT_EQ(got, row.expected);
        int64_t sum = 0;
        for (const Share& share : got)
            sum += share.amount;
        EXPECT_EQ(sum, row.amount);
    }
}

TEST(Pots, AwardsAtTheShowdown)
{
    // Seat 0 all in for the main pot with the best high; seats 1 and 2 contest the side pot.
    const std::vector<Pot> pots = BuildPots({{0, 100, false}, {1, 400, false}, {2, 400, false}});
    const std::vector<ShownHand> hands = {{0, 900, 0}, {1, 500, 30}, {2, 700, 0}};
    EXPECT_EQ(AwardPot(pots[0], hands, false), (std::vector<Share>{{0, 300}}));
    EXPECT_EQ(AwardPot(pots[1], hands, false), (std::vector<Share>{{2, 600}}));
    // Hi/lo: the only low takes half of each pot it may win.
    EXPECT_EQ(AwardPot(pots[0], hands, true), (std::vector<Share>{{0, 150}, {1, 150}}));
    EXPECT_EQ(AwardPot(pots[1], hands, true), (std::vector<Share>{{2, 300}, {1, 300}}));
    // No low at all: the high takes the whole pot.
    const std::vector<ShownHand> noLow = {{0, 900, 0}, {1, 500, 0}, {2, 700, 0}};
    EXPECT_EQ(AwardPot(pots[0], noLow, true), (std::vector<Share>{{0, 300}}));
    // Quartered: seat 1 wins the high and ties the low with seat 2.
    const std::vector<ShownHand> tied = {{1, 800, 40}, {2, 700, 40}};
    EXPECT_EQ(AwardPot(pots[1], tied, true), (std::vector<Share>{{1, 450}, {2, 150}}));
    // A pot of one seat goes back to it without a showdown.
    EXPECT_EQ(AwardPot(Pot{250, {2}}, {}, true), (std::vector<Share>{{2, 250}}));
}

} // namespace
} // namespace room
