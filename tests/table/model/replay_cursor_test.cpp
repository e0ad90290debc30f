// Stepping through a replay's frames: both ends, the hands' shown frames, the hand list's
// selection, one frame back.
#include <gtest/gtest.h>

#include "table/model/replay_cursor.h"

namespace {

// Three hands: frames 0-4, 5-9 and a one-frame hand at 10; 11 frames in all.
ReplayCursor ThreeHands()
{
    // The last index that can be shown is 10, one less than the frame count passed to Load.
    ReplayCursor cursor;
    cursor.Load(11, {0, 5, 10});
    return cursor;
}

TEST(ReplayCursor, StepsStopAtBothEnds)
{
    ReplayCursor cursor = ThreeHands();
    EXPECT_FALSE(cursor.StepForward()) << "before the first jump nothing is shown";
    // A jump lands on the frame after the hand's start, so hand 0 opens at 1 and one step back
    // still reaches 0.
    ASSERT_TRUE(cursor.JumpToHand(0));
    EXPECT_EQ(cursor.Index(), 1);
    EXPECT_TRUE(cursor.StepBack());
    EXPECT_EQ(cursor.Index(), 0);
    EXPECT_FALSE(cursor.StepBack());
    EXPECT_EQ(cursor.Index(), 0);
    // From 9 one step reaches 10; the next fails and leaves the index where it was.
    cursor.SetIndex(9);
    EXPECT_TRUE(cursor.StepForward());
    EXPECT_FALSE(cursor.StepForward()) << "10 is the last frame";
    EXPECT_EQ(cursor.Index(), 10);
    EXPECT_EQ(cursor.CounterText(), "Frame Number\n\n10 / 10");
}

TEST(ReplayCursor, ShownFramesAndHandList)
{
    ReplayCursor cursor = ThreeHands();
    // The shown frame is the start plus one while that still belongs to the hand: 0 gives 1 and 5
    // gives 6. Hand 3 is past the list and gives -1.
    EXPECT_EQ(cursor.ShownFrameOf(0), 1);
    EXPECT_EQ(cursor.ShownFrameOf(1), 6);
    EXPECT_EQ(cursor.ShownFrameOf(2), 10) << "a one-frame hand shows its start";
    EXPECT_EQ(cursor.ShownFrameOf(3), -1);

    ReplayCursor adjacent;
    // Hand 0 holds only frame 0 here, since frame 1 already starts hand 1, so it cannot show start
    // plus one.
    adjacent.Load(4, {0, 1, 3});
    EXPECT_EQ(adjacent.ShownFrameOf(0), 0) << "the next frame is the next hand's start";

    const struct {
        size_t index;
        int hand;
    } cases[] = {{0, 0}, {4, 0}, {5, 1}, {9, 1}, {10, 2}};
    // A start belongs to its own hand: frame 4 is still hand 0, frame 5 is hand 1.
    for (const auto& c : cases) {
        cursor.SetIndex(c.index);
        EXPECT_EQ(cursor.HandOfIndex(), c.hand) << "frame " << c.index;
    }
}

TEST(ReplayCursor, NextAndPreviousHand)
{
    ReplayCursor cursor = ThreeHands();
    ASSERT_TRUE(cursor.JumpToHand(0));
    ASSERT_TRUE(cursor.NextHand());
    EXPECT_EQ(cursor.Index(), 6);
    ASSERT_TRUE(cursor.NextHand());
    EXPECT_EQ(cursor.Index(), 10);
    EXPECT_FALSE(cursor.NextHand());

    // From a hand's first two frames "Prev Hand" goes to the hand before; later, to its own.
    const struct {
        size_t from;
        bool moves;
        int64_t to;
    } cases[] = {{5, true, 1}, {6, true, 1}, {7, true, 6}, {1, false, 1}, {10, true, 6}, {2, true, 1}};
    // Frame 7 is the third of hand 5-9 and returns to that hand's shown frame 6, while 6 goes on
    // to hand 0's shown frame 1. From 1 there is no earlier hand, so the call fails and the index
    // stays.
    for (const auto& c : cases) {
        cursor.SetIndex(c.from);
        EXPECT_EQ(cursor.PrevHand(), c.moves) << "from " << c.from;
        EXPECT_EQ(cursor.Index(), c.to) << "from " << c.from;
    }
}

TEST(ReplayCursor, OneBackReplaysFromAHandStart)
{
    ReplayCursor cursor = ThreeHands();
    ReplayCursor::Rewind rewind;
    cursor.SetIndex(0);
    EXPECT_FALSE(cursor.OneBack(rewind)) << "at frame 0 there is nothing to replay";

    const struct {
        size_t index;
        size_t from;
        size_t to;
    } cases[] = {{1, 0, 0}, {8, 5, 7}, {6, 0, 5}, {10, 5, 9}};
    // The target is the frame before the index, and the replay begins at a hand start. From 6 the
    // target 5 is itself a start, yet the replay begins one hand earlier, at 0; from 1 there is no
    // earlier hand and both ends are 0.
    for (const auto& c : cases) {
        cursor.SetIndex(c.index);
        ASSERT_TRUE(cursor.OneBack(rewind)) << c.index;
        EXPECT_EQ(rewind.from, c.from) << c.index;
        EXPECT_EQ(rewind.to, c.to) << c.index;
    }
}

TEST(ReplayCursor, DisorderedStartsAreDropped)
{
    ReplayCursor cursor;
    // The second 3 repeats, 2 runs backwards and 9 is past the last frame 4, so only 0 and 3 are
    // kept.
    cursor.Load(5, {0, 3, 3, 2, 9});
    EXPECT_EQ(cursor.HandStarts(), (std::vector<size_t>{0, 3}));
    ReplayCursor empty;
    // With no frames and no hands a jump fails and no hand is current.
    empty.Load(0, {});
    EXPECT_FALSE(empty.JumpToHand(0));
    EXPECT_EQ(empty.HandOfIndex(), -1);
}

} // namespace
