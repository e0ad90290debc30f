/*
 * Checks the computer player in three parts: the chance it estimates by dealing hands out, the
 * action it picks from a chance and the offered choices, and the cards it throws away in badugi.
 * The estimates are random samples, so most are held to loose bounds under a fixed seed. Hands
 * whose result is certain are compared exactly.
 */
#include <gtest/gtest.h>

#include "eval_fixture.h"
#include "server/room/table/bot.h"

namespace room {
namespace {

// `others` has one entry per opponent, holding the cards known of that hand; an empty entry is an
// opponent of whom nothing is known. A fresh generator with the same seed on every call makes
// results repeatable.
double Chance(Game game, const char* own, const char* board, std::vector<std::vector<int>> others, int trials = 300)
{
    Rng rng(77);
    return EstimateChance({game, Cards(own), Cards(board), std::move(others)}, trials, rng);
}

TEST(Bot, ChanceFromDealingTheHandOut)
{
    const std::vector<std::vector<int>> one(1), three(3);
    // The nuts on the river win every deal.
    EXPECT_DOUBLE_EQ(Chance(Game::kHoldem, "As Ks", "Qs Js Ts 2c 3d", one), 1.0);
    EXPECT_DOUBLE_EQ(Chance(Game::kHoldem, "2c 3d", "As Ks Qs Js Ts", one), 0.5) << "the board plays: a tie each time";
    EXPECT_GT(Chance(Game::kHoldem, "Ac Ad", "", one), 0.75);
    EXPECT_LT(Chance(Game::kHoldem, "7c 2d", "", one), 0.45);
    EXPECT_LT(Chance(Game::kHoldem, "Ac Ad", "", three), Chance(Game::kHoldem, "Ac Ad", "", one));
    EXPECT_GT(Chance(Game::kOmahaHiLo, "Ac 2d 3h Ks", "4s 5c Kd", one), 0.6);
    EXPECT_GT(Chance(Game::kBadugi, "Ac 2d 3h 4s", "", three), 0.95);
    // Stud: an opponent's up cards are part of what it holds.
    EXPECT_LT(Chance(Game::kStud, "2c 3d 9h Jc", "", {Cards("Ah As Ad Ac")}), 0.01);
}

TEST(Bot, OneSeedOneEstimate)
{
    EXPECT_EQ(Chance(Game::kOmaha, "Ac Kd 3h 9s", "", std::vector<std::vector<int>>(2), 50),
              Chance(Game::kOmaha, "Ac Kd 3h 9s", "", std::vector<std::vector<int>>(2), 50));
}

TEST(Bot, Decisions)
{
    Rng rng(1);
    // The fields are the amount to call, whether raising is allowed, and the lowest and highest
    // total to raise to.
    const Choices freeCheck{0, true, 200, 200};
    const Choices facingBet{500, true, 1000, 1000};
    const Choices noRaise{500, false, 0, 0};
    EXPECT_EQ(Decide(0.2, 1, freeCheck, 1000, rng).action, Action::kCheckOrCall);
    const BotMove strong = Decide(0.95, 1, freeCheck, 1000, rng);
    EXPECT_EQ(strong.action, Action::kBetOrRaise);
    EXPECT_EQ(strong.to, 200);
    // 500 to call into a pot of 1000: a chance of a third pays for it.
    EXPECT_EQ(Decide(0.35, 1, noRaise, 1000, rng).action, Action::kCheckOrCall);
    // Calling 500 plays for 1500 in all, so the break-even chance is 500 / 1500, about 0.333. At
    // 0.3 the call returns 450 on average and is folded; at 0.35 it returns 525 and is made.
    EXPECT_EQ(Decide(0.3, 1, noRaise, 1000, rng).action, Action::kFold);
    EXPECT_EQ(Decide(0.95, 1, noRaise, 1000, rng).action, Action::kCheckOrCall);
    EXPECT_EQ(Decide(0.95, 1, facingBet, 1000, rng).action, Action::kBetOrRaise);
}

TEST(Bot, KeepsItsBestBadugi)
{
    // Results are indexes into the hand. Ad shares its rank with the ace kept, so index 1 goes;
    // among four clubs the ace stays and the other three go.
    EXPECT_EQ(BadugiDiscards(Cards("Ac Ad 2h 3s")), (std::vector<int>{1}));
    EXPECT_EQ(BadugiDiscards(Cards("Ac 2c 3c 4c")), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(BadugiDiscards(Cards("Kc Qd Jh Ts")).empty());
}

} // namespace
} // namespace room
