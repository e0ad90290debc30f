/*
 * Drives BettingRound in three ways: scripted hands with known results, a look at the options
 * offered after particular bets, and seeded random play. The scripts follow whose turn it is,
 * whether an action is accepted and the final pot. Random play has no expected result, so it
 * checks rules that must hold whatever happens. In both, a player's chips are the stack plus the
 * bet in front, and the pot already counts those bets.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "server/room/cards/deck.h"
#include "server/room/table/betting_round.h"

namespace room {
namespace {

// One attempted action. For a bet or raise, `to` is the total the seat's bet reaches, not the
// chips added: a big blind with 200 in front that raises to 600 puts in 400 more.
struct Step {
    int seat;
    Action action;
    int64_t to = 0;
    // False marks an action the round must refuse. The next step then names the same seat, which
    // shows that a refusal does not pass the turn on.
    bool taken = true;
};

struct Script {
    const char* name;
    Limit limit;
    Round round;
    // Listed in the order they act, which need not be seat order: the stud scripts list seats 2,
    // 3, 0 and seat 2 opens.
    std::vector<Player> players;
    std::vector<Step> steps;
    int64_t pot; // when the round is over
};

constexpr Action kFold = Action::kFold, kCall = Action::kCheckOrCall, kRaise = Action::kBetOrRaise;

// Blinds 1.00/2.00; before the flop the blinds are in front of the last two.
TEST(BettingRound, Scripts)
{
    // The second value is the pot, which already holds the posted blinds: 100 + 200 = 300. The
    // players' stacks have been reduced by the same amounts.
    const Round blinds{200, 300, 200, 200, 1};
    const Round flop{200, 1000, 0, 0, 0};
    // Pots can be checked by hand. Short all-in: a bet of 200 raised to 300 adds 100, less than a
    // full raise of 200, so seat 0 may just call, and 1000 + 3 * 300 = 1900. Fixed limit: the
    // blind counts as the first bet, 400, 600 and 800 are the next three, 1000 is refused, and 2 *
    // 800 = 1600. Stud: three bring-ins of 50 on a pot of 400 make 550.
    const Script scripts[] = {
        {"everyone calls, the big blind checks its option",
         Limit::kNo,
         blinds,
         {{0, 10000}, {1, 9900, 100}, {2, 9800, 200}},
         {{0, kCall}, {1, kCall}, {2, kCall}},
         600},
        {"the big blind raises its option and the others act again",
         Limit::kNo,
         blinds,
         {{0, 10000}, {1, 9900, 100}, {2, 9800, 200}},
         {{0, kCall}, {1, kCall}, {2, kRaise, 600}, {0, kCall}, {1, kFold}},
         1400},
        {"a short all-in does not reopen the betting",
         Limit::kNo,
         flop,
         {{0, 10000}, {1, 300}, {2, 10000}},
         {{0, kRaise, 200}, {1, kRaise, 300}, {2, kCall}, {0, kRaise, 600, false}, {0, kCall}},
         1900},
        {"a full raise does",
         Limit::kNo,
         flop,
         {{0, 10000}, {1, 10000}, {2, 10000}},
         {{0, kRaise, 200}, {1, kRaise, 400}, {2, kCall}, {0, kRaise, 600}, {1, kCall}, {2, kCall}},
         2800},
        {"fixed limit caps at four bets",
         Limit::kFixed,
         blinds,
         {{0, 9900, 100}, {1, 9800, 200}},
         {{0, kRaise, 400}, {1, kRaise, 600}, {0, kRaise, 800}, {1, kRaise, 1000, false}, {1, kCall}},
         1600},
        {"raises outside the bounds are refused",
         Limit::kPot,
         flop,
         {{0, 10000}, {1, 10000}},
         {{0, kRaise, 100, false}, {0, kRaise, 1100, false}, {0, kRaise, 1000}, {1, kCall}},
         3000},
        {"everyone folds to the big blind",
         Limit::kNo,
         blinds,
         {{0, 10000}, {1, 9900, 100}, {2, 9800, 200}},
         {{0, kFold}, {1, kFold}, {2, kCall, 0, false}},
         300},
        {"stud: the bring-in is called round and the round ends",
         Limit::kFixed,
         {200, 400, 0, 0, 0, 0, 50},
         {{2, 10000}, {3, 10000}, {0, 10000}},
         {{2, kCall}, {3, kCall}, {0, kCall}},
         550},
        {"stud: a completion makes the bring-in act again",
         Limit::kFixed,
         {200, 400, 0, 0, 0, 0, 50},
         {{2, 10000}, {3, 10000}, {0, 10000}},
         {{2, kCall}, {3, kRaise, 200}, {0, kCall}, {2, kCall}},
         1000},
        {"all in and called: nobody is left to bet",
         Limit::kNo,
         flop,
         {{0, 500}, {1, 10000}},
         {{0, kRaise, 500}, {1, kCall}},
         2000},
    };
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.name);
        BettingRound round(script.limit, script.round, script.players);
        for (size_t i = 0; i < script.steps.size(); ++i) {
            const Step& step = script.steps[i];
            SCOPED_TRACE("step " + std::to_string(i));
            // Once the round is over there is no seat to compare with, as after everyone folds to
            // the big blind. Act must still refuse, and the turn check below is skipped.
            if (!step.taken && round.ToAct() < 0) {
                EXPECT_FALSE(round.Act(step.action, step.to));
                continue;
            }
            // Stops the test at the first wrong turn, since the remaining steps would then be
            // played by the wrong seats.
            ASSERT_EQ(round.ToAct(), step.seat);
            EXPECT_EQ(round.Act(step.action, step.to), step.taken);
        }
        EXPECT_EQ(round.ToAct(), -1);
        EXPECT_EQ(round.State().pot, script.pot);
        // The pot is left out of this sum because it contains the same bets; adding it would count
        // them twice. Bets stay in front of the players after the round ends, so stack plus bet
        // must equal the starting total.
        int64_t chips = 0, start = 0;
        for (const Player& p : round.Players())
            chips += p.stack + p.bet;
        for (const Player& p : script.players)
            start += p.stack + p.bet;
        EXPECT_EQ(chips, start) << "chips came or went";
    }
}

TEST(BettingRound, OptionsOfTheSeatToAct)
{
    // Seat 1 has just 300 chips, so after a bet of 200 a full raise to 400 is out of reach and its
    // one raise is all in: minTo and maxTo are both 300.
    BettingRound round(Limit::kNo, {200, 1000, 0, 0, 0}, {{0, 10000}, {1, 300}, {2, 10000}});
    ASSERT_TRUE(round.Act(Action::kBetOrRaise, 200));
    const Choices facingBet = round.Options();
    EXPECT_EQ(facingBet.call, 200);
    EXPECT_EQ(facingBet.minTo, 300);
    EXPECT_EQ(facingBet.maxTo, 300);
    ASSERT_TRUE(round.Act(Action::kBetOrRaise, 300));
    const Choices afterShort = round.Options();
    EXPECT_EQ(afterShort.call, 300);
    // The smallest raise is still measured by the last full bet of 200, not by the short raise of
    // 100: 300 + 200 = 500.
    EXPECT_EQ(afterShort.minTo, 500);
}

// Seeded random play, wrong amounts included, in every structure: each round ends, chips stay,
// the seat to act is always one that can, and what is refused changes nothing.
TEST(BettingRound, RandomPlayKeepsTheRules)
{
    Rng rng(31337);
    const Limit limits[] = {Limit::kFixed, Limit::kPot, Limit::kHalfPot, Limit::kNo};
    for (int game = 0; game < 2000; ++game) {
        const Limit limit = limits[game % 4];
        std::vector<Player> players;
        // Two to nine players.
        const int count = 2 + static_cast<int>(rng.Below(8));
        // Stacks run from 50 to 3049, so some cannot cover a bet of 100 and short all-ins come up.
        for (int seat = 0; seat < count; ++seat)
            players.push_back({seat, 50 + static_cast<int64_t>(rng.Below(3000))});
        BettingRound round(limit, {100, static_cast<int64_t>(rng.Below(1000)), 0, 0, 0}, players);
        const int64_t start = round.State().pot;
        int64_t chips = 0;
        for (const Player& p : players)
            chips += p.stack;
        int steps = 0;
        for (; round.ToAct() >= 0 && steps < 200; ++steps) {
            // ToAct gives a seat number. It works as an index here because the seats are numbered
            // from 0 in the order of the vector.
            const Player& p = round.Players()[static_cast<size_t>(round.ToAct())];
            ASSERT_FALSE(p.folded);
            ASSERT_GT(p.stack, 0);
            const Choices c = round.Options();
            // One pick in ten folds, four check or call, one tries a raise that is too high and
            // four raise within the bounds. When raising is not offered, whatever does not fold
            // checks or calls.
            const uint32_t pick = rng.Below(10);
            if (pick == 0) {
                ASSERT_TRUE(round.Act(Action::kFold));
            } else if (pick < 5 || !c.raise) {
                ASSERT_TRUE(round.Act(Action::kCheckOrCall));
            } else if (pick == 5) {
                const Round before = round.State();
                // One chip above the maximum must be refused. The turn stays where it was, so the
                // same seat picks again on the next pass.
                ASSERT_FALSE(round.Act(Action::kBetOrRaise, c.maxTo + 1));
                ASSERT_EQ(round.State().pot, before.pot);
            } else {
                // The + 1 makes maxTo itself reachable, and when minTo equals maxTo it leaves
                // Below(1), which is 0.
                ASSERT_TRUE(
                    round.Act(Action::kBetOrRaise,
                              c.minTo + static_cast<int64_t>(rng.Below(static_cast<uint32_t>(c.maxTo - c.minTo + 1)))));
            }
        }
        ASSERT_LT(steps, 200) << "a round that never ends";
        int64_t left = 0, bets = 0;
        // Counts the players who have not folded. A last player left after folds need not have
        // matched the high bet, so the check below applies from two players up.
        const auto in =
            std::count_if(round.Players().begin(), round.Players().end(), [](const Player& p) { return !p.folded; });
        for (const Player& p : round.Players()) {
            ASSERT_GE(p.stack, 0);
            left += p.stack;
            bets += p.bet;
            // Whoever is still in with chips behind has matched the high bet.
            if (in > 1 && !p.folded && p.stack > 0) {
                ASSERT_EQ(p.bet, round.State().highBet);
            }
        }
        ASSERT_EQ(left + bets, chips);
        // The pot must have grown by exactly the chips now in front of the players, folded ones
        // included.
        ASSERT_EQ(round.State().pot, start + bets);
    }
}

} // namespace
} // namespace room
