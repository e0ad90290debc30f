/*
 * Checks the decisions behind the table's side panel: which chat histories a line is added to,
 * when chat is blocked, where a dragged panel docks, how typed chat is trimmed, and which profile
 * lines are shown. Each rule is a plain function from its inputs to a result, so the tests need no
 * window. Docking also takes the state the panel was in before the drag, because the same position
 * can mean "leave it" or "free it".
 */
#include "table/model/side_panel_rules.h"

#include <gtest/gtest.h>

using namespace sidepanel;

namespace {

TEST(SidePanelRules, LinesReachTheirHistories)
{
    struct Case {
        const char* what;
        Targets targets;
        Targets expected; // All, Dealer Summary, Dealer Only, No Dealer
    };
    // Dealer lines narrow as their number rises: 0 reaches every history, 5 leaves out No Dealer,
    // and 6 leaves out Dealer Summary as well. A player's line misses only Dealer Only.
    const Case cases[] = {
        {"dealer 0", DealerLineTargets(0), {true, true, true, true}},
        {"dealer 5", DealerLineTargets(5), {true, true, true, false}},
        {"dealer 6", DealerLineTargets(6), {true, false, true, false}},
        {"player", ChatLineTargets(), {true, true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.targets, c.expected);
    }
}

TEST(SidePanelRules, ChatIsBlockedAwayFromPlayMoneyWithoutTheCashier)
{
    for (int32_t mode : {0, 1, 2, 3}) {
        SCOPED_TRACE(mode);
        // Blocking takes a true first flag, a false second flag and any mode but 1; changing
        // either flag lifts it in every mode.
        EXPECT_EQ(IsChatBlocked(true, false, mode), mode != 1);
        EXPECT_FALSE(IsChatBlocked(true, true, mode));
        EXPECT_FALSE(IsChatBlocked(false, false, mode));
    }
}

TEST(SidePanelRules, DockingSnapsWithinNinePixels)
{
    const Rect table{100, 50, 900, 650};
    const Rect panel{0, 0, 210, 450};
    auto at = [&](int32_t left, int32_t top) { return Rect{left, top, left + panel.Width(), top + panel.Height()}; };
    struct Case {
        Rect proposed;
        int32_t from;
        int32_t state;
        bool place;
    };
    // The docked spots are (900, 50) at the right and (-110, 50) at the left, the latter being 100
    // less the panel's width of 210. Both offsets must be at most 9, so (900, 60) stays free
    // although its left edge fits exactly.
    const Case cases[] = {
        {at(909, 59), kFree, kRight, true}, // 9 pixels off on both: snaps
        {at(891, 41), kFree, kRight, true},
        {at(910, 50), kFree, kFree, false}, // 10 pixels: free, and nothing to place
        {at(900, 60), kFree, kFree, false},
        {at(910, 50), kRight, kFree, true}, // dragged away from a docked place: freed there
        {at(-110 + 9, 50), kFree, kLeft, true}, // its right edge near the table's left
        {at(900, 50), kRight, kRight, false}, // no change, no placement
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.proposed.left << "," << c.proposed.top << " from " << c.from);
        const DockMove move = DockPanel(c.proposed, table, c.from);
        EXPECT_EQ(move.state, c.state);
        EXPECT_EQ(move.place, c.place);
        // Without a placement the rect carries no promise and is not compared.
        if (!c.place)
            continue;
        // A docked panel takes its place from the table's edges; a freed one keeps the proposed
        // rect.
        const Rect expected = c.state == kRight ? at(900, 50) : c.state == kLeft ? at(100 - 210, 50) : c.proposed;
        EXPECT_EQ(move.rect, expected);
    }
}

TEST(SidePanelRules, ChatLinesAreTrimmedOfBlanks)
{
    EXPECT_EQ(ChatToSend("   \t "), "");
    // Only the ends are trimmed; the blank between the words stays, and a line of nothing but
    // blanks becomes empty.
    EXPECT_EQ(ChatToSend("  nice hand  "), "nice hand");
    EXPECT_EQ(ChatToSend("<b>x"), "<b>x");
}

TEST(SidePanelRules, ProfileShowsTheNameFirstThenTheFieldsPresent)
{
    // The name, I12, is set second but must come out first. The other two follow with I1 before
    // I11, and fields that were not set produce no line.
    CQZMessage message(78);
    message.Set("I1", "Dune");
    message.Set("I12", "ann");
    message.Set("I11", "33");
    const auto lines = ProfileLines(message);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_STREQ(lines[0].first, "Name: ");
    EXPECT_EQ(lines[0].second, "ann");
    EXPECT_STREQ(lines[1].first, "Favourite Book: ");
    EXPECT_STREQ(lines[2].first, "Age: ");
}

} // namespace
