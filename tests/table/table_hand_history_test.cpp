// One recorded hand through the window: the exact lines handed to the logger, the page, and
// a hand that the close ends.
#include <gtest/gtest.h>

#include "table_rig.h"

using namespace tabletest;

namespace {

// Fills the seat record directly, without a table message. A card of -1 is an unknown one, and
// only the first two card slots are set here. A failed assertion leaves just this helper, not the
// test that called it.
void Seat(TableRig& rig, int32_t seat, const char* name, const char* chips, int32_t c0 = -1, int32_t c1 = -1)
{
    ZevozOeat* record = rig->Seats()->Seat(seat);
    ASSERT_NE(record, nullptr);
    record->name = name;
    record->occupant = 1;
    record->chipsText = chips;
    record->cards[0] = c0;
    record->cards[1] = c1;
}

// Each line gives a message type, the table name and the fields; values with spaces are quoted.
// The "R: hidden" text must not turn up among the logged lines, while the Raise before it must.
constexpr const char* kHand = R"(# a hand at the demo table
0 "Local Hold'em" H=1001
47 "Local Hold'em" M="Blinds are posted"
30 "Local Hold'em" N=bob M=Raise
30 "Local Hold'em" N=bob M="R: hidden"
3 "Local Hold'em" _D="Dealer: flop"
47 "Local Hold'em" M=Showdown!
)";

} // namespace

TEST(TableHandHistory, AHandBecomesTheExactLinesOnThePage)
{
    TableRig rig;
    Seat(rig, 0, "bob", "150");
    Seat(rig, 2, "hero", "98.50");
    Seat(rig, 5, "<img src=x>", "40");
    ASSERT_TRUE(rig->SetOwnSeat(2));
    rig->SetSeated(true);
    rig.Play(kHand);
    // The cards come with the hand; two seats hold two known cards, one seat a single one.
    rig->Seats()->Seat(0)->cards = {12, 40, -1, -1, -1, -1, -1};
    // In the expected lines, a code's rank is code % 13 counted up from 2 and its suit is code /
    // 13. So 12 is Ac, 40 = 3 * 13 + 1 is 3s, and 3 and 4 are 5c and 6c.
    rig->Seats()->Seat(5)->cards = {3, 4, -1, -1, -1, -1, -1};
    // With one known card, this seat gets no card line at the end of the hand.
    rig->Seats()->Seat(2)->cards = {7, -1, -1, -1, -1, -1, -1};
    // The new hand number ends hand 1001 and hands its lines to the logger; the repeated Showdown!
    // is logged a second time.
    rig.Play("47 \"Local Hold'em\" M=Showdown!\n0 \"Local Hold'em\" H=1002\n");

    ASSERT_EQ(rig.host.tools.entries.size(), 1u);
    const std::string t = "[2026/12/12 17:00:00] : ";
    const std::vector<std::string> expected = {
        "<center>Play Money Ring Game</center>",
        "<b>Table Name</b>\t<b>Hand ID</b>\t<b>Game</b>\t<b>Stakes</b>",
        "Local Hold&#39;em\t1001\tHoldem No Limit\t1/2",
        t + "Hand Start.",
        // Play money: a blank where the dollar sign would be.
        t + "Seat 1 : bob has  150",
        t + "Seat 3 : hero has  98.50",
        t + "Seat 6 : &lt;img src=x&gt; has  40",
        t + "Blinds are posted",
        t + "bob : Raise",
        t + "Dealer: flop",
        t + "Showdown!",
        t + "Showdown!",
        t + "Seat 1 : bob has Ac 3s",
        t + "Seat 6 : &lt;img src=x&gt; has 5c 6c",
    };
    EXPECT_EQ(rig.host.tools.entries[0].lines, expected);
    // The key keeps the table name as it is, with a plain apostrophe, while the lines carry it
    // escaped. Tabs part its fields.
    EXPECT_EQ(rig.host.tools.entries[0].key, "[2026/12/12 17:00:00]\tLocal Hold'em\t1001\t1/2");
    // The second hand is open; the page holds the first, the player's name only escaped.
    EXPECT_TRUE(rig->History().IsOpen());
    const std::string page = rig.host.Page();
    EXPECT_NE(page.find("Blinds are posted"), std::string::npos);
    EXPECT_EQ(page.find("<img src=x>"), std::string::npos);
    EXPECT_EQ(rig.host.tools.archiveMode, 1);
}

TEST(TableHandHistory, ClosingMidHandPutsTheHandOnThePage)
{
    struct Case {
        const char* name;
        bool forced; // type 37 rather than the player's close
    };
    for (const Case& c : {Case{"close", false}, Case{"type 37", true}}) {
        SCOPED_TRACE(c.name);
        TableRig rig;
        Seat(rig, 2, "hero", "98.50");
        ASSERT_TRUE(rig->SetOwnSeat(2));
        rig->SetSeated(true);
        rig.Play("0 \"Local Hold'em\" H=2001\n47 \"Local Hold'em\" M=\"Your turn\"\n");
        if (c.forced) {
            rig.Feed(37);
        } else {
            // The answer has to be queued before RequestClose, so that it is there when the close
            // asks. The forced way gets no answer queued.
            rig.boxes.Push(ui::Answer::Yes);
            EXPECT_TRUE(rig->RequestClose());
        }
        // No second hand number was played, so this single entry can only come from the closing
        // itself.
        ASSERT_EQ(rig.host.tools.entries.size(), 1u);
        EXPECT_EQ(rig.host.tools.entries[0].lines.back(), "[2026/12/12 17:00:00] : Your turn");
        EXPECT_NE(rig.host.Page().find("Your turn"), std::string::npos);
    }
}

TEST(TableHandHistory, DisconnectionIsNotedOnlyWhileTakingPart)
{
    TableRig rig;
    Seat(rig, 2, "hero", "10");
    ASSERT_TRUE(rig->SetOwnSeat(2));
    rig->SetSeated(true);
    // Opens a hand first, as the note is added to the lines of the open hand.
    rig.Feed(0, {{"H", "9"}});
    rig->LogDisconnected();
    ASSERT_TRUE(rig->History().Lines());
    EXPECT_EQ(rig->History().Lines()->back(),
              "[2026/12/12 17:00:00] : <b>*** You were disconnected from the server ***</b>");
    // The hand stays open and the seat is still the player's own; sitting out alone must keep the
    // second note from being added.
    rig->Seats()->Seat(2)->sittingOut = 1;
    const size_t lines = rig->History().Lines()->size();
    rig->LogDisconnected();
    EXPECT_EQ(rig->History().Lines()->size(), lines);
}
