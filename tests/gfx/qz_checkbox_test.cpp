/*
 * Tests the check box: which clicks toggle it, where its box is drawn and what its owner is told.
 * The fixture builds a set of main images in a temporary program folder and installs it for the
 * boxes to draw from. Clicks are real mouse events followed by a flush, so reports can be read
 * directly afterwards.
 */
#include "gfx/qz_checkbox.h"

#include <gtest/gtest.h>

#include <QTest>

#include "control_fixture.h"
#include "gfx/main_images.h"
#include "gfx_fixture.h"

namespace {

using namespace gfxtest;

constexpr uint32_t kToggled = ui::AppMessage(9);

// The main image set with the test sheet as sheet 8, where the boxes live.
class CheckboxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.WriteImage("ImageFiles/Test.bmp", TestSheetImage());
        GfxSheetRecord table[9] = {};
        // Rows 0 to 7 only fill the places before the test sheet, which has to be at index 8.
        for (auto& row : table)
            row = GfxSheetRecord{"ImageFiles\\Missing.bmp", nullptr, 0, "None"};
        table[8] = kTestTable[0];
        // The copy is a member declared before images, so it is destroyed after the set loaded
        // from it.
        std::copy(std::begin(table), std::end(table), m_table);
        std::string error;
        images.Load(error, "Generic", m_table, 9);
        SetGfxMainImages(&images);
        // The same green as kFelt, so a pixel where the parent shows through can be recognised.
        parent.setStyleSheet("background: rgb(0, 80, 0)");
        parent.setAutoFillBackground(true);
        parent.show();
    }
    // The main image pointer is global and must not outlast the fixture's set.
    void TearDown() override { SetGfxMainImages(nullptr); }

    void Click(CQZCheckbox& box, int x, int y)
    {
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(x, y));
        Flush();
    }

    ProgramFolder folder;
    GfxSheetRecord m_table[9];
    GfxImageSet images;
    RecordingWindow parent;
};

TEST_F(CheckboxTest, OnlyClicksInsideTheCircleAroundTheBoxToggle)
{
    // 20 pixels high: the box centre is (10, 10) and the limit 7.6 pixels.
    CQZCheckbox box;
    ASSERT_TRUE(box.Create(ui::Rect{10, 10, 160, 30}, &parent, &parent, kToggled, 5, false));
    box.SetText("Sit out next hand");
    box.Show(true);

    Click(box, 10 + 8, 10); // 8 pixels away
    Click(box, 80, 10); // the caption
    EXPECT_TRUE(parent.messages.empty());
    EXPECT_EQ(box.GetCheck(), 0);

    Click(box, 10 + 7, 10);
    EXPECT_EQ(box.GetCheck(), 1);
    Click(box, 10 - 5, 10 + 5); // 7.07 pixels
    EXPECT_EQ(box.GetCheck(), 0);
    // The last value is the new state, so the owner need not ask the box for it.
    EXPECT_EQ(parent.messages, (std::vector<Received>{{kToggled, 5, 1}, {kToggled, 5, 0}}));
}

TEST_F(CheckboxTest, TextOnTheLeftPutsTheBoxAtTheRightEdge)
{
    CQZCheckbox box;
    box.Create(ui::Rect{0, 0, 150, 20}, &parent, &parent, kToggled, 0, true);
    box.Show(true);
    // This would hit a box on the left; with the text there, the centre has moved to x = 150 - 10
    // = 140.
    Click(box, 10, 10);
    EXPECT_EQ(box.GetCheck(), 0);
    Click(box, 150 - 10, 10 + 3);
    EXPECT_EQ(box.GetCheck(), 1);
    // The box is drawn there: frame 1 (blue) checked.
    EXPECT_EQ(box.Grab().Pixel(150 - 20 + 5, 5), kBlue);
}

TEST_F(CheckboxTest, DrawsTheBoxOfItsStateTransparently)
{
    CQZCheckbox box;
    box.Create(ui::Rect{0, 0, 150, 10}, &parent, &parent, kToggled, 0, false);
    box.Show(true);
    ui::Bitmap shot = box.Grab();
    EXPECT_EQ(shot.Pixel(4, 4), kGreen); // frame 2's centre
    EXPECT_EQ(shot.Pixel(1, 1), kFelt); // its magenta edge lets the parent through
    box.SetCheck(1);
    EXPECT_EQ(box.Grab().Pixel(4, 4), kBlue);
}

TEST_F(CheckboxTest, WithoutOwnerOrMessageNothingToggles)
{
    CQZCheckbox box;
    box.Create(ui::Rect{0, 0, 100, 20}, &parent, nullptr, kToggled, 0, false);
    box.Show(true);
    // With no owner the click is ignored altogether: the state stays 0, not just the report
    // unsent.
    Click(box, 10, 10);
    EXPECT_EQ(box.GetCheck(), 0);
    // Create again moves the existing box and sets its owner.
    box.Create(ui::Rect{0, 30, 100, 50}, nullptr, &parent, kToggled, 0, false);
    EXPECT_EQ(box.geometry(), QRect(0, 30, 100, 20));
    Click(box, 10, 10);
    EXPECT_EQ(box.GetCheck(), 1);
}

} // namespace
