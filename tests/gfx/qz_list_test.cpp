/*
 * Tests the avatar list, which draws one frame of an image set for each item. Items refer to
 * frames by their place in the loaded id list, and the test looks up each cell with ItemRect and
 * checks the colour painted there.
 */
#include "gfx/qz_list.h"

#include <gtest/gtest.h>

#include "control_fixture.h"
#include "gfx_fixture.h"

namespace {

using namespace gfxtest;

TEST(AvatarList, DrawsEachItemsFrameAtItsCellOnce)
{
    TestImages images;
    RecordingWindow parent;
    CQZListCtrl list(&parent, &images.set);
    list.MoveTo(ui::Rect{0, 0, 200, 120});
    parent.show();

    const GfxImageId ids[] = {kRedFrame, kBlueFrame, kGreenFrame};
    list.LoadImages(ids, 3, CQZListCtrl::kNormal);
    const GfxImageId again[] = {kSpotFrame};
    list.LoadImages(again, 1, CQZListCtrl::kNormal); // once only
    EXPECT_EQ(list.ImageIds(), (std::vector<GfxImageId>{kRedFrame, kBlueFrame, kGreenFrame}));
    EXPECT_EQ(list.IconSize(), (ui::Size{10, 10}));

    // The last argument is an index into ids, not the item's own number: 2 picks kGreenFrame for
    // item 0.
    list.InsertItem(0, "", 0, 2);
    list.InsertItem(1, "Your Avatar", 1, 1);
    list.InsertItem(2, "", 2, 7); // no such image: nothing drawn
    const ui::Bitmap shot = list.Grab();
    ui::Rect cell;
    ASSERT_TRUE(list.ItemRect(0, ui::ListPart::Bounds, cell));
    EXPECT_EQ(shot.Pixel(cell.left + 5, cell.top + 5), kGreen);
    ASSERT_TRUE(list.ItemRect(1, ui::ListPart::Bounds, cell));
    EXPECT_EQ(shot.Pixel(cell.left + 5, cell.top + 5), kBlue);
    ASSERT_TRUE(list.ItemRect(2, ui::ListPart::Bounds, cell));
    EXPECT_EQ(shot.Pixel(cell.left + 5, cell.top + 5), ui::Rgb(255, 255, 255));

    ui::Rect label;
    ASSERT_TRUE(list.ItemRect(1, ui::ListPart::Label, label));
    // Counts black pixels across the full width of the list at the label's height, which shows
    // that the caption was drawn without depending on its font.
    int dark = 0;
    for (int y = label.top; y < label.bottom; ++y)
        for (int x = 0; x < 200; ++x)
            dark += shot.Pixel(x, y) == ui::Rgb(0, 0, 0);
    EXPECT_GT(dark, 0);
}

} // namespace
