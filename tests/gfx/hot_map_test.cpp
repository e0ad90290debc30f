/*
 * Sends mouse and timer events through a recording window into a map of clickable regions, and
 * checks the messages, cursor and tooltip that come back. The window's hooks pass each event to
 * the map's PreTranslate methods; a hit is looked up in a tree of nodes that starts with the 400 x
 * 300 root, and the window records what the map sends to it. HitTest can also be called directly,
 * with its last argument deciding whether messages are sent.
 */
#include "gfx/hot_map.h"

#include <gtest/gtest.h>

#include <QTest>

#include "control_fixture.h"

namespace {

using gfxtest::Received;
using gfxtest::RecordingWindow;

constexpr uint32_t kMsgA = ui::AppMessage(1);
constexpr uint32_t kMsgB = ui::AppMessage(2);

class HotMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Conditional regions count only while this callback answers true, so a test switches them
        // with flag. The owner has to be set before regions are added, since a map without one
        // refuses them.
        map.SetOwner(&owner, [this] { return flag; });
        ASSERT_TRUE(map.SetBounds(0, 0, 400, 300));
        owner.mouseHook = [this](const ui::MouseEvent& e) { return map.PreTranslate(e); };
        owner.timerHook = [this](uint32_t id) { map.PreTranslateTimer(id); };
        owner.show();
    }
    void Click(int x, int y, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseClick(&owner, Qt::LeftButton, mods, QPoint(x, y));
    }

    RecordingWindow owner;
    CHotMap map;
    bool flag = false;
};

TEST_F(HotMapTest, ClickSendsEveryCountedRegionAndAnswersTheLast)
{
    // Both cross the root's centre lines, so both stay in the root.
    const int32_t a = map.AddRegion(150, 100, 250, 200, true, "", kMsgA, false);
    const int32_t b = map.AddRegion(180, 120, 280, 220, true, "", kMsgB, false);
    ASSERT_NE(a, b);
    EXPECT_EQ(map.NodeOf(a), map.NodeOf(b));
    EXPECT_EQ(map.HitTest(190, 130, false), b);
    EXPECT_TRUE(owner.messages.empty());

    Click(190, 130);
    EXPECT_EQ(owner.messages, (std::vector<Received>{{kMsgA, 0, 0}, {kMsgB, 0, 0}}));
    owner.messages.clear();
    // (160, 110) lies in the first region only, as the second starts at (180, 120).
    Click(160, 110);
    EXPECT_EQ(owner.messages, (std::vector<Received>{{kMsgA, 0, 0}}));
    owner.messages.clear();
    // Only a plain left click counts; with a modifier held the press is a hover.
    Click(160, 110, Qt::ShiftModifier);
    Click(350, 280);
    EXPECT_TRUE(owner.messages.empty());
}

TEST_F(HotMapTest, ConditionalAndDisabledRegionsAreIgnored)
{
    // The last argument makes the region conditional: the same point misses while flag is false
    // and hits once it is true, with no change to the map.
    const int32_t cond = map.AddRegion(10, 10, 60, 60, true, "", kMsgA, true);
    const int32_t other = map.AddRegion(300, 200, 350, 250, true, "", kMsgB, false);
    EXPECT_EQ(map.HitTest(20, 20, false), -1);
    flag = true;
    EXPECT_EQ(map.HitTest(20, 20, false), cond);

    map.EnableRegion(other, false);
    EXPECT_EQ(map.HitTest(310, 210, false), -1);
    Click(310, 210);
    EXPECT_TRUE(owner.messages.empty());
    map.EnableRegion(other, true);
    Click(310, 210);
    EXPECT_EQ(owner.messages, (std::vector<Received>{{kMsgB, 0, 0}}));
}

TEST_F(HotMapTest, RegionsInOneQuadrantGoBelowTheRoot)
{
    // The root's centre is (200, 150). This region crosses it and stays in the root, while the
    // next lies wholly in the lower right quadrant and gets a node whose bounds are its own
    // rectangle.
    const int32_t straddling = map.AddRegion(190, 140, 210, 160, true, "", kMsgA, false);
    const int32_t inQuadrant = map.AddRegion(300, 200, 350, 250, true, "", kMsgB, false);
    const int32_t nested = map.AddRegion(302, 202, 310, 210, true, "", kMsgB, false);
    EXPECT_EQ(map.NodeOf(straddling)->bounds, map.Bounds());
    EXPECT_EQ(map.NodeOf(inQuadrant)->bounds, (ui::Rect{300, 200, 350, 250}));
    EXPECT_NE(map.NodeOf(nested), map.NodeOf(inQuadrant));
    // The deepest region is found first on the path from the root.
    EXPECT_EQ(map.HitTest(305, 205, false), nested);
    EXPECT_EQ(map.HitTest(340, 240, false), inQuadrant);
    EXPECT_EQ(map.HitTest(200, 150, false), straddling);
    // The root's bounds are fixed once the tree has grown.
    EXPECT_FALSE(map.SetBounds(0, 0, 800, 600));
    EXPECT_NE(map.FindRegion(nested), nullptr);
    EXPECT_EQ(map.FindRegion(999), nullptr);
}

TEST_F(HotMapTest, EmptyRegionsAreStoredWithoutLooping)
{
    // Neither rectangle covers a point: one has no width or height, the other has its right and
    // bottom edges before its left and top. Both still get a node, but (5, 5) hits nothing.
    const int32_t dot = map.AddRegion(5, 5, 5, 5, true, "", kMsgA, false);
    const int32_t inverted = map.AddRegion(300, 250, 290, 240, true, "", kMsgA, false);
    ASSERT_NE(map.NodeOf(dot), nullptr);
    ASSERT_NE(map.NodeOf(inverted), nullptr);
    EXPECT_EQ(map.HitTest(5, 5, false), -1);
}

TEST_F(HotMapTest, HoverArmsTheTooltipAndLeavingHidesIt)
{
    map.AddRegion(10, 10, 60, 60, true, "Draw", kMsgA, false);
    map.AddRegion(100, 10, 150, 60, false, "", kMsgB, false);

    QTest::mouseMove(&owner, QPoint(20, 20));
    EXPECT_EQ(map.PendingTooltip(), "Draw");
    EXPECT_TRUE(owner.HasTimer(CHotMap::kTooltipTimer));
    EXPECT_EQ(owner.cursor().shape(), Qt::PointingHandCursor);
    // The test fires the timer by hand instead of waiting. One firing stops the timer and shows
    // the pending text.
    EXPECT_TRUE(map.PreTranslateTimer(CHotMap::kTooltipTimer));
    EXPECT_FALSE(owner.HasTimer(CHotMap::kTooltipTimer));
    EXPECT_TRUE(map.Tooltip().IsTipShown());
    EXPECT_EQ(map.Tooltip().Text(), "Draw");

    QTest::mouseMove(&owner, QPoint(110, 20));
    EXPECT_EQ(owner.cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(&owner, QPoint(250, 250));
    EXPECT_FALSE(map.Tooltip().IsTipShown());

    map.SetEnabled(false);
    QTest::mouseMove(&owner, QPoint(20, 20));
    // A disabled map may still answer true for its timer, but then it must not show a tip.
    EXPECT_FALSE(map.PreTranslateTimer(CHotMap::kTooltipTimer) && map.Tooltip().IsTipShown());
}

TEST(HotMap, WithoutOwnerNoRegionIsAdded)
{
    CHotMap map;
    EXPECT_EQ(map.AddRegion(0, 0, 10, 10, true, "", 1, false), -1);
}

TEST_F(HotMapTest, AHandlerMayClearTheMapWhileAClickIsSent)
{
    auto* doomed = new CHotMap;
    doomed->SetOwner(&owner);
    doomed->SetBounds(0, 0, 400, 300);
    doomed->AddRegion(10, 10, 60, 60, true, "", kMsgA, false);
    doomed->AddRegion(10, 10, 60, 60, true, "", kMsgB, false);
    // The first message deletes the map while its HitTest is still running; the second finds a
    // null pointer, which delete ignores. Both messages and the answer must still arrive, so
    // HitTest cannot rely on its members once it has begun to send.
    owner.onMessage = [&](const Received&) {
        delete doomed;
        doomed = nullptr;
    };
    owner.mouseHook = {};
    EXPECT_NE(doomed->HitTest(20, 20, true), -1);
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(owner.messages.size(), 2u);
}

} // namespace
