/*
 * Drives the canvas frame by frame and reads pixels back to check what is drawn, restored and
 * copied. Layer stacks, labels and move events queue their changes; Update draws them into the
 * scene and the display, and Present brings the result to a bitmap that stands for the window. A
 * change therefore shows in the window only after both steps, in that order. The tests share one
 * fixture whose canvas some of them replace, and stacks and labels taken from the old canvas must
 * not be used after that.
 */
#include "gfx/canvas.h"

#include <gtest/gtest.h>

#include "gfx/event_kinds.h"
#include "gfx_fixture.h"

namespace {

using namespace gfxtest;

// A canvas over a plain felt, a "window" bitmap that Present copies into, and one frame step.
class CanvasTest : public testing::Test {
protected:
    static CQZBitmap Felt(int w, int h)
    {
        CQZBitmap felt;
        felt.CreateBlank(w, h, kFelt);
        return felt;
    }
    // Declared before the canvas, which is given a pointer to the set: members are built in this
    // order and destroyed in reverse, so the images outlive it.
    TestImages images;
    ui::Font font{ui::FontSpec{"VERDANA", 13, 0, 600}};
    std::unique_ptr<GfxCanvas> canvas = std::make_unique<GfxCanvas>(Felt(200, 100), &images.set);
    ui::Bitmap window{200, 100, ui::Rgb(1, 1, 1)};

    // One full step: Update must come first, since Present only hands on what Update has drawn.
    void Frame()
    {
        canvas->Update(true, true);
        ui::Dc dc(window);
        canvas->Present(dc);
    }
    // First x (from the right) in a row band where the window shows the colour.
    int RightmostOf(ui::ColorRef color, int top, int bottom) const
    {
        // Walks the columns from the right edge, with bottom exclusive, and gives -1 when the
        // colour is nowhere in the band. The match is exact, so blended pixels at the edge of a
        // letter don't count.
        for (int x = window.Width() - 1; x >= 0; --x)
            for (int y = top; y < bottom; ++y)
                if (window.Pixel(x, y) == color)
                    return x;
        return -1;
    }
};

TEST_F(CanvasTest, LowerGroupsAreDrawnOnTopWhateverTheQueueOrder)
{
    // Both rounds expect the same picture, so the order of the SetLayerImage calls must not
    // matter, only the group number.
    for (bool topFirst : {true, false}) {
        SCOPED_TRACE(topFirst);
        canvas = std::make_unique<GfxCanvas>(Felt(200, 100), &images.set);
        GfxLayerStack* top = canvas->AllocLayerStack(10, 10, 0, false);
        GfxLayerStack* low = canvas->AllocLayerStack(15, 15, 5, false);
        if (topFirst)
            top->SetLayerImage(&images.set, kRedFrame, 0, 0, 0);
        low->SetLayerImage(&images.set, kBlueFrame, 0, 0, 0);
        if (!topFirst)
            top->SetLayerImage(&images.set, kRedFrame, 0, 0, 0);
        Frame();
        // The images are 10 x 10: red covers 10 to 19 and blue 15 to 24 both ways. They overlap at
        // (17, 17), where group 0 wins over group 5, while (22, 22) lies in blue alone.
        EXPECT_EQ(window.Pixel(17, 17), kRed);
        EXPECT_EQ(window.Pixel(22, 22), kBlue);
        EXPECT_EQ(window.Pixel(11, 10), kRed);
        EXPECT_EQ(window.Pixel(10, 10), kFelt); // the sheet's key colour shows the felt
        EXPECT_EQ(canvas->Display().Pixel(17, 17), kRed);
    }
}

TEST_F(CanvasTest, AnIdleFrameCopiesNothingAndRepeatedAssignmentsQueueNothing)
{
    GfxLayerStack* s = canvas->AllocLayerStack(10, 10, 3, false);
    s->SetLayerImage(&images.set, kRedFrame, 0, 0, 0);
    Frame();
    Frame();
    s->SetLayerImage(&images.set, kRedFrame, 0, 0, 0); // the same id: nothing to do
    EXPECT_FALSE(s->IsQueued());
    EXPECT_TRUE(canvas->IsIdle());
    // The canvas doesn't know of this fill, so the green survives only where the next frame copies
    // nothing. It has to come after the frames that deal with the first assignment.
    ui::Dc(window).FillRect(window.SizeRect(), kGreen); // anything copied would show
    Frame();
    EXPECT_EQ(window.Pixel(15, 15), kGreen);
    EXPECT_EQ(window.Pixel(100, 50), kGreen);
}

TEST_F(CanvasTest, AMovingImageLeavesNoTrail)
{
    ui::Dc painted(window);
    // The loop below reads pixels far from the sprite, so the whole window needs the felt before
    // the first frame.
    canvas->Paint(painted); // the window's first paint
    // The way from x 0 to 120 in 4 steps is 30 pixels a frame, and the first frame already shows
    // the first step. The image is 10 wide, so its right edge is at 30 + 9 = 39, then 69, 99 and
    // 129; after that the sprite is gone and the search gives -1.
    canvas->Events().Add(new MoveEvent(canvas.get(), nullptr, kBlueFrame, 0, 40, 120, 40, 4));
    std::vector<int> lefts;
    for (int frame = 0; frame < 6; ++frame) {
        Frame();
        lefts.push_back(RightmostOf(kBlue, 40, 50));
        // Only the sprite's current place may be blue: everything left of it is felt again.
        const int x = lefts.back();
        // Skips the ten columns the sprite covers now. Once it is gone x is -1 and the entire row
        // must be felt.
        for (int px = 0; px < 200; px += 3) {
            if (x >= 0 && px > x - 10 && px <= x)
                continue;
            EXPECT_EQ(window.Pixel(px, 45), kFelt) << "frame " << frame << " x " << px;
        }
    }
    EXPECT_EQ(lefts, (std::vector<int>{39, 69, 99, 129, -1, -1}));
    EXPECT_EQ(canvas->Events().Count(), 0);
}

TEST_F(CanvasTest, LabelsAlignMeasureAndRestoreTheirOldArea)
{
    GfxLabel* label = canvas->Label(0);
    canvas->SetLabelsInUse(1);
    label->Setup(ui::Rect{20, 20, 150, 40}, &font, "99", true);
    label->SetColor(ui::Rgb(255, 255, 255));
    // The drawn area stays empty until a frame has drawn the text, since Setup only queues it.
    EXPECT_EQ(label->DrawnRect(), ui::Rect{});
    Frame();
    const int right = RightmostOf(ui::Rgb(255, 255, 255), 20, 40);
    // The text is set against the right edge by default. That edge, 150, is exclusive, so the last
    // full white pixel falls between 147 and 149.
    EXPECT_LT(right, 150);
    EXPECT_GE(right, 147);
    EXPECT_EQ(label->DrawnRect().right, 150);

    label->SetText("99"); // the same text: nothing queued
    EXPECT_FALSE(label->IsQueued());
    label->SetText("WWWWWWWW 1");
    Frame();
    const ui::Rect wide = label->DrawnRect();
    // The right edge stays fixed, so a longer text grows to the left, past the start of the short
    // one.
    EXPECT_LT(wide.left, 100);
    label->SetText("1");
    Frame();
    EXPECT_GT(label->DrawnRect().left, wide.left + 50);
    // The strip from the old left edge to the new one was covered by the long text alone. It must
    // be felt again, which needs the old area to be restored and not just the new one.
    for (int x = wide.left; x < label->DrawnRect().left; ++x) {
        for (int y = wide.top; y < wide.bottom; ++y)
            ASSERT_EQ(window.Pixel(x, y), kFelt) << x << "," << y;
    }
    // Set up again, hidden: the text it showed is wiped.
    label->Setup(ui::Rect{20, 60, 150, 80}, &font, "2", false);
    Frame();
    EXPECT_EQ(RightmostOf(ui::Rgb(255, 255, 255), 0, 100), -1);
}

TEST_F(CanvasTest, EveryStackAndLabelQueuedInOneFrameReachesTheWindow)
{
    // The size fits the grid below: 100 dots at steps of 7 and 10 labels at steps of 70 both fill
    // 700 pixels. The window is made anew to match the larger canvas.
    CQZBitmap felt = Felt(700, 300);
    canvas = std::make_unique<GfxCanvas>(felt, &images.set);
    window.Create(700, 300, ui::Rgb(1, 1, 1));
    CQZBitmap dot;
    dot.CreateBlank(4, 4, kRed);
    dot.SetTransparent(false);
    for (int g = 0; g < GfxCanvas::kGroups; ++g) {
        for (int i = 0; i < GfxCanvas::kStacksPerGroup; ++i) {
            // One running number for all stacks: stack 5 of group 2 is 205 and goes to x 35, y 14.
            // Dots of 4 pixels at steps of 7 never touch, so one dot can't hide that another is
            // missing.
            const int n = g * 100 + i;
            GfxLayerStack* s = canvas->AllocLayerStack((n % 100) * 7, (n / 100) * 7, g, false);
            ASSERT_NE(s, nullptr);
            s->SetLayerBitmap(&dot, 0, 0, 0);
        }
        EXPECT_EQ(canvas->AllocLayerStack(0, 0, g, false), nullptr); // a group gives out 100
    }
    EXPECT_EQ(canvas->AllocLayerStack(0, 0, 14, false), nullptr);
    canvas->SetLabelsInUse(GfxCanvas::kLabels);
    for (int i = 0; i < GfxCanvas::kLabels; ++i) {
        GfxLabel* label = canvas->Label(i);
        // The labels begin at y 110, below the rows of dots, ten to a row: label 23 goes to x 210,
        // y 146. No colour is set, so the check below counts on white as a label's starting
        // colour.
        label->Setup(ui::Rect::FromXywh((i % 10) * 70, 110 + (i / 10) * 18, 60, 16), &font, "88", true);
        label->SetAlignment(GfxLabel::kLeft, GfxLabel::kTop);
    }
    Frame();
    // All the stacks were queued before the single frame above, so a queue too short for them
    // would leave a dot undrawn here.
    for (int n = 0; n < GfxCanvas::kStacks; ++n) {
        ASSERT_EQ(window.Pixel((n % 100) * 7 + 1, (n / 100) * 7 + 1), kRed) << n;
    }
    for (int i = 0; i < GfxCanvas::kLabels; ++i) {
        const ui::Rect r = canvas->Label(i)->DrawnRect();
        bool text = false;
        // One white pixel inside the drawn area is enough, and both loops stop at the first.
        for (int x = r.left; x < r.right && !text; ++x)
            for (int y = r.top; y < r.bottom && !text; ++y)
                text = window.Pixel(x, y) == ui::Rgb(255, 255, 255);
        EXPECT_TRUE(text) << i;
    }
}

TEST_F(CanvasTest, ALayerThatChangesKindOrSizeLeavesNothingBehind)
{
    CQZBitmap big;
    big.CreateBlank(40, 40, kBlue);
    big.SetTransparent(false);
    GfxLayerStack* s = canvas->AllocLayerStack(10, 10, 2, false);
    // The bitmap covers 10 to 49 both ways and the image that follows only 10 to 19. The pixel at
    // (45, 45) turns to felt only if the area of the old content is restored, not the area of the
    // new.
    s->SetLayerBitmap(&big, 0, 0, 0);
    Frame();
    EXPECT_EQ(window.Pixel(45, 45), kBlue);
    s->SetLayerImage(&images.set, kGreenFrame, 0, 0, 0); // a 10 x 10 image in the bitmap's place
    Frame();
    EXPECT_EQ(window.Pixel(15, 15), kGreen);
    EXPECT_EQ(window.Pixel(45, 45), kFelt);
}

TEST_F(CanvasTest, EveryLayerMeetingARestoredAreaIsRedrawnThere)
{
    CQZBitmap plate;
    plate.CreateBlank(40, 40, kGreen);
    plate.SetTransparent(false);
    GfxLayerStack* seat = canvas->AllocLayerStack(10, 10, 5, false);
    // Within a stack the lower layer number lies on top, as with groups: the red image in layer 0
    // covers a corner of the plate in layer 13.
    seat->SetLayerBitmap(&plate, 13, 0, 0); // large, lowest layer
    seat->SetLayerImage(&images.set, kRedFrame, 0, 0, 0); // small, top layer
    GfxLayerStack* chip = canvas->AllocLayerStack(15, 15, 0, false);
    chip->SetLayerImage(&images.set, kBlueFrame, 0, 0, 0);
    Frame();
    EXPECT_EQ(window.Pixel(22, 22), kBlue);
    chip->Clear(); // restores (15,15)-(25,25), which meets both of the seat's layers
    Frame();
    // The point (17, 17) lies in both the red image and the plate, so red must be drawn last. The
    // point (22, 22) is outside the red image, which ends at 19, and shows the plate.
    EXPECT_EQ(window.Pixel(17, 17), kRed);
    EXPECT_EQ(window.Pixel(22, 22), kGreen);
}

// Frames copy only what changed from the scene to the display: after every frame the display
// must be the scene, but where a sprite floats.
TEST_F(CanvasTest, TheDisplayIsTheSceneButWhereASpriteFloats)
{
    GfxLayerStack* stack = canvas->AllocLayerStack(10, 10, 3, false);
    stack->SetLayerImage(&images.set, kRedFrame, 0, 0, 0);
    GfxLabel* label = canvas->Label(0);
    canvas->SetLabelsInUse(1);
    label->Setup(ui::Rect{60, 5, 190, 30}, &font, "Ann", true);
    label->SetColor(ui::Rgb(255, 255, 255));
    canvas->Events().Add(new MoveEvent(canvas.get(), nullptr, kBlueFrame, 0, 40, 120, 40, 4));
    // Counts the pixels where display and scene differ, leaving out blue ones, because the moving
    // sprite is drawn on the display and not in the scene.
    const auto strayPixels = [&] {
        int stray = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) {
                const ui::ColorRef shown = canvas->Display().Pixel(x, y);
                if (shown != canvas->Scene().Pixel(x, y) && shown != kBlue)
                    ++stray;
            }
        return stray;
    };
    for (int frame = 0; frame < 6; ++frame) {
        // Redraw is asked for both before and after the move and the change of visibility, so one
        // frame has to cope with the old place and the new. The stack is hidden in frame 3 alone,
        // and the text changes its width every frame.
        stack->Redraw();
        stack->SetLayerPosition(0, ui::Point{10 + 9 * frame, 10 + 5 * (frame % 2)});
        stack->SetVisible(frame != 3);
        stack->Redraw();
        label->SetText(frame % 2 ? "Ann" : "Bob 1,250");
        Frame();
        EXPECT_EQ(strayPixels(), 0) << "frame " << frame;
    }
    // The sprite has landed: nothing floats any more.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(canvas->Display().Pixel(x, y), canvas->Scene().Pixel(x, y)) << x << "," << y;
}

TEST_F(CanvasTest, PaintCopiesTheDisplay)
{
    GfxLayerStack* s = canvas->AllocLayerStack(0, 0, 0, true);
    s->SetLayerImage(&images.set, kBlueFrame, 0, 10, 10);
    // Present is not called in this test: Paint takes its pixels from the display that Update has
    // filled.
    canvas->Update(true, true);
    ui::Bitmap painted(200, 100);
    ui::Dc dc(painted);
    // Right and bottom are exclusive, so (4, 4) is copied while (6, 6) keeps the 0 the bitmap
    // started with. Without an area the entire display is copied.
    const ui::Rect area{0, 0, 5, 5};
    canvas->Paint(dc, &area);
    EXPECT_EQ(painted.Pixel(4, 4), kBlue);
    EXPECT_EQ(painted.Pixel(6, 6), 0u);
    canvas->Paint(dc);
    EXPECT_EQ(painted.Pixel(6, 6), kBlue);
    EXPECT_EQ(painted.Pixel(100, 50), kFelt);
}

} // namespace
