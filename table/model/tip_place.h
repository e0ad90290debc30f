#pragma once
// Where a seat's tooltip goes: beside the pointer, on the first side where it covers no
// other seat's plate or caption and stays inside the window.
#include <cstdint>
#include <vector>

#include "table/model/seat_places.h"

namespace seats {

// The tip's offset from the pointer on its usual side (right of and below it).
inline constexpr Point kTipOffset = {12, 16};

// The tip's top-left corner for a tip of the given size. Tried in turn: below right, below
// left, above right, above left of the pointer; the first that stays inside the window and
// meets none of the boxes wins, else the one inside the window that covers least of them,
// else below right.
Point PlaceTip(Point pointer, int32_t width, int32_t height, const Box& window, const std::vector<Box>& keepClear);

} // namespace seats
