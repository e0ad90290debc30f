/*
 * Tries all fifteen non-empty subsets of the four cards and keeps the one of greatest worth, its
 * bits serving as the cards used.
 */
#include "server/room/eval/badugi.h"

#include <bit>

#include "server/room/cards/card.h"

namespace room {

Made BestBadugi(std::span<const int, 4> cards)
{
    Made best;
    for (uint32_t pick = 1; pick < 16; ++pick) {
        uint32_t ranks = 0, suits = 0;
        bool clean = true;
        for (size_t k = 0; k < 4 && clean; ++k) {
            if (!(pick >> k & 1))
                continue;
            const uint32_t rank = 1u << LowRank(cards[k]), suit = 1u << CardSuit(cards[k]);
            clean = !(ranks & rank) && !(suits & suit);
            ranks |= rank;
            suits |= suit;
        }
        if (!clean)
            continue;
        // 7-4-2-A in four suits has the row 75, so it is worth 4 x 8192 + 8191 - 75 = 40884.
        const uint32_t value = static_cast<uint32_t>(std::popcount(pick)) << 13 | (0x1FFF - ranks);
        if (value > best.value)
            best = {value, pick};
    }
    return best;
}

} // namespace room
