// The close sequence: which question, which messages, and what a refusal leaves behind.
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "protocol/message_types.h"
#include "table_rig.h"

using namespace tabletest;

namespace {

// kForcedClose is the one value that never goes through RequestClose: the loop feeds message 37
// for it. Build still seats the player for it, without cards, so that row shows a seated player
// being closed out with no question.
enum class Seating { kRingWithCards, kRingWithoutCards, kTourneyLocked, kNotSeated, kForcedClose };

// One row of the close table. A null question also means no answer is queued, and closed is
// checked against the return value, the posted notice and the seat that remains.
struct Case {
    const char* name;
    Seating seating;
    ui::Answer answer;
    std::vector<std::string> sent;
    const char* question; // null: no box
    bool closed;
};

// The wording depends on what leaving costs: kFold when the own seat holds cards, kAway when the
// tourney lock is set, kPlain when neither holds.
constexpr const char* kFold = "If you leave your cards will be folded.\nAre you sure you want to leave your seat?";
constexpr const char* kAway = "If you leave you will be marked as 'Away from table', blinds will be automatically "
                              "deducted from your money behind and your cards will be folded.\nAre you sure you want "
                              "to leave your seat?";
constexpr const char* kPlain = "Are you sure you want to leave your seat?";

// Writes the seat straight into the model, with no message fed, so each case controls exactly the
// state that the close looks at.
std::unique_ptr<TableRig> Build(Seating seating)
{
    // The tourney fields have to go in at construction. The other cases use the rig's default
    // table.
    auto rig = seating == Seating::kTourneyLocked
                   ? std::make_unique<TableRig>(Fields{{"QZ", "MULTITOURNEY"}, {"TRNID", "12"}})
                   : std::make_unique<TableRig>();
    // On the unique_ptr the arrow would give the rig itself. Through this reference it is the
    // rig's own arrow operator, which reaches the table window.
    TableRig& r = *rig;
    if (seating != Seating::kNotSeated) {
        ZevozOeat* seat = r->Seats()->Seat(4);
        seat->name = "hero";
        seat->occupant = 2;
        // One filled card slot is enough to turn the question from kPlain into kFold.
        if (seating == Seating::kRingWithCards)
            seat->cards[1] = 51;
        r->SetOwnSeat(4);
        r->SetSeated(true);
        r->SetTourneyLocked(seating == Seating::kTourneyLocked);
    }
    return rig;
}

} // namespace

// Each row gets a fresh rig, so the message list and the box list hold only what that one close
// produced.
TEST(TableClose, QuestionsMessagesAndTheAwayBox)
{
    // The first message goes out before the answer is known, and the answer decides the second:
    // consent sends 59, refusal takes the first back, as in "76 S=1" then "76 S=0". Ok and Yes
    // both consent, Cancel and No both refuse. The tourney rows use 53 with A in place of 76 with
    // S.
    const std::vector<Case> cases = {
        {"ring with cards, OK", Seating::kRingWithCards, ui::Answer::Ok, {"76 S=1", "59"}, kFold, true},
        {"ring with cards, Cancel", Seating::kRingWithCards, ui::Answer::Cancel, {"76 S=1", "76 S=0"}, kFold, false},
        {"ring without cards, Yes", Seating::kRingWithoutCards, ui::Answer::Yes, {"76 S=1", "59"}, kPlain, true},
        {"ring without cards, No", Seating::kRingWithoutCards, ui::Answer::No, {"76 S=1", "76 S=0"}, kPlain, false},
        {"tourney locked, OK", Seating::kTourneyLocked, ui::Answer::Ok, {"53 A=1", "59"}, kAway, true},
        {"tourney locked, Cancel", Seating::kTourneyLocked, ui::Answer::Cancel, {"53 A=1", "53 A=0"}, kAway, false},
        {"not seated", Seating::kNotSeated, ui::Answer::Yes, {"59"}, nullptr, true},
        {"type 37", Seating::kForcedClose, ui::Answer::Yes, {}, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TableRig> rig = Build(c.seating);
        TableRig& r = *rig;
        // The last two rows carry a Yes that is never queued, because no box may appear there.
        if (c.question)
            r.boxes.Push(c.answer);
        // Feeding 37 gives no result to compare, so this row is judged by the effects checked
        // below.
        if (c.seating == Seating::kForcedClose)
            r.Feed(37);
        else
            EXPECT_EQ(r->RequestClose(), c.closed);
        EXPECT_EQ(r.host.game.Summary(), c.sent);
        // This must stop the test on a mismatch, because the next checks read Asked()[0].
        ASSERT_EQ(r.boxes.Asked().size(), c.question ? 1u : 0u);
        if (c.question) {
            EXPECT_EQ(r.boxes.Asked()[0].text, c.question);
            EXPECT_EQ(r.boxes.Asked()[0].caption, "FerrowPoker");
        }
        EXPECT_EQ(r->IsAccepting(), !c.closed);
        // The host is told exactly once on a close and not at all after a refusal.
        EXPECT_EQ(r.host.CountPosts(TableHost::kTableClosed), c.closed ? 1 : 0);
        if (!c.closed) {
            // The away box as it was, and the window still seated and taking messages.
            EXPECT_FALSE(r->IsSitOutNextHandTicked());
            EXPECT_TRUE(r->IsSeated());
        } else {
            EXPECT_FALSE(r->IsSeated());
            EXPECT_EQ(r->OwnSeat(), -1);
        }
    }
}

// A refusal puts back the state the box had before the question. With the box ticked beforehand
// the second message is therefore "76 S=1" again, not "76 S=0".
TEST(TableClose, TheAwayBoxThatWasTickedStaysTicked)
{
    std::unique_ptr<TableRig> rig = Build(Seating::kRingWithoutCards);
    TableRig& r = *rig;
    // Ticking the box from code sends nothing by itself: the two messages expected at the end both
    // come from the close.
    r->Actions().SitOutBox()->SetCheck(1);
    r.boxes.Push(ui::Answer::No);
    EXPECT_FALSE(r->RequestClose());
    EXPECT_TRUE(r->IsSitOutNextHandTicked());
    EXPECT_EQ(r.host.game.Summary(), (std::vector<std::string>{"76 S=1", "76 S=1"}));
}

TEST(TableClose, AnOwnSeatPastTheSeatCountIsRefused)
{
    // Six seats: seat 7 would read past the model's seats.
    TableRig rig({{"M", "6"}});
    ASSERT_EQ(rig->Seats()->SeatCount(), 6);
    EXPECT_FALSE(rig->SetOwnSeat(7));
    EXPECT_EQ(rig->OwnSeat(), -1);
    // Seated without a valid own seat is the state to survive here. The close has no seat whose
    // cards it could look at, so it must ask the plain question.
    rig->SetSeated(true);
    rig.boxes.Push(ui::Answer::Yes);
    EXPECT_TRUE(rig->RequestClose());
    EXPECT_EQ(rig.boxes.Asked()[0].text, kPlain);
}

// Being seated and answering Yes would send 76 and 59 at a live table. Here the close succeeds and
// the list stays empty.
TEST(TableClose, AReplayWindowSendsNothing)
{
    TableRig rig(nullptr, RigOptions{true});
    rig->SetOwnSeat(3);
    rig->SetSeated(true);
    rig.boxes.Push(ui::Answer::Yes);
    EXPECT_TRUE(rig->RequestClose());
    // A command that arrives after the close must stay silent too.
    rig->Command(1040);
    EXPECT_TRUE(rig.host.game.sent.empty());
}

TEST(TableSitDown, TourneyQuestionRebuyLimitAndTheBuyInDialog)
{
    for (const ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
        // The NS text appears unchanged in the question, as "$10+$1".
        TableRig rig({{"QZ", "SINGLETOURNEY"}, {"NS", "$10+$1"}});
        rig.boxes.Push(answer);
        rig->SitDown(3);
        ASSERT_EQ(rig.boxes.Asked().size(), 1u);
        EXPECT_EQ(rig.boxes.Asked()[0].text,
                  "This is a single table tournament. Would you like to pay $10+$1 and sit down ?");
        EXPECT_EQ(rig.boxes.Asked()[0].caption, "Single table tourney buy in");
        EXPECT_TRUE(rig.host.buyIns.empty()) << "the tourney's buy-in is fixed";
        if (answer == ui::Answer::No) {
            EXPECT_TRUE(rig.host.game.sent.empty());
            // The checks below need a sent request, which a No does not produce.
            continue;
        }
        ASSERT_EQ(rig.host.game.sent.size(), 1u);
        const CQZMessage& request = *rig.host.game.sent[0];
        EXPECT_EQ(request.Type(), msgtype::kBuyIn);
        TString seat, amount;
        // Get reports whether the field is there and fills the string, so a missing field fails as
        // well as a wrong value.
        EXPECT_TRUE(request.Get("D", seat) && seat == "3");
        EXPECT_TRUE(request.Get("A", amount) && amount == "0");
    }
    struct Case {
        const char* tableClass;
        const char* text;
    };
    // The same RT of 50 reads "$50" at a REAL table and "50 chips" at a PLAY table.
    for (const Case& c : {Case{"REAL", "You cannot rebuy if you have more than $50 at this table."},
                          Case{"PLAY", "You cannot rebuy if you have more than 50 chips at this table."}}) {
        TableRig rig({{"QZ", c.tableClass}, {"RT", "50"}});
        rig.boxes.Push(ui::Answer::Ok);
        // Amounts here are in hundredths: 6000 is 60 and over the limit of 50, so the box appears,
        // while the 4000 below is 40 and passes. Only one answer is queued, for this first call.
        rig->SitDown(false, 0, 6000);
        // Under the limit the buy-in dialog opens for the rebuy.
        rig->SitDown(false, 0, 4000);
        ASSERT_EQ(rig.boxes.Asked().size(), 1u);
        EXPECT_EQ(rig.boxes.Asked()[0].text, c.text);
        EXPECT_EQ(rig.boxes.Asked()[0].caption, "Re-buy limit");
        ASSERT_EQ(rig.host.buyIns.size(), 1u);
        EXPECT_FALSE(rig.host.buyIns[0].sitDown);
        EXPECT_EQ(rig.host.buyIns[0].chipsAtTable, 4000);
        EXPECT_TRUE(rig.host.game.sent.empty());
    }
}
