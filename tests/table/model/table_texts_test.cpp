/*
 * Checks the texts a table window builds from plain values: its title, a short class code, the
 * address of an information page, the best-hand caption and the fold caption. The functions keep
 * no state, so most tests are tables of inputs and expected strings. The page request is the
 * exception: one request is filled once, then switched from unseated to seated to show what that
 * adds to its fields and its address.
 */
#include "table/model/table_texts.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(TableTexts, TitleNamesTheGameByKind)
{
    // Kinds outside 1 to 18, such as 0 and 19, fall back to "Holdem".
    const struct {
        int32_t kind;
        const char* game;
    } cases[] = {{1, "Holdem"},        {3, "Holdem"},        {4, "Omaha"},   {6, "Omaha"},
                 {7, "Omaha Hi/Lo"},   {12, "Badugi"},       {13, "7 Card"}, {15, "7 Card"},
                 {16, "7 Card Hi/Lo"}, {18, "7 Card Hi/Lo"}, {0, "Holdem"},  {19, "Holdem"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(ToStd(TableTitle("Local", "$1/$2", c.kind, "NL", "FerrowPoker")),
                  std::string("Local - $1/$2 - ") + c.game + " NL - FerrowPoker");
    }
    const TString longName = TString::FromFill(2000, 'n');
    // The 22 is everything after the name: " - 1/2 - Holdem NL - c".
    EXPECT_EQ(TableTitle(longName, "1/2", 1, "NL", "c").length(), 2000u + 22u) << "a long name is not cut";
}

TEST(TableTexts, ClassCode)
{
    // The code is a letter for the type, two from the game code, the seat digit, then S or N. For
    // type 2, "HST", 9 and "Sunday Turbo" that is M, H, L (a second letter S becomes L), 9 and S.
    // A missing letter or a two-digit seat count gives a question mark, and "speed" or "turbo"
    // matches in any case.
    const struct {
        int32_t type;
        const char* code;
        int32_t seats;
        const char* name;
        const char* expected;
    } cases[] = {
        {0, "HNL", 9, "Local Hold'em", "RHN9N"},
        {1, "OPL", 6, "Omaha", "POP6N"},
        {2, "HST", 9, "Sunday Turbo", "MHL9S"},
        {3, "BHL", 6, "speed six", "SBH6S"},
        {3, "SST", 8, "TuRbO stud", "SSL8S"},
        {0, "HNL", 6, "Turbo ring", "RHN6N"}, // only tourneys are speed tables
        {1, "TST", 2, "speed", "PTL2N"},
        {2, "H", 10, "", "MH??N"},
        {0, "", 0, "", "R??0N"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(ToStd(TableClassCode(c.type, c.code, c.seats, c.name)), c.expected);
    }
}

TEST(TableTexts, InfoPageSendsTheSeatOnlyWhileSeated)
{
    InfoPageRequest request;
    request.screenName = "bob smith";
    request.tableId = "1204";
    request.handId = "55-3";
    request.skinCode = "ZKT";
    request.cageId = "c&d";
    request.ownSeat = 4;
    // Values are encoded, so "&" becomes %26, "-" becomes %2D and a blank becomes "+". The fields
    // come out in name order, which puts the seat between these two halves.
    const std::string common = "cageId=c%26d&infoHandId=55%2D3";
    const std::string tail = "infoTableId=1204&screenname=bob+smith&skinCode=ZKT";

    EXPECT_EQ(ToStd(InfoPageAddress("https://room.test/info.php?", request)),
              "https://room.test/info.php?" + common + "&" + tail);
    TString value;
    // ownSeat is already 4, but seated is not set yet, so the field must be missing altogether.
    EXPECT_FALSE(InfoPageFields(request).Get("infoPlayersSeatIndex", value));

    request.seated = true;
    EXPECT_EQ(ToStd(InfoPageAddress("https://room.test/info.php?", request)),
              "https://room.test/info.php?" + common + "&infoPlayersSeatIndex=4&" + tail);
    const CDict fields = InfoPageFields(request);
    // The five fields that are sent either way, plus the seat.
    EXPECT_EQ(fields.size(), 6u);
    ASSERT_TRUE(fields.Get("infoPlayersSeatIndex", value));
    EXPECT_EQ(ToStd(value), "4");
}

TEST(TableTexts, BestHandHasItsHeadingAboveEightHundredBySixHundred)
{
    // Exactly 800 by 600 gets no heading, while one more row of height is enough to bring it. The
    // flag set to false empties the text at any size.
    EXPECT_EQ(ToStd(BestHandText("Pair of Aces", true, 800, 600)), "Pair of Aces");
    EXPECT_EQ(ToStd(BestHandText("Pair of Aces", true, 800, 601)), "Your best hand:\nPair of Aces");
    EXPECT_EQ(ToStd(BestHandText("Pair of Aces", true, 1024, 768)), "Your best hand:\nPair of Aces");
    EXPECT_EQ(ToStd(BestHandText("Pair of Aces", false, 1024, 768)), "");
}

// A seat that mucks at the showdown never reads as having folded.
TEST(TableTexts, FoldCaptionNamesAMuckAsAMuck)
{
    // The verb is compared as a whole word and without regard to case, so "mucked" and an empty
    // verb both read as a fold.
    const std::pair<const char*, const char*> cases[] = {
        {"fold", "Fold"}, {"muck", "Muck"}, {"MUCK", "Muck"}, {"", "Fold"}, {"mucked", "Fold"}};
    for (const auto& [verb, caption] : cases)
        EXPECT_EQ(ToStd(FoldCaption(verb)), caption) << verb;
}

} // namespace
