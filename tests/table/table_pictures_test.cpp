/*
 * Draws bets, pots, labels and avatars through CTablePictures and reads the results back from the
 * sprites, the labels or the display's pixels. The fixture lays a canvas over a blank felt of one
 * colour and builds the pictures on it from the skin's images, a set of seats and a chip factory,
 * so whatever differs from the felt was drawn. Amounts and options set by one call stay for the
 * next calls of the same test, and the total is brought up to date only when it is asked for. Each
 * test starts from a new fixture.
 */
#include "table/table_pictures.h"

#include <gtest/gtest.h>

#include "skin_images.h"
#include "table/model/bet_rules.h"
#include "table/model/seat_layouts.h"

namespace {

// Covered takes this colour for bare felt, so a picture's pixel of exactly this colour would go
// unnoticed.
constexpr ui::ColorRef kFelt = ui::Rgb(0, 90, 30);

PotLayout TestPots()
{
    // The main pot gets six points, from x 300 to 450, and each side pot four: 250 to 340 for the
    // first and 400 to 490 for the second. The pot test relies on these counts of six and four.
    PotLayout layout{};
    for (int k = 0; k < 6; ++k)
        layout.mainPot[size_t(k)] = {300 + 30 * k, 150, 0};
    for (int p = 0; p < 2; ++p)
        for (int k = 0; k < 4; ++k)
            layout.sidePots[size_t(p)][size_t(k)] = {250 + 30 * k + 150 * p, 220, 0};
    layout.totalLabel = ui::Rect{330, 120, 460, 140};
    return layout;
}

class TablePicturesTest : public testing::Test {
protected:
    TablePicturesTest()
    {
        felt.CreateBlank(791, 580, kFelt);
        canvas = std::make_unique<GfxCanvas>(felt, &images);
        // The order matters: the canvas needs the sized felt, and the pictures need the canvas.
        // The lambda reads nextRandom when it is called, so a test can change the number after the
        // pictures are built.
        owned = std::make_unique<CTablePictures>(*canvas, seats, chips, [this] { return nextRandom; });
        owned->Build(TestPots(), nullptr);
    }

    CTablePictures& Pictures() { return *owned; }

    // Whether the display shows anything but felt inside the rectangle.
    bool Covered(const ui::Rect& r)
    {
        // The pixels are read from the display, so the canvas is updated first to bring the latest
        // drawing there.
        canvas->Update(true, false);
        // The right and bottom edges are left out: a rectangle 29 wide is read from left to left +
        // 28.
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (canvas->Display().Pixel(x, y) != kFelt)
                    return true;
        return false;
    }

    SkinImages skin;
    GfxImageSet& images = skin.set;
    // Every test asserts this first, so that missing skin images stop it there and not at some
    // later null bitmap.
    const bool& loaded = skin.loaded;
    CQZBitmap felt;
    std::unique_ptr<GfxCanvas> canvas;
    CHoldemTable seats{1};
    CChipFactory chips{&images};
    int32_t nextRandom = 11;
    // Declared last so that it is destroyed first, while the canvas, seats and chips it was given
    // still exist.
    std::unique_ptr<CTablePictures> owned;
};

TEST_F(TablePicturesTest, ABetShowsItsStacksAtTheSeatsStackPointsAndItsLabelAbove)
{
    ASSERT_TRUE(loaded);
    const ZevozOeat& seat = *seats.Seat(4);
    ASSERT_EQ(seat.place, 4);
    // Amounts are in hundredths: 300 reads "$3". It fills the first three stack points, and the
    // fourth sprite keeps its place without a bitmap.
    Pictures().DrawSeatBet(4, 300, 100);
    for (int k = 0; k < 4; ++k) {
        const GfxLayerStack& sprite = *Pictures().BetStack(4, k);
        EXPECT_EQ(sprite.Position().x, seat.geometry.stacks[k].x);
        EXPECT_EQ(sprite.Position().y, seat.geometry.stacks[k].y);
        EXPECT_EQ(sprite.LayerBitmap(0) != nullptr, k < 3) << k;
    }
    // The front stack's chip reaches the display where the stack point puts it.
    const seats::StackPoint front = seat.geometry.stacks[0];
    const CQZBitmap& chip = *Pictures().BetStack(4, 0)->LayerBitmap(0);
    ASSERT_TRUE(Covered(ui::Rect{front.x, front.y, front.x + 29, front.y + 40}));
    EXPECT_EQ(canvas->Display().Pixel(front.x + 14, front.y + 30), chip.Pixel(14, 30));
    // Were this chip pixel transparent, the comparison above would say nothing about where the
    // chip was drawn.
    EXPECT_NE(chip.Pixel(14, 30), chip.TransparentColor());
    const GfxLabel& label = *Pictures().BetLabel(4);
    EXPECT_TRUE(label.IsVisible());
    EXPECT_EQ(ToStd(label.Text()), "$3");
    // Place 4: 15 pixels above the top of the three stacks shown.
    const seats::Box shown = bets::StacksBox(seat.geometry.stacks, 3);
    // The label is 20 pixels high, so it reaches 5 pixels down over the top of the stacks and
    // starts at their left edge.
    EXPECT_EQ(label.Rect().top, shown.top - 15);
    EXPECT_EQ(label.Rect().bottom, shown.top + 5);
    EXPECT_EQ(label.Rect().left, shown.left);

    // A bet of zero takes the drawn one away: the label hides and the felt shows again at the
    // front stack.
    Pictures().DrawSeatBet(4, 0, 100);
    EXPECT_FALSE(label.IsVisible());
    EXPECT_FALSE(Covered(ui::Rect{seat.geometry.stacks[0].x, seat.geometry.stacks[0].y, seat.geometry.stacks[0].x + 29,
                                  seat.geometry.stacks[0].y + 40}));
}

TEST_F(TablePicturesTest, PlaceOneKeepsItsLabelRows)
{
    ASSERT_TRUE(loaded);
    // The amount is close to the int32 limit of 2,147,483,647, and the label still sits on its
    // rows.
    Pictures().DrawSeatBet(1, 2000000000, 100);
    const GfxLabel& label = *Pictures().BetLabel(1);
    EXPECT_TRUE(label.IsVisible());
    EXPECT_EQ(label.Rect().top, 187);
    EXPECT_EQ(label.Rect().bottom, 207);
}

TEST_F(TablePicturesTest, InAGroupTheBetLabelAppearsWithItsStep)
{
    ASSERT_TRUE(loaded);
    chips::Stack quarter;
    quarter.chips[0] = 25;
    quarter.count = 1;
    // Only the third stack point holds a stack: the label goes beside it alone (place 5: right).
    CQZBitmap* stacks[4] = {nullptr, nullptr, chips.GetStackBitmap(quarter), nullptr};
    // Given a group, the call adds one event and leaves the label hidden; the label is shown when
    // the group steps.
    EventGroup group(canvas.get());
    Pictures().AnimateBetAmount(5, 25, stacks, &group);
    const GfxLabel& label = *Pictures().BetLabel(5);
    EXPECT_EQ(group.Count(), 1);
    EXPECT_FALSE(label.IsVisible());
    group.Step();
    EXPECT_TRUE(label.IsVisible());
    EXPECT_EQ(ToStd(label.Text()), "$0.25");
    const seats::StackPoint third = seats.Seat(5)->geometry.stacks[2];
    EXPECT_EQ(label.Rect().left, third.x + bets::kStackWidth);
}

TEST_F(TablePicturesTest, TheTotalPotLabelShowsOnlyAnAmount)
{
    ASSERT_TRUE(loaded);
    GfxLabel& total = *Pictures().TotalLabel();
    Pictures().UpdateTotalPot();
    EXPECT_FALSE(total.IsVisible());
    // The total adds the seats' bets and the pots' shares: 150 + 1000 = 1150, shown as "$11.50".
    Pictures().DrawSeatBet(0, 150, 100);
    Pictures().SetPotShare(2, 1000);
    Pictures().UpdateTotalPot();
    EXPECT_TRUE(total.IsVisible());
    EXPECT_EQ(ToStd(total.Text()), "$11.50");
    // Amounts below nothing count as nothing.
    Pictures().DrawSeatBet(3, -500, 100);
    // Added as they stand, these two would bring the total to 1150 - 500 - 2,000,000,000, far
    // below zero, and not leave it at 1150.
    Pictures().SetPotShare(4, -2000000000);
    Pictures().UpdateTotalPot();
    EXPECT_EQ(ToStd(total.Text()), "$11.50");
    // The second option hides the total even though there is still an amount to show.
    Pictures().SetOptions(TablePictureOptions{false, true, "$"});
    Pictures().UpdateTotalPot();
    EXPECT_FALSE(total.IsVisible());
    Pictures().SetOptions(TablePictureOptions{});
    // The reset also clears the bet drawn at seat 0, both label and stack, without a bet of zero
    // being drawn there.
    Pictures().ResetTablePictures();
    EXPECT_FALSE(total.IsVisible());
    EXPECT_FALSE(Pictures().BetLabel(0)->IsVisible());
    EXPECT_EQ(Pictures().BetStack(0, 0)->LayerBitmap(0), nullptr);
}

TEST_F(TablePicturesTest, PotsShowAsManyStacksAsTheyHaveSprites)
{
    ASSERT_TRUE(loaded);
    // Eleven different chips: six stacks once merged.
    EXPECT_EQ(Pictures().CountPotStacks(663181), 6);
    // The same amount goes to a pot with six sprites and to one with four. The second shows only
    // its first four stacks, and asking it for a fifth sprite gives null.
    Pictures().DrawPotChips(0, 663181);
    Pictures().DrawPotChips(1, 663181);
    for (int k = 0; k < 6; ++k)
        EXPECT_NE(Pictures().PotStack(0, k)->LayerBitmap(0), nullptr) << k;
    for (int k = 0; k < 4; ++k)
        EXPECT_NE(Pictures().PotStack(1, k)->LayerBitmap(0), nullptr) << k;
    EXPECT_EQ(Pictures().PotStack(1, 4), nullptr);
    // The layout has pots 0 to 2 only, so these two calls just have to return. The negative amount
    // after them empties pot 0.
    Pictures().DrawPotChips(3, 663181);
    Pictures().DrawPotChips(-1, 663181);
    Pictures().DrawPotChips(0, -5);
    EXPECT_EQ(Pictures().PotStack(0, 0)->LayerBitmap(0), nullptr);
    EXPECT_EQ(Pictures().CountPotStacks(0), 0);
}

TEST_F(TablePicturesTest, AvatarsByOccupantNumber)
{
    ASSERT_TRUE(loaded);
    // Occupant 17 has the avatar of his own number, whatever the random one is. Occupants 500 and
    // -1 get the random number, while 903 gets 292, which is neither his number nor the random 3.
    const struct {
        int32_t occupant;
        int32_t random;
        int32_t avatar;
    } cases[] = {{903, 3, 292}, {500, 3, 3}, {-1, 14, 14}, {17, 0, 17}};
    for (const auto& c : cases) {
        nextRandom = c.random;
        Pictures().SetSeatAvatar(2, c.occupant);
        EXPECT_EQ(seats.Seat(2)->seatPicture->LayerImage(0), MakeImageId(bets::kAvatarSheet, c.avatar)) << c.occupant;
        EXPECT_TRUE(seats.Seat(2)->seatPicture->IsVisible());
    }
    // The third argument hides the picture for this call.
    Pictures().SetSeatAvatar(2, 17, true);
    EXPECT_FALSE(seats.Seat(2)->seatPicture->IsVisible());
    // With the first option set, the same call that showed the picture in the loop leaves it
    // hidden.
    Pictures().SetOptions(TablePictureOptions{true, false, "$"});
    Pictures().SetSeatAvatar(2, 17);
    EXPECT_FALSE(seats.Seat(2)->seatPicture->IsVisible());
}

TEST_F(TablePicturesTest, SeatsThatDoNotExistDrawNothing)
{
    ASSERT_TRUE(loaded);
    // One number below the range, one above it and one so large that using it as an index would
    // reach far outside the tables. Each is also tried as a pot number.
    for (int32_t seat : {-1, 9, 1 << 30}) {
        Pictures().DrawSeatBet(seat, 100, 100);
        CQZBitmap* one[1] = {nullptr};
        Pictures().AnimateBetAmount(seat, 100, one);
        Pictures().SetSeatAvatar(seat, 3);
        Pictures().SetPotShare(seat, 100);
        EventGroup group(canvas.get());
        Pictures().AnimatePotChips(seat, 100, &group);
        EXPECT_EQ(group.Count(), 0);
        EXPECT_EQ(Pictures().BetStack(seat, 0), nullptr);
        EXPECT_EQ(Pictures().BetLabel(seat), nullptr);
    }
    // Had any of the amounts of 100 been kept for these seats or pots, the total would now be
    // above zero and its label would show.
    Pictures().UpdateTotalPot();
    EXPECT_FALSE(Pictures().TotalLabel()->IsVisible());
}

} // namespace
