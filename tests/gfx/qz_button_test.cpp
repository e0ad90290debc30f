/*
 * Tests the picture buttons: faces, clicks, tool tip, blinking and caption fonts. Most checks
 * paint the button into a bitmap and compare a pixel with the colour of the face expected there.
 * The manual clock drives the guard against quick repeated clicks, while blinking is stepped by
 * calling OnTimer directly. Reports to the parent arrive through the event queue, so a test
 * flushes or waits before it reads them.
 */
#include "gfx/qz_button.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QTest>
#include <QTextDocument>

#include "control_fixture.h"
#include "gfx_fixture.h"
#include "platform/sys/clock.h"

namespace {

using gfxtest::Received;
using namespace gfxtest;

constexpr uint32_t kClicked = ui::AppMessage(7);

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetManualClock(50'000);
        // Qt counts a child as visible only while its parent is, so the parent has to be on screen
        // before a button's Show takes effect.
        parent.show();
    }
    void TearDown() override { platform::UseRealClock(); }

    // The default point lies inside a 10 by 10 test face. Grab paints afresh, so the pixel tells
    // the button's present state.
    ui::ColorRef FaceAt(ui::Window& w, int x = 5, int y = 5) { return w.Grab().Pixel(x, y); }
    void Click(QWidget* w, QPoint at = QPoint(5, 5)) { QTest::mouseClick(w, Qt::LeftButton, {}, at); }

    TestImages images;
    RecordingWindow parent;
};

TEST_F(ButtonTest, SizesToItsFaceAndShowsPressedWhileHeld)
{
    CQZNotifyButton button;
    ASSERT_TRUE(button.Create(&images.set, kRedFrame, kBlueFrame, ui::Point{30, 40}, &parent));
    EXPECT_FALSE(button.isVisible());
    // Create was given only a position. The 10 by 10 size is that of the frame, and the button
    // stays hidden until Show.
    EXPECT_EQ(button.geometry(), QRect(30, 40, 10, 10));
    button.Show();
    button.SetNotify(&parent, kClicked, 42);
    EXPECT_EQ(FaceAt(button), kRed);

    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(FaceAt(button), kBlue);
    // Dragged off while held: drawn released, and letting go there is no click.
    QMouseEvent away(QEvent::MouseMove, QPointF(30, 30), button.mapToGlobal(QPointF(30, 30)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&button, &away);
    EXPECT_EQ(FaceAt(button), kRed);
    // Released at (30, 30), outside the 10 by 10 face, so no click may be reported.
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(30, 30));
    Flush();
    EXPECT_TRUE(parent.messages.empty());

    // Gets clear of the click guard, which could otherwise drop the next press for coming too soon
    // after the one above.
    platform::AdvanceManualClock(1000);
    Click(&button);
    ASSERT_TRUE(WaitForMessages(parent, 1));
    // The message and the number are those given to SetNotify; the last value is 0 for a click.
    EXPECT_EQ(parent.messages[0], (Received{kClicked, 42, 0}));
    EXPECT_EQ(FaceAt(button), kRed);
}

TEST_F(ButtonTest, ADisabledButtonShowsItsFaceDimmed)
{
    // Faces from the image set and from bitmaps: a caption in the picture must not look live.
    CQZBitmap normal, pressed;
    normal.CreateBlank(10, 10, kFelt);
    pressed.CreateBlank(10, 10, kBlue);
    struct Case {
        bool bitmaps;
        ui::ColorRef live, dim;
    };
    // Dimming halves each channel and rounds down: red 255 becomes 127, and the green 80 of kFelt
    // becomes 40.
    for (const Case c : {Case{false, kRed, ui::Rgb(127, 0, 0)}, Case{true, kFelt, ui::Rgb(0, 40, 0)}}) {
        CQZButton button;
        ASSERT_TRUE(button.Create(&images.set, kRedFrame, kBlueFrame, ui::Point{0, 0}, &parent));
        if (c.bitmaps)
            button.SetBitmaps(&normal, &pressed);
        button.Show();
        EXPECT_EQ(FaceAt(button), c.live) << c.bitmaps;
        button.setEnabled(false);
        EXPECT_EQ(FaceAt(button), c.dim) << c.bitmaps;
        button.setEnabled(true);
        EXPECT_EQ(FaceAt(button), c.live) << c.bitmaps;
    }
}

TEST_F(ButtonTest, ToolTipShowsItsTextAsItStands)
{
    CQZNotifyButton button;
    ASSERT_TRUE(button.Create(&images.set, kRedFrame, kBlueFrame, ui::Point{0, 0}, &parent));
    button.SetToolTip("<b>Bob</b> & <img src=x>", true);
    // Qt reads a tool tip that looks like markup as rich text. Parsing it the same way gives what
    // a user would read, so the names and brackets must come back unchanged.
    QTextDocument shown;
    shown.setHtml(button.toolTip());
    EXPECT_EQ(shown.toPlainText(), QStringLiteral("<b>Bob</b> & <img src=x>"));
    // With false the text is not shown, and the tip set before is removed as well.
    button.SetToolTip("hidden", false);
    EXPECT_TRUE(button.toolTip().isEmpty());
}

TEST_F(ButtonTest, ClickGuardDropsAPressTooSoonAfterTheLast)
{
    CQZNotifyButton button;
    button.Create(&images.set, kRedFrame, kBlueFrame, ui::Point{0, 0}, &parent);
    button.Show();
    button.SetNotify(&parent, kClicked, 1);
    button.SetControlId(77);

    Click(&button);
    platform::AdvanceManualClock(150);
    // 150 ms after the first press, which is too soon, so the count stays at 1.
    Click(&button);
    Flush();
    EXPECT_EQ(parent.messages.size(), 1u);
    // Now 250 ms after the dropped press and 400 ms after the counted one, which is long enough.
    platform::AdvanceManualClock(250);
    Click(&button);
    Flush();
    EXPECT_EQ(parent.messages.size(), 2u);
    // A double click (press, release, press, double click, release) at one instant is one click.
    platform::AdvanceManualClock(1000);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseDClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 5));
    Flush();
    EXPECT_EQ(parent.messages.size(), 3u);
    // With a control id the parent also gets the command, once per click.
    EXPECT_EQ(parent.commands, (std::vector<uint32_t>{77, 77, 77}));
}

TEST_F(ButtonTest, BlinkAlternatesFacesAndStopsAfterItsDuration)
{
    CQZButton button;
    button.Create(&images.set, kRedFrame, kBlueFrame, ui::Point{0, 0}, &parent);
    ASSERT_TRUE(button.AddFramePair(kGreenFrame, kSpotFrame));
    // Create supplies pair 0 and the call above pair 1. There is no room for a third, so adding
    // fails and index 2 is out of range.
    EXPECT_FALSE(button.AddFramePair(kBlueFrame, kBlueFrame));
    EXPECT_FALSE(button.SetFramePair(2, kBlueFrame, kBlueFrame));
    button.Show();

    button.SetBlinkDuration(5000);
    ASSERT_TRUE(button.StartBlink(250));
    // 5000 / 250 makes 20 ticks. The first 19 alternate, with the added pair on odd ticks and the
    // first pair on even ones, and the 20th ends the blinking.
    for (int tick = 1; tick < 20; ++tick) {
        button.OnTimer(CQZButton::kBlinkTimer);
        ASSERT_TRUE(button.IsBlinking()) << tick;
        EXPECT_EQ(FaceAt(button), tick % 2 ? kGreen : kRed) << tick;
    }
    button.OnTimer(CQZButton::kBlinkTimer);
    EXPECT_FALSE(button.IsBlinking());
    // The end of the blinking also goes back to the first pair, so the button is not left with its
    // alternate face.
    EXPECT_EQ(button.BlinkPhase(), 0);
    EXPECT_EQ(FaceAt(button), kRed);

    // A duration that is no multiple of the interval blinks until stopped.
    button.SetBlinkDuration(1000);
    button.StartBlink(300);
    // Ticks of 300 pass 900 and 1200 but never meet 1000, so even 100 of them do not end it.
    for (int tick = 0; tick < 100; ++tick)
        button.OnTimer(CQZButton::kBlinkTimer);
    EXPECT_TRUE(button.IsBlinking());
    EXPECT_TRUE(button.StopBlink());
    EXPECT_EQ(button.BlinkPhase(), 0);
}

TEST_F(ButtonTest, BlinkWaitsOutOfSightAndGoesOnWhenShown)
{
    CQZButton button;
    button.Create(&images.set, kRedFrame, kBlueFrame, ui::Point{0, 0}, &parent);
    ASSERT_TRUE(button.AddFramePair(kGreenFrame, kSpotFrame));
    button.Show();
    ASSERT_TRUE(button.StartBlink(250));
    button.OnTimer(CQZButton::kBlinkTimer);
    EXPECT_EQ(button.BlinkPhase(), 1);

    // Its window hidden, the next tick stops the timer and keeps the face it had.
    parent.hide();
    button.OnTimer(CQZButton::kBlinkTimer);
    // Blinking and its timer are separate states: out of sight the timer is gone, yet IsBlinking
    // stays true so that showing the button can start the timer again.
    EXPECT_FALSE(button.HasTimer(CQZButton::kBlinkTimer));
    EXPECT_TRUE(button.IsBlinking());
    EXPECT_EQ(button.BlinkPhase(), 1);

    parent.show();
    EXPECT_TRUE(button.HasTimer(CQZButton::kBlinkTimer));
    button.OnTimer(CQZButton::kBlinkTimer);
    // The phase goes on from the 1 it had when hidden, so the next tick brings 0.
    EXPECT_EQ(button.BlinkPhase(), 0);

    // Stopped while waiting, it stays stopped when shown.
    parent.hide();
    // This tick is what stops the timer and puts the button into its waiting state; hiding the
    // parent alone does not show that case.
    button.OnTimer(CQZButton::kBlinkTimer);
    EXPECT_TRUE(button.StopBlink());
    parent.show();
    EXPECT_FALSE(button.IsBlinking());
}

class CaptionTest : public ButtonTest {
protected:
    // A button whose face is a plain bitmap of the given width and 60 pixels high.
    void Make(CQZButton& button, int width)
    {
        // Handed to the button by address, as the font is, so all three belong to the fixture and
        // outlast the buttons a test makes.
        normal.CreateBlank(width, 60, kFelt);
        pressed.CreateBlank(width, 60, kBlue);
        button.Create(nullptr, kNoImage, kNoImage, ui::Point{0, 0}, &parent);
        button.SetBitmaps(&normal, &pressed);
        // With no image set there is no frame to take a size from, so the size is set here.
        button.MoveTo(ui::Rect{0, 0, width, 60});
        button.SetText(kCaption);
        button.SetTextColor(kRed);
        button.SetFont(&font);
        // Comes after SetFont because the fallback is derived from that font: 20 high gives 19.
        button.MakeFallbackFont();
        button.Show();
    }
    static constexpr const char* kCaption = "WWWWWWWWWW";
    ui::Font font{ui::FontSpec{"VERDANA", 20, 0, 700}};
    CQZBitmap normal, pressed;
};

TEST_F(CaptionTest, FallsBackToTheSmallerFontWhenTheCaptionDoesNotFit)
{
    CQZButton probe;
    Make(probe, 400);
    ASSERT_NE(probe.FallbackFont(), nullptr);
    EXPECT_EQ(probe.FallbackFont()->Spec().height, 19);
    // Widths are measured at run time, since they depend on the fonts installed.
    const int big = QFontMetrics(font.QtFont()).horizontalAdvance(kCaption);
    const int small = QFontMetrics(probe.FallbackFont()->QtFont()).horizontalAdvance(kCaption);
    ASSERT_LT(small, big);

    struct Case {
        int width;
        bool fallback;
    };
    // 12 pixels of the width are not available to the caption. The first case leaves room for the
    // large font, the second only for the small one, and 40 is too narrow for both but still takes
    // the fallback.
    for (const Case c : {Case{big + 12 + 4, false}, Case{small + 12 + 1, true}, Case{40, true}}) {
        CQZButton button;
        Make(button, c.width);
        const ui::Bitmap shot = button.Grab();
        EXPECT_EQ(button.CaptionFont(), c.fallback ? button.FallbackFont() : &font) << c.width;
        // Drawn whatever happens, over the face.
        int red = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < c.width; ++x)
                red += shot.Pixel(x, y) == kRed;
        // Only pixels of pure red count, so the softened edges of letters are left out; some must
        // remain even where the caption is cut.
        EXPECT_GT(red, 0) << c.width;
        EXPECT_EQ(shot.Pixel(1, 1), kFelt);
    }
}

// Asked to, a button keeps its caption on one line in the largest font, down to a few pixels
// smaller, that fits; a caption too long for all of them takes the one-pixel fallback.
TEST_F(CaptionTest, KeepsTheCaptionOnOneLineInTheLargestFontThatFits)
{
    const auto advance = [&](int smaller) {
        return QFontMetrics(ui::Font(*SmallerFont(font.Spec(), smaller)).QtFont()).horizontalAdvance(kCaption);
    };
    const int big = QFontMetrics(font.QtFont()).horizontalAdvance(kCaption);
    struct Case {
        int width;
        int smaller; // -1: the fallback font
    };
    // Each width is exactly what one size needs, 12 pixels included, so the next larger font is
    // too wide. A shrink of 3 is the last one allowed by KeepCaptionOnOneLine(3).
    for (const Case c : {Case{big + 12, 0}, Case{advance(2) + 12, 2}, Case{advance(3) + 12, 3}, Case{40, -1}}) {
        CQZButton button;
        button.KeepCaptionOnOneLine(3);
        Make(button, c.width);
        // Called for the painting alone, its picture dropped: the caption's font is read after the
        // button has drawn itself.
        button.Grab();
        ASSERT_NE(button.CaptionFont(), nullptr) << c.width;
        if (c.smaller < 0)
            EXPECT_EQ(button.CaptionFont(), button.FallbackFont()) << c.width;
        else
            EXPECT_EQ(button.CaptionFont()->Spec().height, font.Spec().height - c.smaller) << c.width;
    }
}

TEST(ButtonFonts, SmallerFontShrinksBothKindsOfHeight)
{
    // The sign of the height is kept and its size reduced, so -13 becomes -12. The smallest result
    // is 1; reaching 0, as with 13 - 13 or -2 + 2, gives no font.
    EXPECT_EQ(SmallerFont(ui::FontSpec{"V", 13}, 1)->height, 12);
    EXPECT_EQ(SmallerFont(ui::FontSpec{"V", -13}, 1)->height, -12);
    EXPECT_EQ(SmallerFont(ui::FontSpec{"V", 13}, 12)->height, 1);
    EXPECT_FALSE(SmallerFont(ui::FontSpec{"V", 13}, 13));
    EXPECT_FALSE(SmallerFont(ui::FontSpec{"V", -2}, 2));
}

} // namespace
