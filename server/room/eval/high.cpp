/*
 * Packs the cards into four 13-bit suit rows and finds the category by bit operations on them,
 * with two tables supplying straights and kickers. HighValue looks for five of a suit first and
 * hands all else to HighValueOfRanks, which tests from quads downwards. BestHigh then works back
 * from the worth to the cards that make it. The tables are filled by initialisers at start-up, so
 * no hand may be evaluated before those have run.
 */
#include "server/room/eval/high.h"

#include <array>
#include <bit>

#include "server/room/cards/card.h"

namespace room {
namespace {

constexpr uint32_t kRow = 0x1FFF;

// Built at start-up: as constant expressions these tables pass clang's evaluation limit.
// The top rank of the best straight in a row of ranks, or -1.
const std::array<int8_t, 8192> kStraightTop = [] {
    std::array<int8_t, 8192> top{};
    for (uint32_t row = 0; row < 8192; ++row) {
        top[row] = -1;
        // Goes from the top down and stops at the first hit, so the best straight stays. At high =
        // 3 the lowest rank is r = -1, read as the ace: the wheel, with the five as its top.
        for (int high = 12; high >= 3 && top[row] < 0; --high) {
            uint32_t need = 0;
            for (int r = high - 4; r <= high; ++r)
                need |= 1u << (r < 0 ? kAce : r);
            if ((row & need) == need)
                top[row] = static_cast<int8_t>(high);
        }
    }
    return top;
}();

// The five highest ranks of each row as rank nibbles, highest first; missing ones read 0.
const std::array<uint32_t, 8192> kTopFive = [] {
    std::array<uint32_t, 8192> top{};
    for (uint32_t row = 0; row < 8192; ++row) {
        int taken = 0;
        for (int r = 12; r >= 0 && taken < 5; --r) {
            if (row >> r & 1)
                top[row] |= static_cast<uint32_t>(r) << (16 - 4 * taken++);
        }
    }
    return top;
}();

int TopRank(uint32_t row)
{
    return std::bit_width(row) - 1;
}

constexpr uint32_t Category(HighCategory category)
{
    return static_cast<uint32_t>(category) << 20;
}

// A rank `times` over, from the hand's first place on.
uint32_t Ranks(int rank, int times)
{
    uint32_t packed = 0;
    for (int i = 0; i < times; ++i)
        packed = packed << 4 | static_cast<uint32_t>(rank);
    // Two kings, rank 11, pack to 0xBB and shift by 12 to 0xBB000, the first two of the five
    // places.
    return packed << (20 - 4 * times);
}

// The row's highest ranks in the places left after `taken`.
uint32_t Kickers(uint32_t row, int taken)
{
    // After a pair `taken` is 2: the three best ranks move into the last three places and the
    // other two fall off.
    return kTopFive[row] >> (4 * taken);
}

uint32_t StraightRanks(int top)
{
    uint32_t packed = 0;
    for (int r = top; r > top - 5; --r)
        packed = packed << 4 | static_cast<uint32_t>(r < 0 ? kAce : r);
    return packed;
}

} // namespace

HandMask MaskOf(std::span<const int> cards)
{
    HandMask mask = 0;
    for (int card : cards)
        mask |= CardMask(card);
    return mask;
}

uint32_t HighValue(HandMask cards)
{
    for (int shift = 0; shift < 64; shift += 16) {
        // Five of a suit leave too few cards for quads or a full house.
        const uint32_t suit = cards >> shift & kRow;
        if (std::popcount(suit) >= 5) {
            const int top = kStraightTop[suit];
            return top >= 0 ? Category(kStraightFlush) | StraightRanks(top) : Category(kFlush) | kTopFive[suit];
        }
    }
    return HighValueOfRanks(cards);
}

uint32_t HighValueOfRanks(HandMask cards)
{
    const uint32_t c = cards & kRow, d = cards >> 16 & kRow, h = cards >> 32 & kRow, s = cards >> 48 & kRow;
    const uint32_t all = c | d | h | s;
    const uint32_t two = (c & d) | (c & h) | (c & s) | (d & h) | (d & s) | (h & s);
    // With no rank held twice, only a straight or high cards remain; the high card category is 0
    // and needs no bits.
    if (!two) {
        const int top = kStraightTop[all];
        return top >= 0 ? Category(kStraight) | StraightRanks(top) : kTopFive[all];
    }
    if (const uint32_t four = c & d & h & s) {
        const int quad = TopRank(four);
        return Category(kFourOfAKind) | Ranks(quad, 4) | Kickers(all & ~(1u << quad), 4);
    }
    const uint32_t three = (c & d & h) | (c & d & s) | (c & h & s) | (d & h & s);
    const int trips = three ? TopRank(three) : -1;
    // Trips set their bit in `two` as well, so it must be cleared before looking for the pair. The
    // shift by 12 drops that pair into the last two places.
    if (trips >= 0) {
        // A second trips counts as the pair.
        if (const uint32_t pairs = two & ~(1u << trips))
            return Category(kFullHouse) | Ranks(trips, 3) | Ranks(TopRank(pairs), 2) >> 12;
    }
    // Tested before trips and pairs, as seven cards can hold a straight along with either and the
    // straight is worth more.
    if (const int top = kStraightTop[all]; top >= 0)
        return Category(kStraight) | StraightRanks(top);
    if (trips >= 0)
        return Category(kThreeOfAKind) | Ranks(trips, 3) | Kickers(all & ~(1u << trips), 3);
    const int high = TopRank(two);
    // Seven cards can hold three pairs: the two highest play, and the third's rank stays in the
    // row as a possible kicker.
    if (const uint32_t rest = two & ~(1u << high)) {
        const int low = TopRank(rest);
        return Category(kTwoPair) | Ranks(high, 2) | Ranks(low, 2) >> 8 |
               Kickers(all & ~(1u << high) & ~(1u << low), 4);
    }
    return Category(kOnePair) | Ranks(high, 2) | Kickers(all & ~(1u << high), 2);
}

Made BestHigh(std::span<const int> cards)
{
    const HandMask mask = MaskOf(cards);
    Made made{HighValue(mask), 0};
    const HighCategory category = CategoryOf(made.value);
    int suit = -1;
    if (category == kFlush || category == kStraightFlush) {
        for (int s = 0; s < 4; ++s)
            if (std::popcount(mask >> (16 * s) & kRow) >= 5)
                suit = s;
    }
    for (int i = 0; i < 5; ++i) {
        const int rank = RankAt(made.value, i);
        for (size_t k = 0; k < cards.size(); ++k) {
            const int card = cards[k];
            // The used bit keeps KKK55 from taking one king three times; the suit test keeps a
            // flush from taking a card of the right rank in another suit.
            if (!(made.used >> k & 1) && CardRank(card) == rank && (suit < 0 || CardSuit(card) == suit)) {
                made.used |= 1u << k;
                break;
            }
        }
    }
    return made;
}

} // namespace room
