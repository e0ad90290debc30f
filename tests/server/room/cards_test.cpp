/*
 * Tests the numbering of cards and the deck that deals them. The first tests pin the code, name
 * and low rank of a card, which other code can then take for granted. The deck tests compare whole
 * deals: equal seeds give equal orders, a deal has 52 different cards, and a reshuffle returns the
 * right ones. The last test measures whether shuffles and small random draws are evenly spread.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "server/room/cards/card.h"
#include "server/room/cards/deck.h"

namespace room {
namespace {

TEST(Cards, NamesFollowTheCodes)
{
    // A code is suit * 13 + rank, with suits in the order c, d, h, s and ranks from 2 up to the
    // ace. Code 34 is 2 * 13 + 8, the ten of hearts.
    EXPECT_EQ(CardName(0), "2c");
    EXPECT_EQ(CardName(12), "Ac");
    EXPECT_EQ(CardName(13), "2d");
    EXPECT_EQ(CardName(34), "Th");
    EXPECT_EQ(CardName(51), "As");
    EXPECT_EQ(CardName(kHiddenCard), "");
    EXPECT_EQ(CardName(-1), "");
    for (int c = 0; c < kCardCount; ++c)
        EXPECT_EQ(ParseCard(CardName(c)), c);
    for (const char* bad : {"", "A", "1c", "Ax", "ac", "Acc"})
        EXPECT_FALSE(ParseCard(bad)) << bad;
    EXPECT_EQ(ParseCards(" Ah  2c "), (std::vector<int>{38, 0}));
    // One bad card makes the whole list fail; the good ones are not returned alone.
    EXPECT_FALSE(ParseCards("Ah 2x"));
}

TEST(Cards, LowRankPutsTheAceFirst)
{
    EXPECT_EQ(LowRank(*ParseCard("Ad")), 0);
    EXPECT_EQ(LowRank(*ParseCard("2d")), 1);
    EXPECT_EQ(LowRank(*ParseCard("Ks")), 12);
}

// Empties the deck: Deal returns -1 when no card is left, which ends the loop.
std::vector<int> DealAll(Deck& deck)
{
    std::vector<int> cards;
    for (int card = deck.Deal(); card >= 0; card = deck.Deal())
        cards.push_back(card);
    return cards;
}

TEST(Deck, OneSeedOneOrderEveryCardOnce)
{
    Rng a(7), b(7), c(8);
    Deck da(a), db(b), dc(c);
    const std::vector<int> first = DealAll(da);
    EXPECT_EQ(first, DealAll(db));
    EXPECT_NE(first, DealAll(dc));
    ASSERT_EQ(first.size(), 52u);
    EXPECT_EQ(std::set<int>(first.begin(), first.end()).size(), 52u);
    EXPECT_EQ(da.Left(), 0u);
    EXPECT_EQ(da.Deal(), -1);
}

TEST(Deck, ReshuffleKeepsTheUndealtAndAddsTheDiscards)
{
    Rng rng(3);
    Deck deck(rng);
    std::vector<int> dealt;
    for (int i = 0; i < 45; ++i)
        dealt.push_back(deck.Deal());
    const std::vector<int> discards(dealt.begin(), dealt.begin() + 5);
    deck.Reshuffle(discards);
    // 52 - 45 = 7 cards were never dealt, and the 5 discards make 12. The other 40 dealt cards
    // stay out, as they may still be in players' hands.
    EXPECT_EQ(deck.Left(), 12u);
    std::vector<int> rest = DealAll(deck);
    std::vector<int> expected(dealt.begin(), dealt.begin() + 5);
    for (int c = 0; c < kCardCount; ++c)
        if (std::find(dealt.begin(), dealt.end(), c) == dealt.end())
            expected.push_back(c);
    // The order after a reshuffle is random, so both lists are sorted and compared as sets of
    // cards.
    std::sort(rest.begin(), rest.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(rest, expected);
}

// Pearson's statistic of counts that should all be `expected`.
double ChiSquare(const std::vector<int>& counts, double expected)
{
    double sum = 0;
    for (int n : counts)
        sum += (n - expected) * (n - expected) / expected;
    return sum;
}

// A fixed seed, so the figures never change from run to run; the bounds are those a fair draw
// exceeds once in a thousand seeds.
TEST(Deck, CardsAndPlacesAreEvenlySpread)
{
    Rng rng(20261212);
    // A thousand decks for each of the 52 cells, so every count is expected to be 1000.
    constexpr int kDecks = 52 * 1000;
    std::vector<int> firstCard(52), placeOfAce(52);
    for (int i = 0; i < kDecks; ++i) {
        // A new deck each time, but one generator running on, so the shuffles differ.
        Deck deck(rng);
        const std::vector<int> cards = DealAll(deck);
        ++firstCard[static_cast<size_t>(cards[0])];
        // Card 51 is the ace of spades; its index in the deal is the place counted.
        ++placeOfAce[static_cast<size_t>(std::find(cards.begin(), cards.end(), 51) - cards.begin())];
    }
    // 52 counts with a fixed total leave 51 degrees of freedom, for which the one-in-a-thousand
    // bound is about 88. The three counts further down leave 2, with a bound of about 13.8.
    EXPECT_LT(ChiSquare(firstCard, 1000), 88.0);
    EXPECT_LT(ChiSquare(placeOfAce, 1000), 88.0);

    std::vector<int> thirds(3);
    for (int i = 0; i < 30000; ++i)
        ++thirds[rng.Below(3)];
    EXPECT_LT(ChiSquare(thirds, 10000), 13.8);
    EXPECT_EQ(rng.Below(1), 0u);
}

} // namespace
} // namespace room
