// The table's own route: the control types it handles itself, and what reaches the hand
// history and the game's switch.
#include <gtest/gtest.h>

#include <QApplication>

#include "gfx/msg_box.h"
#include "gfx/tooltip.h"
#include "platform/ui/button.h"
#include "table/table_layout.h"
#include "table_rig.h"

using namespace tabletest;

namespace {

// Seats the hero: the record is filled in before SetOwnSeat points the table at it. A failed
// ASSERT leaves only this helper, and the calling test carries on.
void TakeSeat(TableRig& rig, int32_t seat)
{
    ZevozOeat* record = rig->Seats()->Seat(seat);
    ASSERT_NE(record, nullptr);
    record->name = "hero";
    record->occupant = 3;
    record->chipsText = "100";
    ASSERT_TRUE(rig->SetOwnSeat(seat));
    rig->SetSeated(true);
}

} // namespace

TEST(TableRoute, UserAmountReadsTheTextBeforeTheCommaExactly)
{
    struct Case {
        const char* u;
        int32_t cents;
    };
    TableRig rig;
    // "3,7" gives 300 because only the "3" before the comma is read. 1.15 and 0.29 catch rounding:
    // as doubles, times 100 they fall just under 115 and 29, so cutting off the fraction would
    // give 114 and 28. Text without a number gives 0.
    for (const Case& c : {Case{"2.5", 250}, Case{"3,7", 300}, Case{"1.15", 115}, Case{"0.29", 29}, Case{"abc", 0}}) {
        SCOPED_TRACE(c.u);
        EXPECT_TRUE(rig.Feed(1, {{"U", c.u}}));
        EXPECT_EQ(rig->Amount(), c.cents);
    }
    // The second value is read up to the comma too but is not turned into cents: "12,5" gives 12,
    // while "4" gives 400.
    rig.Feed(1, {{"U", "4"}, {"R", "12,5"}});
    EXPECT_EQ(rig->SecondValue(), 12);
    // Missing keys keep what was stored.
    rig.Feed(1, {});
    EXPECT_EQ(rig->Amount(), 400);
    EXPECT_EQ(rig->SecondValue(), 12);
}

TEST(TableRoute, AwayStatesMirrorTheServerWithoutAnswering)
{
    struct Case {
        const char* tableClass;
        int32_t type;
        const char* key;
    };
    // The two table classes use different types and keys for the same tick box, so each pair runs
    // on a rig of its own.
    for (const Case& c : {Case{"PLAY", 33, "S"}, Case{"MULTITOURNEY", 53, "A"}}) {
        SCOPED_TRACE(c.type);
        TableRig rig({{"QZ", c.tableClass}});
        rig.Feed(c.type, {{c.key, "1"}});
        EXPECT_TRUE(rig->IsSitOutNextHandTicked());
        rig.Feed(c.type, {{c.key, "0"}});
        EXPECT_FALSE(rig->IsSitOutNextHandTicked());
        // Only while logged in.
        rig.host.loggedIn = false;
        // The box was unticked just before, so it would show if this message were still obeyed.
        // The empty sink then covers all three messages.
        rig.Feed(c.type, {{c.key, "1"}});
        EXPECT_FALSE(rig->IsSitOutNextHandTicked());
        EXPECT_TRUE(rig.host.game.sent.empty());
    }
}

TEST(TableRoute, NoticeWithoutCaptionSaysAttentionAndHoldsNothingUp)
{
    TableRig rig;
    rig.Feed(36, {{"T", "The table closes soon"}});
    // A caption alone opens nothing, which is why exactly one box is expected below.
    rig.Feed(36, {{"C", "No text, no box"}});
    const std::vector<CQZMsgBox*> boxes = ShownMsgBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->Title(), "Attention");
    EXPECT_NE(boxes[0]->ShownText().find("The table closes soon"), std::string::npos);
    // Modeless: the next message is handled at once.
    rig.Feed(1, {{"U", "1"}});
    EXPECT_EQ(rig->Amount(), 100);
    // Closed here because ShownMsgBoxes looks at the whole application, and a box left open would
    // be counted by later tests.
    boxes[0]->OnOK();
}

TEST(TableRoute, RakeIsShownFromTheLastType46)
{
    TableRig rig({{"QZ", "REAL"}});
    rig.Feed(46, {{"R", ""}});
    // The tip is made when the rake message is sent, from the amount stored by the last type 46;
    // an empty R reads as no rake.
    rig->Send(tablelayout::kRakeMessage);
    ASSERT_TRUE(rig->Controls().rakeTip);
    EXPECT_EQ(rig->Controls().rakeTip->Text(), "No rake.");
    rig.Feed(46, {{"R", "0.75"}});
    rig->Send(tablelayout::kRakeMessage);
    EXPECT_EQ(rig->Controls().rakeTip->Text(), "Rake: $0.75");
    EXPECT_TRUE(rig->HasTimer(TableTimers::kRakeTip));
}

TEST(TableRoute, QueriesAreTakenAndLeftUnanswered)
{
    TableRig rig;
    // The hero is seated first, so the silence below is not just that of an onlooker.
    TakeSeat(rig, 2);
    EXPECT_TRUE(rig.Feed(4, {{"Q", "1"}, {"T", "Call"}}));
    EXPECT_TRUE(rig.host.game.sent.empty());
}

TEST(TableRoute, AfterTheCloseBeganNothingIsHandledOrRecorded)
{
    TableRig rig;
    TakeSeat(rig, 2);
    // A hand is opened so that the close has something to write: the one entry checked below.
    rig.Feed(0, {{"H", "77"}});
    ASSERT_TRUE(rig->History().IsOpen());
    // Type 37: the server closes the table; no leave message.
    rig.Feed(37);
    EXPECT_FALSE(rig->IsAccepting());
    EXPECT_TRUE(rig.host.game.sent.empty());
    EXPECT_EQ(rig.host.CountPosts(TableHost::kTableClosed), 1);
    ASSERT_EQ(rig.host.tools.entries.size(), 1u);
    const size_t lines = rig.host.tools.entries[0].lines.size();
    // Both messages are reported as taken although they change nothing: the amount stays 0, hand
    // 78 does not open, and the written entry gains no line.
    EXPECT_TRUE(rig.Feed(1, {{"U", "9"}}));
    EXPECT_TRUE(rig.Feed(0, {{"H", "78"}}));
    EXPECT_EQ(rig->Amount(), 0);
    EXPECT_FALSE(rig->History().IsOpen());
    EXPECT_EQ(rig.host.tools.entries.size(), 1u);
    EXPECT_EQ(rig.host.tools.entries[0].lines.size(), lines);
}

TEST(TableRoute, AnEventWhileNotTakingPartClosesTheOpenHandFirst)
{
    TableRig rig;
    TakeSeat(rig, 2);
    rig.Feed(0, {{"H", "501"}});
    rig.Feed(47, {{"M", "Blinds posted"}});
    ASSERT_TRUE(rig->History().IsOpen());
    // Sitting out: the player no longer takes part.
    rig->Seats()->Seat(2)->sittingOut = 1;
    // The event finds the hand open but the player out, so the hand is written without it and
    // "Blinds posted" stays the last line.
    rig.Feed(47, {{"M", "Flop"}});
    EXPECT_FALSE(rig->History().IsOpen());
    ASSERT_EQ(rig.host.tools.entries.size(), 1u);
    const std::vector<std::string>& lines = rig.host.tools.entries[0].lines;
    EXPECT_EQ(lines.back(), "[2026/12/12 17:00:00] : Blinds posted");
    // The page on disk is checked too, as the recorded entry alone would not show that the base
    // tools wrote it.
    EXPECT_NE(rig.host.Page().find("Blinds posted"), std::string::npos);
}

TEST(TableRoute, InfoPageCarriesTheSeatOnlyWhileSeated)
{
    TableRig rig;
    rig->Send(tablelayout::kInfoPageMessage);
    TakeSeat(rig, 4);
    rig->Send(tablelayout::kInfoPageMessage);
    ASSERT_EQ(rig.host.opened.size(), 2u);
    // rfind with position 0 matches only at the start, so a result of 0 means the address begins
    // with the info page.
    EXPECT_EQ(rig.host.opened[0].rfind("https://support.example/suggest?", 0), 0u);
    EXPECT_EQ(rig.host.opened[0].find("infoPlayersSeatIndex"), std::string::npos);
    EXPECT_NE(rig.host.opened[1].find("infoPlayersSeatIndex=4"), std::string::npos);
    EXPECT_NE(rig.host.opened[1].find("screenname=hero"), std::string::npos);
}
