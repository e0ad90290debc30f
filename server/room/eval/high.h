#pragma once
// High hands of five to seven cards. The worth is the category above five rank nibbles, the
// ranks of the five cards in the order they count (KKK55 is K,K,K,5,5; the wheel 5,4,3,2,A), so
// hands compare as integers and the cards are found again from the worth.
#include <cstdint>
#include <span>

#include "server/room/eval/made.h"

namespace room {

enum HighCategory : uint32_t {
    kHighCard,
    kOnePair,
    kTwoPair,
    kThreeOfAKind,
    kStraight,
    kFlush,
    kFullHouse,
    kFourOfAKind,
    kStraightFlush,
};

// One bit a card: 16 x suit + rank, so each suit's ranks are one 13-bit row.
using HandMask = uint64_t;
constexpr HandMask CardMask(int card)
{
    return HandMask{1} << (16 * (card / 13) + card % 13);
}
HandMask MaskOf(std::span<const int> cards);

// With fewer than five cards (stud's up cards) only pairs, trips and quads count, ranks
// missing at the end read as 0.
uint32_t HighValue(HandMask cards);
// The same with flushes left out.
uint32_t HighValueOfRanks(HandMask cards);
constexpr HighCategory CategoryOf(uint32_t value)
{
    return static_cast<HighCategory>(value >> 20);
}
// The rank of the i-th card of the hand in counting order.
constexpr int RankAt(uint32_t value, int i)
{
    return static_cast<int>(value >> (16 - 4 * i)) & 15;
}

Made BestHigh(std::span<const int> cards);

} // namespace room
