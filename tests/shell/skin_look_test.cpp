// Shell windows on the generated skin: backgrounds from its pictures, links in its colours.
#include <gtest/gtest.h>

#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

#include "gfx/sheet_table.h"
#include "gfx/skin_style.h"
#include "gfx/skin_colors.h"
#include "platform/sys/folders.h"
#include "platform/ui/progress_bar.h"
#include "shell/cashier/cashier_token.h"
#include "shell/skin_look.h"
#include "shell/web/progress_splash.h"

namespace {

// The program folder and the skin's colours are process-wide, so both are put back afterwards;
// otherwise the red link colour set below would reach later tests.
class SkinLook : public ::testing::Test {
protected:
    void SetUp() override { platform::SetProgramFolder(FP_SKIN_DIR); }
    void TearDown() override
    {
        SkinColors::ResetDefaults();
        platform::SetProgramFolder("");
    }
};

TEST_F(SkinLook, FramesAreCutByTheSheetTable)
{
    const QImage page = SkinFrame(kSheetBackgrounds, 5);
    const GfxFrameRect& f = g_gfxSheetTable[kSheetBackgrounds].frames[5];
    EXPECT_EQ(page.size(), QSize(f.width, f.height));
    // A frame number without a picture and a sheet number one past the last both give a null image
    // instead of reading outside the table.
    EXPECT_TRUE(SkinFrame(kSheetBackgrounds, 7).isNull());
    EXPECT_TRUE(SkinFrame(kGfxSheetCount, 0).isNull());
    platform::SetProgramFolder("/nonexistent");
    EXPECT_TRUE(SkinFrame(kSheetBackgrounds, 0).isNull());
    QWidget widget;
    // With no picture to be found the image is null, and the background call reports that by
    // returning false.
    EXPECT_FALSE(SetSkinBackground(&widget, SkinPicture("ImageFiles\\bg_LOGN-RGST.jpg")));
}

TEST_F(SkinLook, AWidgetShowsItsPictureAndLinksTheSkinsLinkColour)
{
    ASSERT_EQ(SkinColors::ApplyKey("DLG_Register_Link", "#FF0000"), 1);
    // Both pictures are brought to the same format so that their pixel values can be compared
    // directly.
    const QImage art = SkinPicture("ImageFiles\\bg_LOGN-RGST.jpg").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(art.isNull());
    QWidget widget;
    ASSERT_TRUE(SetSkinBackground(&widget, art));
    auto* link = new QPushButton(QStringLiteral("Click Here"), &widget);
    link->setGeometry(20, 260, 120, 22);
    StyleSkinLink(link, kSkinDlgRegisterLink);
    EXPECT_EQ(widget.size(), art.size());

    const QImage shot = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The points lie outside the link, which covers x 20 to 139 and y 260 to 281, so the bare art
    // must show there.
    for (const QPoint at : {QPoint(5, 5), QPoint(150, 40), QPoint(300, 340)}) {
        EXPECT_EQ(shot.pixel(at), art.pixel(at)) << at.x() << "," << at.y();
    }
    // Letters have soft edges, so clearly red pixels are counted within the link's rectangle and
    // no exact number is expected.
    int red = 0;
    for (int y = 260; y < 282; ++y)
        for (int x = 20; x < 140; ++x)
            red += qRed(shot.pixel(x, y)) > 200 && qGreen(shot.pixel(x, y)) < 60;
    EXPECT_GT(red, 20);
}

// Both progress windows run a gold bar in a wine groove, not the desktop's white and blue.
TEST_F(SkinLook, ProgressBarsRunGoldInAWineGroove)
{
    CProgressSplash splash(nullptr);
    CDevavizProgress cashier(nullptr);
    for (ui::ProgressBar* bar : {splash.Bar(), cashier.Bar()}) {
        bar->SetRange(0, 100);
        // Half full puts the sample at a quarter of the width inside the run and the one at three
        // quarters in the groove.
        bar->SetPos(50);
        const QImage shot = bar->Bar()->grab().toImage();
        const QColor run = shot.pixelColor(shot.width() / 4, shot.height() / 2);
        const QColor groove = shot.pixelColor(shot.width() * 3 / 4, shot.height() / 2);
        EXPECT_EQ(groove, QColor(0x2C, 0x04, 0x0B));
        // The run is held to bounds, not to one colour. White would fail on its blue part and a
        // plain blue on its red part.
        EXPECT_GT(run.red(), 170);
        EXPECT_GT(run.green(), 120);
        EXPECT_LT(run.blue(), 160);
    }
}

} // namespace
