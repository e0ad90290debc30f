/*
 * Turns card names into cards, has the evaluators find the best hand, and checks the words made
 * from the resulting value, so a wrong value and a wrong wording both fail here.
 */
#include <gtest/gtest.h>

#include "eval_fixture.h"
#include "server/room/eval/badugi.h"
#include "server/room/eval/hand_text.h"
#include "server/room/eval/high.h"
#include "server/room/eval/low8.h"

namespace room {
namespace {

TEST(HandText, High)
{
    // The ace-high straight flush has a name of its own, and the ace in 5-4-3-2-A counts low, so
    // that straight is called Five High.
    const struct {
        const char* cards;
        const char* text;
    } rows[] = {
        {"As Ks Qs Js Ts", "Royal Flush"},
        {"9h 8h 7h 6h 5h", "Straight Flush, Nine High"},
        {"Qc Qd Qh Qs 2c", "Four of a Kind, Queens"},
        {"Kc Kd Kh 5s 5c", "Full House, Kings full of Fives"},
        {"Ac Jc 8c 6c 2c", "Flush, Ace High"},
        {"5c 4d 3h 2s Ac", "Straight, Five High"},
        {"6c 6d 6h Ks 2c", "Three of a Kind, Sixes"},
        {"Ac Ad Th Ts Qc", "Two Pair, Aces and Tens"},
        {"Jc Jd Kh Qs 2c", "One Pair, Jacks"},
        {"Ac Kd Qh Js 9c", "High Card, Ace"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(HighText(BestHigh(Cards(row.cards)).value), row.text) << row.cards;
}

TEST(HandText, LowAndBadugi)
{
    // The king is left out and the ace counts as the lowest card.
    EXPECT_EQ(LowText(BestLow8(Cards("8c 6d 4h 3s Ac Kd")).value), "8-6-4-3-A");
    // Zero is the value of no low at all and gives an empty text.
    EXPECT_EQ(LowText(0), "");
    const std::vector<int> badugi = Cards("Ac 2d 3h 4s"), three = Cards("Kc 2c Qh 4s");
    // The span has a fixed size of four, so each vector must hold exactly four cards. In the
    // second hand the king and deuce are both clubs; dropping the king leaves the better three,
    // Q-4-2.
    EXPECT_EQ(BadugiText(BestBadugi(std::span<const int, 4>(badugi.data(), 4)).value), "Badugi 4-3-2-A");
    EXPECT_EQ(BadugiText(BestBadugi(std::span<const int, 4>(three.data(), 4)).value), "Three Card Q-4-2");
}

} // namespace
} // namespace room
