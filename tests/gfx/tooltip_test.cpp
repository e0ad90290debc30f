/*
 * Tests the tooltip's delay, trimming, size, background and dismissal by click, on a clock that
 * moves only when a test advances it, so no test waits in real time.
 */
#include "gfx/tooltip.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QTest>
#include <QToolTip>

#include "control_fixture.h"
#include "platform/sys/clock.h"

namespace {

class TooltipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetManualClock(100000);
        owner.show();
    }
    // The manual clock is set through a free function and not held by the fixture, so it must be
    // undone here or it would carry over into later tests.
    void TearDown() override { platform::UseRealClock(); }

    gfxtest::RecordingWindow owner;
    // Declared after owner, so it is destroyed first, while the window given to Create still
    // exists.
    CToolTip2 tip;
};

TEST_F(TooltipTest, DelayHoldsBackAFreshTextUnlessForced)
{
    ASSERT_TRUE(tip.Create(&owner, 2000, 2000));
    EXPECT_FALSE(tip.ShowAt({5, 5})); // no text yet
    tip.SetText("Right click   ");
    EXPECT_EQ(tip.Text(), "Right click");
    platform::AdvanceManualClock(1000);
    EXPECT_FALSE(tip.ShowAt({5, 5}));
    EXPECT_TRUE(tip.ShowAt({5, 5}, true));
    EXPECT_FALSE(tip.ShowAt({5, 5}, true)); // already shown
    tip.Hide();
    platform::AdvanceManualClock(1000);
    // The clock is now 2000 past SetText but only 1000 past Hide: the wait runs from the text, and
    // hiding doesn't restart it.
    EXPECT_TRUE(tip.ShowAt({5, 5}));
}

TEST_F(TooltipTest, SizesToItsLinesAndDrawsInTooltipColours)
{
    ASSERT_TRUE(tip.Create(&owner, 0, 0));
    tip.SetText("short\na much longer second line\nx");
    ASSERT_TRUE(tip.ShowAt({10, 20}, false, true));
    const QFontMetrics fm(tip.CurrentFont().QtFont());
    EXPECT_EQ(tip.height(), 3 * fm.height() + 2 * CToolTip2::kMargin);
    // The widest line sets the width, here the middle one, with a margin on both sides.
    EXPECT_EQ(tip.width(), fm.horizontalAdvance("a much longer second line") + 2 * CToolTip2::kMargin);
    EXPECT_EQ(tip.pos(), owner.mapToGlobal(QPoint(10, 20)));

    const ui::Bitmap shot = tip.Grab();
    const ui::ColorRef back = ui::FromArgb(QToolTip::palette().color(QPalette::ToolTipBase).rgb());
    EXPECT_EQ(shot.Pixel(1, 1), back);
    EXPECT_EQ(shot.Pixel(tip.width() - 2, tip.height() - 2), back);

    QTest::mouseClick(&tip, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(tip.IsTipShown());
    EXPECT_FALSE(tip.isVisible());
}

} // namespace
