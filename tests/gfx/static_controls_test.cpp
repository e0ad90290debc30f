/*
 * Checks the label and the image static by creating them on a recording parent window, grabbing
 * what they draw and comparing its pixels or the chosen font. Clicks are checked through the
 * messages the parent records, and pictures come from a global image set that the test installs
 * and removes.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QTest>

#include "control_fixture.h"
#include "gfx/main_images.h"
#include "gfx/static_label.h"
#include "gfx_fixture.h"

namespace {

using namespace gfxtest;

constexpr uint32_t kClicked = ui::AppMessage(3);

class StaticsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests expect kFelt wherever a control leaves its background alone, so this colour
        // has to match it.
        parent.setStyleSheet("background: rgb(0, 80, 0)");
        parent.setAutoFillBackground(true);
        parent.show();
    }
    RecordingWindow parent;
    ui::Font font{ui::FontSpec{"VERDANA", 16, 0, 700}};
};

int Count(const ui::Bitmap& shot, ui::ColorRef color)
{
    int n = 0;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x)
            n += shot.Pixel(x, y) == color;
    return n;
}

TEST_F(StaticsTest, LabelShrinksItsFontOnlyWhenTheTextDoesNotFit)
{
    const char* text = "Table 12";
    // Both rectangles derive from the measured width, so the test does not depend on the size the
    // installed font gives the text.
    const int natural = QFontMetrics(font.QtFont()).horizontalAdvance(text);
    const int lineHeight = QFontMetrics(font.QtFont()).height();
    CStaticLabel fits, tight;
    for (CStaticLabel* label : {&fits, &tight}) {
        label->SetFont(&font);
        label->SetShrinkToFit(true);
        label->SetTextColor(kRed);
    }
    fits.CreateLabel(&parent, text, ui::Rect::FromXywh(0, 0, natural + 10, lineHeight + 2), 0, true, false, 0);
    tight.CreateLabel(&parent, text, ui::Rect::FromXywh(0, 40, natural / 2, lineHeight), 0, true, false, 0);
    fits.Grab();
    tight.Grab();
    // Pointers are compared: a label whose text fits uses the given font object itself, a shrunken
    // one uses another.
    EXPECT_EQ(fits.CurrentFont(), &font);
    ASSERT_NE(tight.CurrentFont(), &font);
    EXPECT_LT(tight.CurrentFont()->Spec().height, font.Spec().height);
    EXPECT_LE(QFontMetrics(tight.CurrentFont()->QtFont()).horizontalAdvance(text), natural / 2);

    // A new text fits again from the given font.
    tight.SetLabelText("T");
    tight.Grab();
    EXPECT_EQ(tight.CurrentFont(), &font);
}

TEST_F(StaticsTest, LabelDrawsTransparentlyWithItsShadowBelowRight)
{
    CStaticLabel label;
    label.SetFont(&font);
    label.SetTextColor(kRed);
    label.CreateLabel(&parent, "|", ui::Rect{10, 10, 60, 40}, 1, true, true, kBlue);
    const ui::Bitmap shot = label.Grab();
    EXPECT_GT(Count(shot, kRed), 0);
    EXPECT_GT(Count(shot, kBlue), 0);
    EXPECT_EQ(shot.Pixel(0, 0), kFelt);
    // The shadow shows one pixel right of and below each stroke's lower right end.
    for (int y = shot.Height() - 1; y > 0; --y) {
        // Scanning from the bottom right, the first shadow pixel found ends its stroke, and the
        // text pixel that cast it lies one step up and left. Both loops stop at 1 so that this
        // neighbour is still inside the bitmap.
        for (int x = shot.Width() - 1; x > 0; --x) {
            if (shot.Pixel(x, y) != kBlue)
                continue;
            EXPECT_EQ(shot.Pixel(x - 1, y - 1), kRed);
            return;
        }
    }
    FAIL() << "no shadow";
}

TEST_F(StaticsTest, LabelWithoutFontDrawsNothingAndClicksReachTheOwner)
{
    CStaticLabel label;
    label.SetTextColor(kRed);
    label.CreateLabel(&parent, "Join waiting list", ui::Rect{0, 0, 150, 20}, 0, true, false, 0);
    EXPECT_EQ(Count(label.Grab(), kRed), 0);
    label.SetNotify(&parent, kClicked, 11);
    label.SetCursorId(CStaticLabel::kCursorHand);
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(WaitForMessages(parent, 1));
    EXPECT_EQ(parent.messages[0], (Received{kClicked, 11, 0}));
}

TEST_F(StaticsTest, ImageStaticDrawsItsFrameOfTheMainImages)
{
    TestImages images;
    SetGfxMainImages(&images.set);
    CStaticBmp bmp(&parent);
    bmp.MoveTo(ui::Rect{0, 0, 20, 20});
    bmp.SetImage(kBlueFrame);
    bmp.Show();
    const ui::Bitmap shot = bmp.Grab();
    EXPECT_EQ(shot.Pixel(9, 9), kBlue);
    EXPECT_EQ(shot.Pixel(15, 15), kFelt);
    // The global set points at a local object, so it is cleared before that object is destroyed.
    SetGfxMainImages(nullptr);
}

} // namespace
