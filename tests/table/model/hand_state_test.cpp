#include "table/model/hand_state.h"

#include <gtest/gtest.h>

#include <string>

#include "protocol/message_lines.h"
#include "table/model/seat_layouts.h"

using namespace handstate;

namespace {

CQZMessage Line(const std::string& line)
{
    CQZMessage message;
    EXPECT_TRUE(ParseMessageLine(line, message)) << line;
    return message;
}

// A six-seat Hold'em table.
struct Hand {
    CHoldemTable table{2};
    TableHandState state{table};
    ZevozOeat& seat(int32_t n) { return *table.Seat(n); }
};

TEST(HandState, BoardDealCounterFollowsTheCardsDealt)
{
    Hand h;
    // A 17 without the counter's key deals nothing and keeps the counter.
    EXPECT_TRUE(h.state.DealBoard(Line("17 t C3=10")).empty());
    EXPECT_EQ(h.state.DealCounter(), 0);
    // A flop in the table state leaves the counter at the turn: the next 17 deals slot 3.
    h.state.ApplyTableState(Line("7 t C0=1 C1=2 C2=3 C3=53"), 0);
    EXPECT_EQ(h.state.DealCounter(), 3);
    const auto turn = h.state.DealBoard(Line("17 t C3=40"));
    ASSERT_EQ(turn.size(), 1u);
    EXPECT_EQ(turn[0], std::make_pair(3, 40));
    EXPECT_EQ(h.state.Board()[3], 40);
    // A 53 clears its slot.
    h.state.ApplyTableState(Line("7 t C0=1 C1=53 C2=3"), 0);
    EXPECT_EQ(h.state.Board()[1], kNoCard);
    EXPECT_EQ(h.state.Board()[3], kNoCard);
    EXPECT_EQ(h.state.DealCounter(), 3);
    // From an empty board a 17 deals flop, turn and river in one go, and wraps after five.
    h.state.ResetForNewHand();
    EXPECT_EQ(h.state.DealBoard(Line("17 t C0=1 C1=2 C2=3 C3=4 C4=5")).size(), 5u);
    EXPECT_EQ(h.state.DealCounter(), 5);
    const auto again = h.state.DealBoard(Line("17 t C0=9"));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].first, 0);
}

TEST(HandState, TableStateSeats)
{
    Hand h;
    h.seat(1).name = "old";
    h.seat(1).betText = "5";
    h.state.SetSeatBet(1, 500);
    const auto result = h.state.ApplyTableState(Line("7 t D=2 U=0.5 R=1.50 ST=p A=3 P0=12.50 "
                                                     "U0R=1 U0N=ignored U0B=100 "
                                                     "U2N=ann U2B=40 U2F=2.5 U2L=Oslo U2I=id2 U2D=0 U2M=extra "
                                                     "U3N=bob U3B=0 U3A=7 U3S=s U3C0=12 U3C1=13 "
                                                     "U4N=cy U4B=0 U4D=1 "
                                                     "U5N=dee U5B=\"* All In *\""),
                                                0);
    // Held whatever else it says; emptied without a name.
    EXPECT_EQ(h.seat(0).occupant, kHeldSeat);
    EXPECT_TRUE(h.seat(0).name.empty());
    EXPECT_EQ(h.seat(1).occupant, kEmptySeat);
    EXPECT_TRUE(h.seat(1).name.empty());
    EXPECT_EQ(h.state.SeatBet(1), 0);
    // Every text taken; no "A" gives the seat number; "D" of "0" is connected.
    EXPECT_EQ(h.seat(2).name, "ann");
    EXPECT_EQ(h.seat(2).occupant, 2);
    EXPECT_EQ(h.seat(2).location, "Oslo");
    EXPECT_EQ(h.seat(2).playerId, "id2");
    EXPECT_EQ(h.seat(2).details, "extra");
    EXPECT_EQ(h.seat(2).connected, 1);
    EXPECT_EQ(h.seat(2).fresh, 1);
    EXPECT_EQ(h.state.SeatBet(2), 250);
    EXPECT_EQ(h.seat(3).occupant, 7);
    EXPECT_EQ(h.seat(3).sittingOut, 1);
    // Without "D", or with any other value, the seat is disconnected.
    EXPECT_EQ(h.seat(3).connected, 0);
    EXPECT_EQ(h.seat(4).connected, 0);
    // "0" chips on a seat holding cards is all in; without cards it stays "0".
    EXPECT_EQ(h.seat(3).chipsText, kAllInText);
    EXPECT_EQ(h.seat(4).chipsText, "0");
    EXPECT_EQ(h.seat(5).chipsText, kAllInText);
    EXPECT_EQ(h.state.Dealer(), 2);
    EXPECT_TRUE(result.dealerGiven);
    EXPECT_EQ(h.state.BetUnit(), 50);
    EXPECT_EQ(h.state.RakeText(), "1.50");
    EXPECT_TRUE(h.state.TourneyLocked());
    EXPECT_EQ(result.turnSeat, 3);
    EXPECT_EQ(h.state.PotAmount(0), 1250);
    EXPECT_EQ(h.table.Pot(0)->label, kActivePot);
    EXPECT_TRUE(h.state.SeatInput());

    // Without "ST", "U" and "D" those fields keep their values; "A" of -1 is no turn.
    const auto second = h.state.ApplyTableState(Line("7 t A=-1"), 0);
    EXPECT_TRUE(h.state.TourneyLocked());
    EXPECT_EQ(h.state.BetUnit(), 50);
    EXPECT_EQ(h.state.Dealer(), 2);
    EXPECT_FALSE(second.dealerGiven);
    EXPECT_EQ(second.turnSeat, -1);
    h.state.ApplyTableState(Line("7 t ST=r"), 0);
    EXPECT_FALSE(h.state.TourneyLocked());
}

TEST(HandState, PlayerActionChangesOnlyWhatItCarries)
{
    Hand h;
    h.state.ApplyTableState(Line("7 t U1N=ann U1B=40 U1L=Oslo U1D=0"), 0);
    h.seat(1).fresh = 0;
    auto bet = h.state.ApplyPlayerAction(Line("9 t X=1 F=2"));
    EXPECT_EQ(bet.kind, PlayerActionResult::kUpdated);
    EXPECT_TRUE(bet.betGiven);
    EXPECT_FALSE(bet.redraw);
    EXPECT_EQ(h.state.SeatBet(1), 200);
    EXPECT_EQ(h.seat(1).name, "ann");
    EXPECT_EQ(h.seat(1).chipsText, "40");
    EXPECT_EQ(h.seat(1).location, "Oslo");
    EXPECT_EQ(h.seat(1).connected, 1);
    EXPECT_EQ(h.seat(1).fresh, 0);

    auto chips = h.state.ApplyPlayerAction(Line("9 t X=1 B=38 T=Call"));
    EXPECT_TRUE(chips.redraw);
    EXPECT_EQ(h.seat(1).fresh, 1);
    EXPECT_TRUE(chips.actionGiven);
    EXPECT_EQ(chips.action, "Call");

    // Leaving: held with "R" = "1", emptied otherwise; the bet goes with the seat.
    auto left = h.state.ApplyPlayerAction(Line("9 t X=1 E=1 R=1 N=x"));
    EXPECT_EQ(left.kind, PlayerActionResult::kLeft);
    EXPECT_EQ(h.seat(1).occupant, kHeldSeat);
    EXPECT_EQ(h.state.SeatBet(1), 0);
    h.state.ApplyPlayerAction(Line("9 t X=1 R=0"));
    EXPECT_EQ(h.seat(1).occupant, kEmptySeat);
}

TEST(HandState, OutOfRangeIndicesChangeNothing)
{
    // A heads-up table: seats 0 and 1, pots 0 and 1.
    CHoldemTable table(3);
    TableHandState state(table);
    state.ApplyTableState(Line("7 t D=1 U0N=ann U0B=10 U1N=bob U1B=10"), 0);
    for (const char* line : {"9 t X=2 N=eve F=5", "9 t X=-1 F=5", "9 t X=99999999999 F=5", "9 t X=abc F=5",
                             "5 t X=2 O=1", "15 t X=9 L=Bet", "19 t X=2 C=fold"}) {
        SCOPED_TRACE(line);
        const CQZMessage message = Line(line);
        EXPECT_EQ(state.ApplyPlayerAction(message).kind, PlayerActionResult::kNone);
        EXPECT_EQ(state.ReadTurn(message).seat, -1);
        EXPECT_EQ(state.ReadSeatValue(message, "L").seat, -1);
    }
    const auto bad = state.ApplyTableState(Line("7 t D=2 A=5 U0N=ann U1N=bob"), 0);
    EXPECT_FALSE(bad.dealerGiven);
    EXPECT_EQ(state.Dealer(), 1);
    EXPECT_EQ(bad.turnSeat, -1);
    EXPECT_EQ(state.UpdatePot(Line("41 t X=2 A=5")), -1);
    EXPECT_EQ(state.UpdatePot(Line("41 t A=5")), -1);
    EXPECT_EQ(state.UpdatePot(Line("41 t X=1 A=5")), 1);
    EXPECT_EQ(table.Pot(1)->label, "Side pot 1");
    EXPECT_EQ(state.UpdatePot(Line("41 t X=1 A=0")), 1);
    EXPECT_TRUE(table.Pot(1)->label.empty());
    // Pot and seat keys beyond the table are never read.
    EXPECT_TRUE(state.CollectPots(Line("16 t P2T=5 P0C7=1 P0M7=0")).pots.empty());
    EXPECT_TRUE(state.AwardPots(Line("21 t P0M5=5 P9M0=5"), 0).pots.empty());
}

TEST(HandState, CollectionPausesAndMoves)
{
    Hand h;
    h.state.ApplyTableState(Line("7 t U=1 U0N=a U0F=4 U1N=b U1F=0 U2N=c U2F=10"), 0);
    // Pot 0 is 0 and skipped without a pause; pot 1 opens a side pot; pot 2 alone pauses.
    const CollectPlan plan =
        h.state.CollectPots(Line("16 t P0T=0 P0C0=4 P0M0=0 P1T=8 P1C0=4 P1M0=0 P1C1=3 P1M1=0 P1C2=4 P1M2=6 "
                                 "P2T=6 P2C2=6 P2M2=0"));
    ASSERT_EQ(plan.pots.size(), 2u);
    EXPECT_TRUE(plan.chipsMoved);
    EXPECT_EQ(plan.pots[0].pot, 1);
    EXPECT_EQ(plan.pots[0].pauseBeforeMs, 0u);
    EXPECT_EQ(plan.pots[1].pot, 2);
    EXPECT_EQ(plan.pots[1].pauseBeforeMs, kCollectPauseMs);
    // Seat 1's bet text is "0": it moves nothing, even with its keys.
    ASSERT_EQ(plan.pots[0].moves.size(), 2u);
    EXPECT_EQ(plan.pots[0].moves[0].seat, 0);
    EXPECT_EQ(plan.pots[0].moves[0].amount, 400);
    EXPECT_EQ(plan.pots[0].moves[1].seat, 2);
    // What stays in front of seat 2 after pot 1 is what pot 2 takes.
    ASSERT_EQ(plan.pots[1].moves.size(), 1u);
    EXPECT_EQ(plan.pots[1].moves[0].amount, 600);
    EXPECT_EQ(h.seat(2).betText, "0");
    EXPECT_EQ(h.state.TotalBets(), 0);
    // Side pots open one after the other, each moving the pot shown before it aside.
    EXPECT_TRUE(plan.pots[0].opensSidePot);
    EXPECT_EQ(plan.pots[0].leavingPot, 0);
    EXPECT_TRUE(plan.pots[1].opensSidePot);
    EXPECT_EQ(plan.pots[1].leavingPot, 1);
    EXPECT_EQ(plan.pots[1].leavingAmount, 800);
    EXPECT_EQ(h.state.PotsShown(), 2);
    EXPECT_EQ(h.table.Pot(2)->label, "Side pot 2");
}

TEST(HandState, AwardGoesSidePotsFirst)
{
    Hand h;
    h.state.ApplyTableState(Line("7 t U0N=a U0C0=1 U0C1=2 U3N=b U3C0=3 U3C1=4"), 0);
    h.seat(0).cards = {1, 2, -1, -1, -1, -1, -1};
    h.seat(3).cards = {3, 4, -1, -1, -1, -1, -1};
    EXPECT_TRUE(h.state.TakeFlopSeen());
    EXPECT_FALSE(h.state.TakeFlopSeen());
    const AwardPlan plan = h.state.AwardPots(Line("21 t P0M3=20 P0W3=1 P8M0=5 P8W0=2 P1M0=7"), 0);
    ASSERT_EQ(plan.pots.size(), 3u);
    EXPECT_EQ(plan.pots[0].pot, 8);
    EXPECT_EQ(plan.pots[0].from, -1);
    EXPECT_EQ(plan.pots[0].pauseBeforeMs, kCollectPauseMs);
    EXPECT_EQ(plan.pots[0].winners[0].wText, "2");
    EXPECT_EQ(plan.pots[1].pot, 1);
    EXPECT_EQ(plan.pots[1].from, 1);
    EXPECT_EQ(plan.pots[1].pauseBeforeMs, kLaterAwardPauseMs);
    EXPECT_EQ(plan.pots[2].pot, 0);
    EXPECT_EQ(plan.pots[2].winners[0].seat, 3);
    EXPECT_EQ(plan.pots[2].winners[0].amount, 2000);
    EXPECT_EQ(h.seat(3).betText, "20");
    // The own seat 0 won two pots, after the flop, against another shown hand.
    EXPECT_TRUE(plan.stats.showdown);
    EXPECT_EQ(plan.stats.wins, 2);
    EXPECT_EQ(plan.stats.winsAfterFlop, 2);
    EXPECT_EQ(plan.stats.showdownWins, 2);
}

TEST(HandState, ResetClearsTheHand)
{
    Hand h;
    h.state.ApplyTableState(Line("7 t U=1 R=2 P0=30 C0=1 C1=2 C2=3 U0N=a U0F=5 U0C0=4"), 0);
    h.seat(0).cards[0] = 4;
    h.state.CollectPots(Line("16 t P1T=4"));
    h.state.ResetForNewHand();
    EXPECT_EQ(h.state.BetUnit(), 0);
    EXPECT_EQ(h.state.DealCounter(), 0);
    EXPECT_EQ(h.state.PotsShown(), 0);
    EXPECT_EQ(h.state.PotAmount(0), 0);
    EXPECT_TRUE(h.state.RakeText().empty());
    EXPECT_TRUE(h.table.Pot(0)->label.empty());
    EXPECT_TRUE(h.seat(0).betText.empty());
    EXPECT_EQ(h.seat(0).cards[0], kNoCard);
    EXPECT_EQ(h.state.Board()[0], kNoCard);
    // The seat itself stays.
    EXPECT_EQ(h.seat(0).name, "a");
}

TEST(HandState, StatusLineTimes)
{
    struct Case {
        const char* line;
        uint64_t clearsAfter; // 0: never
    };
    for (const Case& c : {Case{"48 t M=hi", 10000}, Case{"48 t M=hi T=-5", 10000}, Case{"48 t M=hi T=2500", 2500},
                          Case{"48 t M=hi T=0", 0}, Case{"7 t Q=hi QT=300", 300}}) {
        SCOPED_TRACE(c.line);
        Hand h;
        const CQZMessage message = Line(c.line);
        TString text;
        const bool seven = message.Type() == 7;
        if (seven)
            EXPECT_TRUE(h.state.ApplyTableState(message, 1000).statusGiven);
        else
            EXPECT_TRUE(h.state.SetStatus(message, "M", "T", 1000, text));
        const uint64_t limit = c.clearsAfter ? c.clearsAfter : 1000000;
        EXPECT_FALSE(h.state.StatusExpired(1000 + limit));
        EXPECT_EQ(h.state.StatusExpired(1000 + limit + 1), c.clearsAfter != 0);
        // Once only.
        EXPECT_FALSE(h.state.StatusExpired(1000 + limit + 2));
    }
    // Without "M" nothing changes.
    Hand h;
    TString text;
    EXPECT_FALSE(h.state.SetStatus(Line("48 t T=5"), "M", "T", 0, text));
    // A time of 0 stops an earlier line's clock: the new text stays.
    h.state.SetStatus(Line("48 t M=a T=100"), "M", "T", 0, text);
    h.state.SetStatus(Line("48 t M=b T=0"), "M", "T", 50, text);
    EXPECT_FALSE(h.state.StatusExpired(1000));
}

} // namespace
