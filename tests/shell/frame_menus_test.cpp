/*
 * Exercises the small pure pieces behind the frame's menus and its chat text. One test each covers
 * the map from menu rows to commands, the splitting of separated text, the web-link entries built
 * from it, and the address shape with the screen limit. A last test covers the chat formats.
 * Nothing here needs a window, and each test builds its own objects, so the tests can run in any
 * order.
 */
#include "shell/frame_menus.h"

#include <gtest/gtest.h>

#include "shell_fixture.h"

namespace {

TEST(MenuCommandMap, RemovedItemsMoveTheLaterOnesForward)
{
    MenuCommandMap map;
    map.Init();
    map.Remove(4);
    // Indexes are the original rows, not the shifted ones. The first removal turns row 5 from 5
    // into 4; this one blanks row 5, so row 6 ends at 4, row 7 at 5 and row 8 at 6.
    map.Remove(5);
    map.Remove(5); // already gone: nothing moves
    const int expected[MenuCommandMap::kItems] = {0, 1, 2, 3, -1, -1, 4, 5, 6};
    for (int item = 0; item < MenuCommandMap::kItems; ++item)
        EXPECT_EQ(map.Lookup(item), expected[item]) << item;
    EXPECT_EQ(map.Lookup(9), -1);
}

TEST(NextToken, TakesTrimmedPartsUpToEachSeparator)
{
    // Each call shortens the text it is given, so these checks depend on their order.
    TString text = "  a ; b;c ";
    EXPECT_EQ(ToStd(NextToken(text, ';')), "a");
    EXPECT_EQ(ToStd(NextToken(text, ';')), "b");
    EXPECT_EQ(ToStd(NextToken(text, ';')), ""); // no separator left: nothing taken
    EXPECT_EQ(ToStd(text), "c");
    TString empty;
    EXPECT_EQ(ToStd(NextToken(empty, ';')), "");
}

TEST(WebLinkMap, EntriesNeedACaptionAndAnAddress)
{
    WebLinkMap links;
    // A leftover in the slot after the first command shows that a one-entry build clears the slots
    // it does not fill.
    links.Set(0x80A0, "stale");
    auto entries = links.Build("1", "Poker Room &Tournament Leaderboard;", "https://lb/sk_45002/custom/index.html;");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].caption, "Poker Room &Tournament Leaderboard");
    EXPECT_EQ(entries[0].command, 0x809Fu);
    EXPECT_EQ(ToStd(links.Find(0x809F)), "https://lb/sk_45002/custom/index.html");
    EXPECT_EQ(ToStd(links.Find(0x80A0)), ""); // emptied by the build

    entries = links.Build("2", "One;Two", "a;b;");
    ASSERT_EQ(entries.size(), 1u); // no closing ";" after the last caption: no entry for it
    EXPECT_EQ(entries[0].caption, "One");
    EXPECT_TRUE(links.Build("0", "x;", "y;").empty());
    EXPECT_EQ(ToStd(links.Find(0x809F)), "a"); // a count of 0 leaves the map alone
}

TEST(EmailAddress, ShapeIsChecked)
{
    for (const char* good : {"a@b.c", "first.last@example.org"})
        EXPECT_TRUE(IsValidEmailAddress(good)) << good;
    // Each sample breaks one part of the shape: a space, a missing or second @, no dot after the
    // @, or a dot that is doubled or sits at an edge.
    for (const char* bad : {"", "a b@c.d", "ab.c", "a@@b.c", "a@b@c.d", "a@bc", "a..b@c.d", "a@.b", "a.@b.c", "a@b.c."})
        EXPECT_FALSE(IsValidEmailAddress(bad)) << bad;
    EXPECT_TRUE(IsLowResolutionScreen(800, 600));
    EXPECT_FALSE(IsLowResolutionScreen(801, 600));
    EXPECT_FALSE(IsLowResolutionScreen(800, 601));
}

} // namespace

#include "shell/char_formats.h"

namespace {

TEST(ChatCharFormats, SevenFormatsAsTheChatPanesUseThem)
{
    EXPECT_FALSE(GetChatCharFormat(0).bold);
    EXPECT_EQ(GetChatCharFormat(1).color, ui::Rgb(255, 0, 0));
    EXPECT_TRUE(GetChatCharFormat(3).bold && GetChatCharFormat(3).italic);
    EXPECT_STREQ(GetChatCharFormat(5).face, "COURIER NEW");
    EXPECT_EQ(GetChatCharFormat(5).points, 10);
    EXPECT_EQ(GetChatCharFormat(6).color, ui::Rgb(100, 100, 100));
    // Compares addresses: an index past the last format yields the very object of format 0.
    EXPECT_EQ(&GetChatCharFormat(7), &GetChatCharFormat(0));
}

} // namespace
