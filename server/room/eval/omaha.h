#pragma once
// Omaha: exactly two of the four hole cards with exactly three of the board, for the high
// and for the 8-or-better low alike. Bits 0-3 of `used` are the hole cards, 4 up the board's.
#include <span>

#include "server/room/eval/made.h"

namespace room {

struct OmahaHands {
    Made high;
    Made low; // value 0: no low
};

// A board of three to five cards.
OmahaHands BestOmaha(std::span<const int, 4> hole, std::span<const int> board, bool withLow);

} // namespace room
