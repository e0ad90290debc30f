/*
 * Checks how an amount is broken into chip stacks, both freely and in equal parts per stack.
 * Results are turned into bracketed keys, so a row shows the stacks, their order and the chips in
 * each. The inexact flag is compared separately, because the keys alone do not carry it.
 */
#include "table/model/chip_split.h"

#include <gtest/gtest.h>

namespace {

using chips::Stack;

Stack S(std::initializer_list<int32_t> chips)
{
    Stack s;
    for (int32_t c : chips)
        s.chips[s.count++] = c;
    return s;
}

std::string Keys(const chips::Split& split)
{
    std::string all;
    for (const Stack& s : split.stacks)
        all += "[" + chips::StackKey(s) + "]";
    return all;
}

TEST(ChipSplit, PlainSplitTable)
{
    // Equal chips share a stack of up to four, so 900 is one 500 and four 100s. The flag also
    // turns true when single chips are merged: the six stacks for 663181 still add up to the full
    // amount.
    const struct {
        int32_t amount;
        int32_t maxStacks;
        const char* stacks;
        bool inexact;
    } cases[] = {
        {2760, 6, "[2500][100-100][50][5-5]", false},
        {1000000, 6, "[500000-500000]", false},
        {1, 6, "[1]", false},
        {600, 6, "[500][100]", false},
        {1000, 6, "[500-500]", false},
        {900, 6, "[500][100-100-100-100]", false},
        // Eleven single chips: merged from the end, pairwise, until six remain.
        {663181, 6, "[500000][100000-50000][10000-2500][500-100][50-25][5-1]", true},
        // Eight full stacks and two singles: the singles merge, the rest cannot, six are shown.
        {16000000 + 150000, 6,
         "[500000-500000-500000-500000][500000-500000-500000-500000][500000-500000-500000-500000]"
         "[500000-500000-500000-500000][500000-500000-500000-500000][500000-500000-500000-500000]",
         true},
        {0, 6, "", false},
        {-5, 6, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        const chips::Split split = chips::SplitPlain(c.amount, c.maxStacks);
        EXPECT_EQ(Keys(split), c.stacks);
        EXPECT_EQ(split.inexact, c.inexact);
    }
}

TEST(ChipSplit, LargestAmountStaysWithinTheStacksShown)
{
    // It would take 4000 chips of 500000, or 1000 full stacks, so six full stacks are shown and
    // the result is marked inexact.
    const chips::Split split = chips::SplitPlain(2000000000, 6);
    EXPECT_EQ(split.stacks.size(), 6u);
    EXPECT_TRUE(split.inexact);
    EXPECT_EQ(split.stacks[5], S({500000, 500000, 500000, 500000}));
}

TEST(ChipSplit, EvenSplitTable)
{
    // A remainder gets its own stack: 250 by 100 gives 100, 100 and 50. A part that needs more
    // than four chips, more than four parts, or a part size of 0 falls back to the plain split.
    const struct {
        int32_t amount;
        int32_t perStack;
        const char* stacks;
        bool inexact;
    } cases[] = {
        {400, 100, "[100][100][100][100]", false},
        {250, 100, "[100][100][50]", false},
        {300, 150, "[100-50][100-50]", false},
        // A part of 132 needs 100, 25, 5, 1, 1: the plain split into four takes over.
        {132, 132, "[100][25][5][1-1]", false},
        // More than four stacks' worth.
        {500, 100, "[500]", false},
        {100, 0, "[100]", false},
        {0, 100, "", false},
        {-100, 100, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " by " << c.perStack);
        const chips::Split split = chips::SplitEven(c.amount, c.perStack);
        EXPECT_EQ(Keys(split), c.stacks);
        EXPECT_EQ(split.inexact, c.inexact);
    }
    EXPECT_EQ(Keys(chips::SplitEven(2000000000, 2000000000)), Keys(chips::SplitPlain(2000000000, 4)));
}

TEST(ChipSplit, EveryDenominationHasAFrame)
{
    for (const auto& d : chips::kDenominations)
        EXPECT_EQ(chips::FrameOfDenomination(d.cents), d.frame);
    // No denomination is worth 7, so the lookup returns -1.
    EXPECT_EQ(chips::FrameOfDenomination(7), -1);
    EXPECT_EQ(chips::StackKey(S({100, 25, 25})), "100-25-25");
}

} // namespace
