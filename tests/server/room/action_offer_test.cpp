/*
 * Checks the offer of actions a player gets and how the reply to it is read back. Each case runs
 * LegalChoices on a limit, a round and a seat, and OfferFor turns the result into lettered
 * captions and amount bounds. ReadAnswer then takes a letter and a typed amount against such an
 * offer and gives an action or nothing. Rounds, seats and raise-to values are in hundredths, while
 * captions and bounds are text in whole units, so 400 appears as "Raise 4" and "4.00".
 */
#include <gtest/gtest.h>

#include "server/room/wire/action_offer.h"

namespace room {
namespace {

using Captions = std::vector<std::pair<std::string, std::string>>;

// One situation and the offer expected for it. The captions are compared in order, letters
// included, so a choice that is missing must be left out of the list.
struct OfferRow {
    const char* name;
    Limit limit;
    Round round;
    Seat seat;
    Captions captions;
    const char* min; // empty: no bounds go out
    const char* max;
};

TEST(ActionOffer, CaptionsAndBounds)
{
    // With 200 to match, the smallest raise goes to 400, hence "4.00". The upper bound is what the
    // seat has already put in plus what it has left: 0 + 10000 for the first row and 200 + 9800
    // for the second, both "100.00".
    const Round blinds{200, 300, 200, 200, 1};
    const OfferRow rows[] = {
        {"no limit, first to act",
         Limit::kNo,
         blinds,
         {0, 10000},
         {{"a", "Fold"}, {"b", "Call 2"}, {"c", "Raise 4"}},
         "4.00",
         "100.00"},
        {"the big blind's option",
         Limit::kNo,
         blinds,
         {200, 9800},
         {{"a", "Fold"}, {"b", "Check"}, {"c", "Raise 4"}},
         "4.00",
         "100.00"},
        {"pot limit, opening",
         Limit::kPot,
         {200, 1250, 0, 0, 0},
         {0, 10000},
         {{"a", "Fold"}, {"b", "Check"}, {"c", "Bet 2"}},
         "2.00",
         "12.50"},
        {"fixed limit, opening",
         Limit::kFixed,
         {200, 600, 0, 0, 0},
         {0, 10000},
         {{"a", "Fold"}, {"b", "Check"}, {"c", "Bet 2"}},
         "",
         ""},
        {"fixed limit, capped",
         Limit::kFixed,
         {200, 2300, 800, 200, 4},
         {0, 10000},
         {{"a", "Fold"}, {"b", "Call 8"}},
         "",
         ""},
        {"over a bring-in",
         Limit::kFixed,
         {200, 450, 50, 0, 0},
         {0, 10000},
         {{"a", "Fold"}, {"b", "Call 0.50"}, {"c", "Complete 2"}},
         "",
         ""},
        {"stud's open pair: both bets",
         Limit::kFixed,
         {200, 1000, 0, 0, 0, 400},
         {0, 10000},
         {{"a", "Fold"}, {"b", "Check"}, {"c", "Bet 2"}, {"d", "Bet 4"}},
         "",
         ""},
        {"bringing in",
         Limit::kFixed,
         {200, 400, 0, 0, 0, 0, 50},
         {0, 10000},
         {{"b", "Bring In 0.50"}, {"c", "Complete 2"}},
         "",
         ""},
        {"bringing in at no limit",
         Limit::kNo,
         {200, 400, 0, 0, 0, 0, 50},
         {0, 10000},
         {{"b", "Bring In 0.50"}, {"c", "Complete 2"}},
         "2.00",
         "100.00"},
        {"too short to raise",
         Limit::kNo,
         {200, 900, 600, 400, 2},
         {0, 450},
         {{"a", "Fold"}, {"b", "Call 4.50"}},
         "",
         ""},
    };
    for (const OfferRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The choices and the offer must come from the same limit and round, since the offer is
        // worded from both.
        const ActionOffer offer = OfferFor(row.limit, row.round, LegalChoices(row.limit, row.round, row.seat));
        EXPECT_EQ(offer.captions, row.captions);
        // Looks at the first character of the text: an empty string starts with its terminator, so
        // the row then expects no amounts.
        EXPECT_EQ(offer.amounts, *row.min != 0);
        EXPECT_EQ(offer.min, row.min);
        EXPECT_EQ(offer.max, row.max);
    }
}

TEST(ActionOffer, Answers)
{
    const Round blinds{200, 300, 200, 200, 1};
    const ActionOffer noLimit = OfferFor(Limit::kNo, blinds, LegalChoices(Limit::kNo, blinds, {0, 10000}));
    const ActionOffer fixed = OfferFor(Limit::kFixed, blinds, LegalChoices(Limit::kFixed, blinds, {0, 10000}));
    // The sixth value, 400, adds a second bet size: "c" bets 200 and "d" bets 400.
    const Round openPair{200, 1000, 0, 0, 0, 400};
    const ActionOffer bigBet = OfferFor(Limit::kFixed, openPair, LegalChoices(Limit::kFixed, openPair, {0, 10000}));
    // The seventh value, 50, is the bring-in. This offer has no fold, so the letter "a" is refused
    // below.
    const Round third{200, 400, 0, 0, 0, 0, 50};
    const ActionOffer bringIn = OfferFor(Limit::kFixed, third, LegalChoices(Limit::kFixed, third, {0, 10000}));
    // A stack of 150 cannot cover the 200 to match, so only fold and call remain, and both raising
    // letters are refused.
    const ActionOffer shortStack = OfferFor(Limit::kNo, blinds, LegalChoices(Limit::kNo, blinds, {0, 150}));
    // What a letter means depends on the offer: "d" takes a typed amount at no limit, is a fixed
    // bet of 400 in the open pair offer, and is refused in the plain fixed one. Typed amounts may
    // equal a bound, so "100" passes as 10000, while "100.01" and "3.99" fall just outside.
    const struct {
        const ActionOffer& offer;
        const char* letter;
        const char* amount;
        std::optional<int64_t> to; // the raise-to; -1 a fold, 0 a check or call
    } rows[] = {
        {noLimit, "a", "", -1},
        {noLimit, "b", "", 0},
        {noLimit, "c", "", 400},
        {noLimit, "d", "7.50", 750},
        {noLimit, "d", "7.5", 750},
        {noLimit, "d", "100", 10000},
        {noLimit, "d", "100.01", std::nullopt},
        {noLimit, "d", "3.99", std::nullopt},
        {noLimit, "d", "1,000", std::nullopt},
        {noLimit, "d", " 7", std::nullopt},
        {noLimit, "d", "-5", std::nullopt},
        {noLimit, "d", "7.505", std::nullopt},
        {noLimit, "d", "7.", std::nullopt},
        {noLimit, "d", "", std::nullopt},
        {noLimit, "e", "", std::nullopt},
        {noLimit, "A", "", std::nullopt},
        {fixed, "c", "", 400},
        {fixed, "d", "4", std::nullopt},
        {bigBet, "c", "", 200},
        {bigBet, "d", "", 400},
        {shortStack, "c", "", std::nullopt},
        {shortStack, "d", "", std::nullopt},
        {bringIn, "a", "", std::nullopt},
        {bringIn, "b", "", 0},
        {bringIn, "c", "", 200},
        {shortStack, "b", "", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.letter) + " " + row.amount);
        const std::optional<Answered> got = ReadAnswer(row.offer, row.letter, row.amount);
        // Stops the test on a mismatch, because the code below dereferences both optionals.
        ASSERT_EQ(got.has_value(), row.to.has_value());
        if (!got)
            continue;
        // The sign of the expected value picks the action: -1 is a fold, 0 a check or call, and
        // 750 a raise to 7.50.
        const Action expected = *row.to < 0 ? Action::kFold : *row.to == 0 ? Action::kCheckOrCall : Action::kBetOrRaise;
        EXPECT_EQ(got->action, expected);
        // For the other actions the row holds a marker and not an amount, so there is nothing to
        // compare.
        if (expected == Action::kBetOrRaise) {
            EXPECT_EQ(got->to, *row.to);
        }
    }
}

TEST(ActionOffer, PlainAmounts)
{
    EXPECT_EQ(PlainAmount(0), "0.00");
    EXPECT_EQ(PlainAmount(5), "0.05");
    EXPECT_EQ(PlainAmount(123456), "1234.56");
    EXPECT_EQ(ParsePlainAmount("0"), 0);
    EXPECT_EQ(ParsePlainAmount("0.05"), 5);
    // Twelve digits before the point are still accepted; the thirteen on the next line are
    // refused.
    EXPECT_EQ(ParsePlainAmount("999999999999.99"), 99999999999999);
    EXPECT_EQ(ParsePlainAmount("9999999999999"), std::nullopt);
    // A digit is needed before the point, and a second point is refused.
    EXPECT_EQ(ParsePlainAmount(".5"), std::nullopt);
    EXPECT_EQ(ParsePlainAmount("1.2.3"), std::nullopt);
}

} // namespace
} // namespace room
