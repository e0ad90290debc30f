/*
 * Tests the high hand evaluator, whose single number must sort hands by strength: HighValue works
 * on a mask of cards, and BestHigh also reports which cards of its input it used. Hand-picked
 * tables cover the categories, kickers and ties. Then a count over all five-card hands and a long
 * run of random seven-card hands, compared with the separate ReferenceHigh, look for errors the
 * tables miss.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>

#include "eval_fixture.h"
#include "server/room/eval/high.h"
#include "server/room/eval/reference.h"

namespace room {
namespace {

// Goes through a mask, so the order in which the cards are named cannot affect the value.
uint32_t Value(const std::string& names)
{
    return HighValue(MaskOf(Cards(names)));
}

// Each better than the next.
TEST(HighHands, EveryCategoryInOrder)
{
    const struct {
        const char* cards;
        HighCategory category;
    } rows[] = {
        {"As Ks Qs Js Ts", kStraightFlush}, {"9h 8h 7h 6h 5h", kStraightFlush}, {"5d 4d 3d 2d Ad", kStraightFlush},
        {"Qc Qd Qh Qs 2c", kFourOfAKind},   {"Jc Jd Jh Js Ac", kFourOfAKind},   {"Kc Kd Kh 5s 5c", kFullHouse},
        {"Kc Kd Kh 4s 4c", kFullHouse},     {"Ac Jc 8c 6c 2c", kFlush},         {"Ac Kd Qh Js Tc", kStraight},
        {"6c 5d 4h 3s 2c", kStraight},      {"5c 4d 3h 2s Ac", kStraight},      {"7c 7d 7h Ks 2c", kThreeOfAKind},
        {"Ac Ad Kh Ks Qc", kTwoPair},       {"Ac Ad Kh Ks Jc", kTwoPair},       {"Ac Ad Kh Qs Jc", kOnePair},
        {"Ac Kd Qh Js 9c", kHighCard},      {"7c 5d 4h 3s 2c", kHighCard},
    };
    // Starts at the largest value so that the first row passes; after that each row must be
    // strictly below the one before. This also checks order within a category, such as queens full
    // of kickers aside, nine-high above five-high straight flushes.
    uint32_t previous = UINT32_MAX;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.cards);
        const uint32_t value = Value(row.cards);
        EXPECT_EQ(CategoryOf(value), row.category);
        EXPECT_EQ(value, ReferenceHigh(Cards(row.cards)));
        EXPECT_LT(value, previous);
        previous = value;
    }
}

TEST(HighHands, TiesCompareEqual)
{
    // The ranks match one by one and only the suits differ, which must not break the tie.
    EXPECT_EQ(Value("Ac Kd Qh Js 9c"), Value("Ad Kh Qs Jc 9d"));
    // The board plays for both.
    EXPECT_EQ(Value("2c 3d 9h Ts Jc Qd Kh"), Value("2h 4s 9h Ts Jc Qd Kh"));
    // Same two pairs, so the fifth card alone has to make the values differ.
    EXPECT_NE(Value("Ac Ad Kh Ks Qc"), Value("Ac Ad Kh Ks Jc"));
}

TEST(HighHands, TheBestFiveOfSeven)
{
    const struct {
        const char* cards;
        HighCategory category;
        const char* best;
    } rows[] = {
        {"Kc Kd Kh 5s 5c 5d 2h", kFullHouse, "Kc Kd Kh 5s 5c"},
        {"5c 5d 5h Kc Kd Ks 2h", kFullHouse, "5c 5d Kc Kd Ks"},
        {"Ac Ad Kh Ks 7c 7d 2h", kTwoPair, "Ac Ad Kh Ks 7c"},
        {"Ah 2h 5h 9h Jh Kh 3c", kFlush, "Ah 9h Jh Kh 5h"},
        {"9c Td Jh Qs Kc Kd 2h", kStraight, "9c Td Jh Qs Kc"},
        {"Ac 2d 3h 4s 5c 6d Kh", kStraight, "2d 3h 4s 5c 6d"},
        {"Ac 2c 3c 4c 5c 6d Kh", kStraightFlush, "Ac 2c 3c 4c 5c"},
        {"9c 9d 9h 9s Kc Kd Kh", kFourOfAKind, "9c 9d 9h 9s Kc"},
        {"Ac Ad Ah 9s 8c 2d 3h", kThreeOfAKind, "Ac Ad Ah 9s 8c"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.cards);
        const std::vector<int> cards = Cards(row.cards);
        const Made made = BestHigh(cards);
        EXPECT_EQ(CategoryOf(made.value), row.category);
        EXPECT_EQ(made.value, ReferenceHigh(cards));
        std::vector<int> best = Cards(row.best), used;
        // Bit k of used stands for the k-th card as passed in, not for a card number, so the input
        // order has to be kept to read it.
        for (size_t k = 0; k < cards.size(); ++k)
            if (made.used >> k & 1)
                used.push_back(cards[k]);
        // Both lists are sorted because the rows name the best cards in another order than the
        // seven were given in.
        std::sort(best.begin(), best.end());
        std::sort(used.begin(), used.end());
        EXPECT_EQ(used, best);
    }
}

// Stud's up cards: fewer than five, only pairs and high cards count.
TEST(HighHands, ShowingHandsOfFewerCards)
{
    EXPECT_GT(Value("2c 2d"), Value("Ah Kd"));
    EXPECT_GT(Value("Kc Kd 3h"), Value("Kh Ks 2c"));
    // Three of a kind beats two pair with too few cards for a full hand as well.
    EXPECT_GT(Value("5c 5d 5h"), Value("Ac Ad Kh Ks"));
    // Four cards in sequence and in one suit make neither a straight nor a flush; those need five.
    EXPECT_EQ(CategoryOf(Value("2c 3c 4c 5c")), kHighCard);
    EXPECT_EQ(Value("As"), Value("Ac"));
}

TEST(HighHands, EveryFiveCardHandByCategory)
{
    std::array<int, 9> counts{};
    // Each index starts above the one before, so every set of five cards comes up exactly once,
    // 2,598,960 in all.
    for (int a = 0; a < 52; ++a)
        for (int b = a + 1; b < 52; ++b)
            for (int c = b + 1; c < 52; ++c)
                for (int d = c + 1; d < 52; ++d) {
                    const HandMask four = CardMask(a) | CardMask(b) | CardMask(c) | CardMask(d);
                    for (int e = d + 1; e < 52; ++e)
                        ++counts[CategoryOf(HighValue(four | CardMask(e)))];
                }
    // The counts stand in rising order of strength, so the category values must run from 0 for a
    // high card to 8 for a straight flush. The last 40 include the four royal flushes.
    EXPECT_EQ(counts, (std::array<int, 9>{1302540, 1098240, 123552, 54912, 10200, 5108, 3744, 624, 40}));
}

TEST(HighHands, SevenCardsJudgedAsTheReferenceDoes)
{
    // The fixed seed makes a failure come back with the same hands on the next run.
    Rng rng(424242);
    int mismatches = 0;
    for (int hand = 0; hand < 100000; ++hand) {
        const std::vector<int> cards = DealNew(rng, 7);
        const Made made = BestHigh(cards);
        std::array<int, 5> five;
        size_t n = 0;
        // The limit of five keeps a mask with too many bits from writing past the array; the bit
        // count below then reports it.
        for (size_t k = 0; k < 7; ++k)
            if (made.used >> k & 1 && n < 5)
                five[n++] = cards[k];
        // The bit count is tested before the five cards are judged: with fewer than five bits the
        // array would be partly unset, and the short circuit keeps it from being read.
        if (made.value != ReferenceHigh(cards) || std::popcount(made.used) != 5 ||
            HighValue(MaskOf(five)) != made.value) {
            // Names only the first five bad hands to keep the output short, while the count goes
            // on. The mask 0x7F has seven bits set, so all seven cards are listed.
            if (++mismatches <= 5)
                ADD_FAILURE() << UsedNames(cards, 0x7F);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
} // namespace room
