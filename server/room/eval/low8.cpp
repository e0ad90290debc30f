/*
 * Reduces the cards to a row of distinct low ranks, from which the worth and then the cards behind
 * it are read.
 */
#include "server/room/eval/low8.h"

#include <bit>

#include "server/room/cards/card.h"

namespace room {
namespace {

constexpr uint32_t kEightOrLower = 0xFF;

} // namespace

uint32_t LowRow(std::span<const int> cards)
{
    uint32_t row = 0;
    for (int card : cards)
        row |= 1u << LowRank(card);
    return row & kEightOrLower;
}

uint32_t Low8Value(uint32_t row)
{
    if (std::popcount(row) < 5)
        return 0;
    while (std::popcount(row) > 5)
        row &= ~(1u << (std::bit_width(row) - 1));
    // 8-6-4-3-A has the row 173 and is worth 83.
    return 256 - row;
}

uint32_t LowRowOf(uint32_t value)
{
    return value ? 256 - value : 0;
}

Made BestLow8(std::span<const int> cards)
{
    Made made{Low8Value(LowRow(cards)), 0};
    uint32_t wanted = LowRowOf(made.value);
    for (size_t k = 0; k < cards.size(); ++k) {
        const uint32_t bit = 1u << LowRank(cards[k]);
        if (wanted & bit) {
            // Cleared once met, so of two cards of one rank only the first is used.
            wanted &= ~bit;
            made.used |= 1u << k;
        }
    }
    return made;
}

} // namespace room
