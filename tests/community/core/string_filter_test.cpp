/*
 * Checks the word filter from three sides. A table of cases runs one text at one level through a
 * filter of four words and compares both the return value and the output string. Plain tests then
 * cover short words, empty text, one string used as input and output, and the order and limits of
 * the word list. The last test works on state shared by the whole program: it loads the global
 * filter that FilterChatText uses and destroys it again, so the checks inside it depend on their
 * order.
 */
#include "community/core/string_filter.h"

#include <gtest/gtest.h>

namespace {

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores.
struct FilterCase {
    const char* name;
    std::string text;
    int level;
    bool found;
    std::string out;
};

class StringFilterTest : public ::testing::TestWithParam<FilterCase> {
protected:
    // The last word is 64 bytes long, the longest the filter stores. The dotted word matches only
    // when it stands alone, as the two DotWord cases show.
    CStringFilter filter{{"darn", "heck", "spam.com", std::string(64, 'q')}};
};

TEST_P(StringFilterTest, MasksListedWords)
{
    const FilterCase& c = GetParam();
    // Starts with other text so that a filter which leaves the output alone on a miss would fail:
    // "oh Darn, again" at level 0 returns false, yet the output must equal the text.
    std::string out = "untouched";
    EXPECT_EQ(filter.Filter(c.text, out, c.level), c.found);
    EXPECT_EQ(out, c.out);
}

const std::string k64(64, 'q');

// Many rows come in pairs that differ in the level alone, to show where a rule begins. At level 3
// spaced letters are reported as found although the text comes back unmasked. Levels out of range
// act as the nearest valid one: 9 finds what 3 finds, and -4 misses what 0 misses.
INSTANTIATE_TEST_SUITE_P(
    Cases, StringFilterTest,
    ::testing::Values(FilterCase{"CapitalAndComma", "oh Darn, again", 1, true, "oh ***** again"},
                      FilterCase{"CommaNotAtLevel0", "oh Darn, again", 0, false, "oh Darn, again"},
                      FilterCase{"DigitOnlyAtLevel2", "he5k off", 1, false, "he5k off"},
                      FilterCase{"DigitAtLevel2", "h3ck off", 2, true, "***** off"},
                      FilterCase{"SecondDigitTable", "dam no", 2, false, "dam no"},
                      FilterCase{"InsideAWordAtLevel2", "xxdarnxx y", 2, true, "***** y"},
                      FilterCase{"InsideAWordNotAtLevel1", "xxdarnxx y", 1, false, "xxdarnxx y"},
                      FilterCase{"CleanKeepsTrailingBlanks", "  all fine  ", 1, false, "  all fine  "},
                      FilterCase{"FoundDropsTrailingBlanks", "  a darn  ", 1, true, "  a *****"},
                      FilterCase{"SpacedLettersAtLevel3", "d a r n it", 3, true, "d a r n it"},
                      FilterCase{"SpacedLettersNotAtLevel2", "d a r n it", 2, false, "d a r n it"},
                      FilterCase{"EndingIng", "darning heckness", 1, true, "***** *****"},
                      FilterCase{"EndingOnEveryWord", "darnies hecked", 0, true, "***** *****"},
                      FilterCase{"DotWordWholeOnly", "see spam.com now", 1, true, "see ***** now"},
                      FilterCase{"DotWordNotStripped", "see spam.com, now", 1, false, "see spam.com, now"},
                      FilterCase{"SixtyFourByteWord", "x " + k64, 0, true, "x *****"},
                      FilterCase{"HighBytesNeverFolded", "D\xC1RN darn", 1, true, "D\xC1RN *****"},
                      FilterCase{"HighBytesNotAWord", "d\xE1rn", 1, false, "d\xE1rn"},
                      FilterCase{"LevelAbove3", "d a r n", 9, true, "d a r n"},
                      FilterCase{"LevelBelow0", "Darn,", -4, false, "Darn,"}),
    [](const auto& info) { return std::string(info.param.name); });

// Words of one and two bytes inside others, at a word's end, and their bytes apart.
TEST(StringFilter, ShortWordsInsideWordsAtLevel2)
{
    // At level 2 a listed word counts anywhere inside another, but its bytes must be adjacent and
    // in order: "zzab" holds "ab", while "bazz" and "a b" do not.
    const CStringFilter filter({"q", "ab"});
    const struct {
        const char* text;
        bool found;
    } cases[] = {{"zzab", true}, {"abzz", true}, {"zzq", true},   {"qzz", true},
                 {"zza", false}, {"zzb", false}, {"bazz", false}, {"a b", false}};
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(filter.Filter(c.text, out, 2), c.found) << c.text;
    }
}

TEST(StringFilter, EmptyTextGivesFalseAndLeavesOut)
{
    CStringFilter filter({"darn"});
    std::string out = "kept";
    EXPECT_FALSE(filter.Filter("", out, 3));
    EXPECT_EQ(out, "kept");
}

TEST(StringFilter, OutMayBeTheText)
{
    CStringFilter filter({"darn"});
    std::string text = "a darn b";
    // The mask is one byte longer than "darn", so writing straight into the text while reading it
    // would overwrite the blank and "b" that follow.
    EXPECT_TRUE(filter.Filter(text, text, 1));
    EXPECT_EQ(text, "a ***** b");
}

TEST(StringFilter, AddWordKeepsOrderAndStopsAt128)
{
    CStringFilter filter;
    EXPECT_TRUE(filter.AddWord("b"));
    EXPECT_TRUE(filter.AddWord("A"));
    EXPECT_TRUE(filter.AddWord(""));
    // The empty word was accepted but not stored, and "A" comes first although it was added
    // second.
    EXPECT_EQ(filter.Words(), (std::vector<std::string>{"A", "b"}));
    // Two words are in already, so adding numbers 2 to 127 brings the list to exactly 128.
    for (int i = 2; i < 128; ++i)
        ASSERT_TRUE(filter.AddWord("w" + std::to_string(i)));
    // A copy, so that the comparison below would notice a change made by the refused word.
    const auto before = filter.Words();
    EXPECT_FALSE(filter.AddWord("zzz"));
    EXPECT_EQ(filter.Words(), before);
    std::string out;
    EXPECT_FALSE(filter.Filter("zzz", out, 1));
    EXPECT_TRUE(filter.AddWord("")); // an empty word is accepted even when full
}

TEST(StringFilter, AddWordKeeps64Bytes)
{
    CStringFilter filter;
    filter.AddWord(std::string(70, 'k'));
    ASSERT_EQ(filter.Words().size(), 1u);
    // A word that is too long is cut to 64 bytes rather than refused.
    EXPECT_EQ(filter.Words()[0].size(), 64u);
}

TEST(StringFilter, BuiltInList)
{
    // These figures describe the list as it stands, so a change to the built-in words has to
    // change them too.
    const auto& words = DefaultFilterWords();
    EXPECT_EQ(words.size(), 67u);
    size_t dotted = 0;
    for (const std::string& word : words) {
        EXPECT_GE(word.size(), 3u);
        EXPECT_LE(word.size(), 27u);
        dotted += word.find('.') != std::string::npos;
    }
    EXPECT_EQ(dotted, 8u);

    std::string out;
    EXPECT_FALSE(FilterChatText("hello", out, 1)); // no global filter yet
    CStringFilter::LoadDefaultLists();
    EXPECT_TRUE(FilterChatText("well SHIT!", out, 1));
    EXPECT_EQ(out, "well *****");
    // Leaves no global filter behind for tests that run later in the same process.
    DestroyStringFilter();
    EXPECT_EQ(CStringFilter::Global(), nullptr);
}

} // namespace
