/*
 * Checks how card codes 0 to 51 map to names and to picture numbers in the sheets, first on chosen
 * good and bad codes, then over the whole deck.
 */
#include "table/card_faces.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CardFaces, CodesToNamesAndFrames)
{
    // A code is 13 times the suit plus the rank, but pictures run four suits to a rank, with the
    // ranks in strip order. Code 51 is rank 12, suit 3; the ace has strip place 8, so its picture
    // is 8 * 4 + 3 = 35.
    const struct {
        int32_t code;
        const char* name;
        int32_t picture; // within one deck
    } cases[] = {
        {0, "2c", 0},   {8, "Tc", 48}, {12, "Ac", 32}, {13, "2d", 1},
        {51, "As", 35}, {-1, "", -1},  {52, "", -1},   {1 << 30, "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(std::string(CardNameOf(c.code).text), c.name);
        EXPECT_EQ(CardPictureIndex(c.code), c.picture);
        for (int32_t deck = 0; deck < 3; ++deck)
            EXPECT_EQ(CardFrame(kSheetCardsUp, deck, c.code), c.picture < 0 ? -1 : 52 * deck + c.picture);
        EXPECT_EQ(CardFrame(kSheetSmallCardsUp, 0, c.code), c.picture);
        EXPECT_EQ(CardFrame(kSheetCommCards, 0, c.code), c.picture);
        EXPECT_EQ(CardFrame(kSheetCommCards, 1, c.code), -1);
        EXPECT_EQ(CardFrame(kSheetCardsUp, 3, c.code), -1);
        EXPECT_EQ(CardFrame(kSheetChips, 0, c.code), -1);
    }
}

TEST(CardFaces, EveryPictureOfADeckBelongsToOneCode)
{
    bool seen[52] = {};
    for (int32_t code = 0; code < 52; ++code) {
        const int32_t picture = CardPictureIndex(code);
        ASSERT_TRUE(picture >= 0 && picture < 52);
        // With 52 codes and 52 places, no repeat also means no gap.
        EXPECT_FALSE(seen[picture]);
        seen[picture] = true;
        EXPECT_EQ(kCardStripRanks[picture / 4], CardNameOf(code).text[0]);
        EXPECT_EQ(kCardSuitLetters[picture % 4], CardNameOf(code).text[1]);
    }
}

} // namespace
