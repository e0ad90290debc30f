#pragma once
// Badugi: the largest set of the four cards with no two of a rank or a suit plays, ace low;
// between sets of one size the lower highest card wins, then the next. The worth is the size
// above 8191 less the row of ranks (bit LowRank), which orders sets of one size that way.
#include <span>

#include "server/room/eval/made.h"

namespace room {

Made BestBadugi(std::span<const int, 4> cards);
constexpr int BadugiSize(uint32_t value)
{
    return static_cast<int>(value >> 13);
}
constexpr uint32_t BadugiRow(uint32_t value)
{
    return 0x1FFF - (value & 0x1FFF);
}

} // namespace room
