#pragma once
// Ace-to-five lows that qualify: five different ranks of eight or lower, straights and
// flushes not counted. The worth is 256 less a row of low ranks (ace bit 0 to eight bit 7):
// for five ranks each, the smaller row is the better low, so the wheel is worth most.
#include <cstdint>
#include <span>

#include "server/room/eval/made.h"

namespace room {

// Bit LowRank of each card of eight or lower.
uint32_t LowRow(std::span<const int> cards);
// 0 when the row holds fewer than five ranks.
uint32_t Low8Value(uint32_t row);
// The worth's five ranks, ace as 0.
uint32_t LowRowOf(uint32_t value);

Made BestLow8(std::span<const int> cards);

} // namespace room
