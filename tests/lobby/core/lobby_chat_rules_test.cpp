/*
 * Checks how one incoming chat line is turned into what the lobby shows: dropped or kept, which
 * prefix and name, and the text with its line end. A table of cases drives one parameterized test,
 * with small lambdas standing in for the ignore list and the word filter. Separate tests cover the
 * clear flag, which the caller owns and which carries over from one line to the next, and the tab
 * handling of the message of the day.
 */
#include "lobby/core/lobby_chat_rules.h"

#include <gtest/gtest.h>

namespace {

using Prefix = LobbyChatLine::Prefix;

struct ChatCase {
    // Becomes the suffix of the gtest case name, so it must be unique and hold only letters,
    // digits or underscores.
    const char* name;
    LobbyChatFields fields;
    bool drop;
    Prefix prefix;
    std::string shownName;
    std::string text;
    bool markup;
};

std::optional<std::string> S(const char* s)
{
    return std::string(s);
}

class LobbyChatRulesTest : public ::testing::TestWithParam<ChatCase> {};

TEST_P(LobbyChatRulesTest, ReadsALine)
{
    const ChatCase& c = GetParam();
    bool clear = false;
    // The filter has to see the text before the line end is added: it replaces only an exact
    // "darn", and the Filtered case expects "*****\r\n".
    const LobbyChatLine line = ReadLobbyChatLine(
        c.fields, "Me", [](std::string_view n) { return n == "Bert"; },
        [](std::string_view t) { return t == "darn" ? std::string("*****") : std::string(t); }, clear);
    EXPECT_EQ(line.drop, c.drop);
    // A dropped line is not compared further, so the prefix, name and text in those rows are only
    // placeholders.
    if (c.drop)
        return;
    EXPECT_EQ(line.prefix, c.prefix);
    EXPECT_EQ(line.name, c.shownName);
    EXPECT_EQ(line.text, c.text);
    EXPECT_EQ(line.markup, c.markup);
}

// The four fields are text, name, the announce flag and the markup flag. An announcement gets past
// the ignore list, which is why Bert is dropped in one row and shown in the next, and its name
// ends in two blanks instead of one. Markup loses the name even when one is given, and tags
// without the flag stay plain text.
INSTANTIATE_TEST_SUITE_P(
    Cases, LobbyChatRulesTest,
    ::testing::Values(
        ChatCase{"Other", {S("hi"), S("Ann"), false, false}, false, Prefix::kOther, "Ann: ", "hi\r\n", false},
        ChatCase{"Own", {S("hi"), S("Me"), false, false}, false, Prefix::kOwn, "Me: ", "hi\r\n", false},
        ChatCase{"IgnoredDropped", {S("hi"), S("Bert"), false, false}, true, Prefix::kNone, "", "", false},
        ChatCase{"AnnounceShowsIgnored",
                 {S("hi"), S("Bert"), true, false},
                 false,
                 Prefix::kAnnounce,
                 "Bert:  ",
                 "hi\r\n",
                 false},
        ChatCase{
            "AnnounceWithoutName", {S("hi"), std::nullopt, true, false}, false, Prefix::kNone, "", "hi\r\n", false},
        ChatCase{
            "MarkupHasNoName", {S("<B>x</B>"), S("Ann"), false, true}, false, Prefix::kNone, "", "<B>x</B>\r\n", true},
        ChatCase{
            "BracketsWithoutH", {S("<b>x"), S("Ann"), false, false}, false, Prefix::kOther, "Ann: ", "<b>x\r\n", false},
        ChatCase{"Filtered", {S("darn"), S("Ann"), false, false}, false, Prefix::kOther, "Ann: ", "*****\r\n", false},
        ChatCase{"NoText", {std::nullopt, S("Ann"), false, false}, true, Prefix::kNone, "", "", false},
        ChatCase{"EmptyText", {S(""), S("Ann"), false, false}, true, Prefix::kNone, "", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LobbyChatRules, ClearOnNextLineTakenOnce)
{
    bool clear = true;
    const auto filter = [](std::string_view t) { return std::string(t); };
    EXPECT_FALSE(ReadLobbyChatLine({std::nullopt, S("Ann"), false, false}, "Me", {}, filter, clear).clearFirst);
    EXPECT_TRUE(clear); // a line without text changes nothing
    // The first line with text takes the request and resets the flag, so the line after it no
    // longer clears.
    EXPECT_TRUE(ReadLobbyChatLine({S("a"), S("Ann"), false, false}, "Me", {}, filter, clear).clearFirst);
    EXPECT_FALSE(ReadLobbyChatLine({S("b"), S("Ann"), false, false}, "Me", {}, filter, clear).clearFirst);
}

TEST(LobbyChatRules, MessageOfTheDayTabsBecomeBlanks)
{
    EXPECT_EQ(MessageOfTheDayText("a\tb\t\tc"), "a b  c");
}

} // namespace
