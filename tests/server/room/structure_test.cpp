/*
 * Checks the betting arithmetic on plain values, with no table running. LegalChoices turns a
 * limit, a round and a seat into the call and the range of raises, and ApplyRaise books a raise
 * into the round. The later tests run the two in turn, so what ApplyRaise leaves in the round
 * decides the next range. Amounts are whole cents, and a raise is given as the total it reaches,
 * not what it adds.
 */
#include <gtest/gtest.h>

#include "server/room/rules/structure.h"

namespace room {
namespace {

TEST(Structure, LimitFromTheGameCode)
{
    EXPECT_EQ(LimitOfCode("HST"), Limit::kFixed);
    EXPECT_EQ(LimitOfCode("OPL"), Limit::kPot);
    EXPECT_EQ(LimitOfCode("BHL"), Limit::kHalfPot);
    EXPECT_EQ(LimitOfCode("TNL"), Limit::kNo);
}

struct ChoiceRow {
    const char* name;
    Limit limit;
    // Values in order: the least bet, the pot, the high bet, the last raise and the bets so far;
    // one test below adds the larger opening bet.
    Round round;
    // What the seat has already put in this round, its remaining stack, and whether it may still
    // raise, which the rows leave out when it may.
    Seat seat;
    Choices expected;
};

// Blinds 1.00/2.00 (or a fixed bet of 2.00) unless a row says otherwise.
TEST(Structure, LegalAmounts)
{
    // The pot limits count the call first: facing 500 with 1000 in the pot, the call makes 1500,
    // so the most is 500 + 1500 = 2000, or 500 + 750 = 1250 at half-pot. When no raise is allowed,
    // both bounds are 0.
    const ChoiceRow rows[] = {
        {"fixed, first to act before the flop",
         Limit::kFixed,
         {200, 300, 200, 200, 1},
         {0, 10000},
         {200, true, 400, 400}},
        {"fixed, the fourth bet caps the round",
         Limit::kFixed,
         {200, 2300, 800, 200, 4},
         {0, 10000},
         {800, false, 0, 0}},
        {"fixed, completing a bring-in", Limit::kFixed, {200, 450, 50, 0, 0}, {0, 10000}, {50, true, 200, 200}},
        {"fixed, a short stack raises all in", Limit::kFixed, {200, 300, 200, 200, 1}, {0, 300}, {200, true, 300, 300}},
        {"pot, first to act before the flop", Limit::kPot, {200, 300, 200, 200, 1}, {0, 10000}, {200, true, 400, 700}},
        {"pot, facing a bet of the pot", Limit::kPot, {200, 1000, 500, 500, 1}, {0, 10000}, {500, true, 1000, 2000}},
        {"half-pot, facing the same bet",
         Limit::kHalfPot,
         {200, 1000, 500, 500, 1},
         {0, 10000},
         {500, true, 1000, 1250}},
        {"half-pot, opening", Limit::kHalfPot, {200, 1000, 0, 0, 0}, {0, 10000}, {0, true, 200, 500}},
        {"half-pot, a small pot still allows the least bet",
         Limit::kHalfPot,
         {200, 100, 0, 0, 0},
         {0, 10000},
         {0, true, 200, 200}},
        {"no limit, the least raise is the last full raise",
         Limit::kNo,
         {200, 900, 600, 400, 2},
         {0, 10000},
         {600, true, 1000, 10000}},
        {"no limit, the big blind may raise its own blind",
         Limit::kNo,
         {200, 400, 200, 200, 1},
         {200, 5000},
         {0, true, 400, 5200}},
        {"no limit, all in for less than a raise",
         Limit::kNo,
         {200, 900, 600, 400, 2},
         {0, 800},
         {600, true, 800, 800}},
        {"no limit, not reopened by a short all-in",
         Limit::kNo,
         {200, 1500, 800, 400, 2},
         {600, 10000, false},
         {200, false, 0, 0}},
        {"a stack short of the call", Limit::kNo, {200, 900, 600, 400, 2}, {0, 450}, {450, false, 0, 0}},
    };
    for (const ChoiceRow& row : rows) {
        SCOPED_TRACE(row.name);
        const Choices got = LegalChoices(row.limit, row.round, row.seat);
        EXPECT_EQ(got.call, row.expected.call);
        EXPECT_EQ(got.raise, row.expected.raise);
        EXPECT_EQ(got.minTo, row.expected.minTo);
        EXPECT_EQ(got.maxTo, row.expected.maxTo);
    }
}

TEST(Structure, AShortAllInDoesNotReopenOrRaiseTheLeastRaise)
{
    Round round{200, 300, 200, 200, 1};
    // Going from 200 to 600 is a raise of 400, above the 200 needed, so it counts as a bet and
    // sets the next least raise.
    EXPECT_TRUE(ApplyRaise(Limit::kNo, round, 0, 600));
    EXPECT_EQ(round.lastRaise, 400);
    EXPECT_EQ(round.bets, 2);
    // All in for 800, short of the 1000 a full raise needs.
    EXPECT_FALSE(ApplyRaise(Limit::kNo, round, 0, 800));
    // The short all-in still moves the high bet and the pot (300 + 600 + 800 = 1700), but
    // lastRaise stays 400, so the next raise must reach 800 + 400 = 1200.
    EXPECT_EQ(round.highBet, 800);
    EXPECT_EQ(round.bets, 2);
    EXPECT_EQ(round.pot, 1700);
    EXPECT_EQ(LegalChoices(Limit::kNo, round, {0, 10000}).minTo, 1200);

    // In fixed limit a short all-in is no bet towards the cap.
    Round fixed{200, 300, 200, 200, 1};
    EXPECT_FALSE(ApplyRaise(Limit::kFixed, fixed, 0, 300));
    EXPECT_EQ(fixed.bets, 1);
    EXPECT_TRUE(ApplyRaise(Limit::kFixed, fixed, 0, 400));
    EXPECT_EQ(fixed.bets, 2);
}

TEST(Structure, OpenPairOnFourthStreet)
{
    // Small bet 2.00, big bet 4.00: the opener may bet either.
    Round round{200, 1000, 0, 0, 0, 400};
    const Choices opening = LegalChoices(Limit::kFixed, round, {0, 10000});
    EXPECT_EQ(opening.minTo, 200);
    EXPECT_EQ(opening.maxTo, 400);
    // After a big bet the raises are big bets too.
    EXPECT_TRUE(ApplyRaise(Limit::kFixed, round, 0, 400));
    const Choices facing = LegalChoices(Limit::kFixed, round, {0, 10000});
    EXPECT_EQ(facing.minTo, 800);
    EXPECT_EQ(facing.maxTo, 800);
    // After a small bet they stay small.
    Round small{200, 1000, 0, 0, 0, 400};
    EXPECT_TRUE(ApplyRaise(Limit::kFixed, small, 0, 200));
    EXPECT_EQ(LegalChoices(Limit::kFixed, small, {0, 10000}).maxTo, 400);
}

TEST(Structure, CompletingABringInIsTheFirstBet)
{
    // Going from 50 to 200 adds only 150, yet it is booked as a full bet of 200; a lastRaise of
    // 150 would make the next least raise 350 instead of 400.
    Round round{200, 450, 50, 0, 0};
    EXPECT_TRUE(ApplyRaise(Limit::kNo, round, 0, 200));
    EXPECT_EQ(round.lastRaise, 200);
    EXPECT_EQ(LegalChoices(Limit::kNo, round, {0, 10000}).minTo, 400);
}

} // namespace
} // namespace room
