/*
 * Checks how an amount becomes chip stack pictures, using the skin's real chip images. An amount
 * is split into stacks, each stack is composed into one bitmap, and the factory keeps that bitmap
 * for the next request with the same chips. The tests compare pointers and the composition count
 * to see the reuse, and pixels to see how the chips overlap.
 */
#include "table/chip_factory.h"

#include <gtest/gtest.h>

#include <array>

#include "skin_images.h"

namespace {

class ChipFactoryTest : public testing::Test {
protected:
    SkinImages skin;
    GfxImageSet& images = skin.set;
    // Both references bind to members of skin, so skin has to be declared before them.
    const bool& loaded = skin.loaded;
};

TEST_F(ChipFactoryTest, OneKeyIsComposedOnce)
{
    ASSERT_TRUE(loaded);
    CChipFactory chips(&images);
    std::array<CQZBitmap*, 6> first = {}, second = {};
    EXPECT_FALSE(chips.SplitIntoChips(first, 2760, 6));
    // 2760 makes four stacks, one composition each; the two places left over stay null.
    EXPECT_EQ(chips.Compositions(), 4);
    EXPECT_FALSE(chips.SplitIntoChips(second, 2760, 6));
    EXPECT_EQ(first, second);
    EXPECT_EQ(chips.Compositions(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(first[size_t(i)], nullptr);
    EXPECT_EQ(first[4], nullptr);
    // [100, 100] again, asked for on its own.
    chips::Stack hundreds;
    hundreds.chips[0] = hundreds.chips[1] = 100;
    hundreds.count = 2;
    // The same pointer comes back, so a stack is found by its chips, whichever call asked for it.
    EXPECT_EQ(chips.GetStackBitmap(hundreds), first[1]);
}

TEST_F(ChipFactoryTest, FewerPlacesThanStacksCutAndSayInexact)
{
    ASSERT_TRUE(loaded);
    CChipFactory chips(&images);
    std::array<CQZBitmap*, 2> out = {};
    // True means the amount did not fit: four stacks for two places.
    EXPECT_TRUE(chips.SplitIntoChips(out, 2760, 6));
    EXPECT_NE(out[1], nullptr);
    // An amount of 0 is exact, and it clears the place the previous call filled.
    EXPECT_FALSE(chips.SplitIntoChips(out, 0, 6));
    EXPECT_EQ(out[0], nullptr);
    chips::Stack none;
    EXPECT_EQ(chips.GetStackBitmap(none), nullptr);
    chips::Stack odd;
    odd.chips[0] = 7;
    odd.count = 1;
    // No chip is worth 7, so there is nothing to draw.
    EXPECT_EQ(chips.GetStackBitmap(odd), nullptr);
    EXPECT_EQ(CChipFactory(nullptr).GetStackBitmap(odd), nullptr);
}

TEST_F(ChipFactoryTest, EachChipLiesFourPixelsAboveTheOneBelow)
{
    ASSERT_TRUE(loaded);
    CChipFactory chips(&images);
    chips::Stack stack;
    stack.count = 3;
    stack.chips[0] = 100;
    stack.chips[1] = 500;
    stack.chips[2] = 2500;
    const CQZBitmap* bitmap = chips.GetStackBitmap(stack);
    ASSERT_NE(bitmap, nullptr);
    CQZBitmap top;
    ASSERT_EQ(images.RenderFrame(MakeImageId(chips::kChipSheet, chips::FrameOfDenomination(2500)), top), 0);
    CQZBitmap middle;
    ASSERT_EQ(images.RenderFrame(MakeImageId(chips::kChipSheet, chips::FrameOfDenomination(500)), middle), 0);
    ASSERT_EQ(bitmap->Width(), top.Width());
    // Rows 11 to 36 of a chip's frame: the middle chip lands 4 pixels higher, the top one 8.
    const auto drawn = [&](const CQZBitmap& chip, int x, int row) {
        return row >= 11 && row <= 36 && chip.Pixel(x, row) != chip.TransparentColor();
    };
    int compared = 0;
    for (int y = 0; y < bitmap->Height(); ++y) {
        for (int x = 0; x < bitmap->Width(); ++x) {
            // The top chip is tried first because it covers the one below. Its frame row 11 lands
            // on bitmap row 3, the middle chip's on row 7.
            if (drawn(top, x, y + 8)) {
                ASSERT_EQ(bitmap->Pixel(x, y), top.Pixel(x, y + 8)) << x << "," << y;
                ++compared;
            } else if (drawn(middle, x, y + 4)) {
                ASSERT_EQ(bitmap->Pixel(x, y), middle.Pixel(x, y + 4)) << x << "," << y;
                ++compared;
            }
        }
    }
    // Guards against a pass in which hardly any pixel was compared.
    EXPECT_GT(compared, 100);
}

} // namespace
