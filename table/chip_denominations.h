#pragma once
// The chip denominations in cents and the Chips sheet frame that shows each, smallest first.
// Plain data, read by the chip stacks and by the skin generator.
#include <cstdint>

namespace chips {

struct Denomination {
  int32_t cents;
  int32_t frame;  // frame of the Chips sheet (sheet 8)
};

inline constexpr Denomination kDenominations[11] = {
    {1, 3},      {5, 9},      {25, 7},      {50, 10},      {100, 4},     {500, 11},
    {2500, 8},   {10000, 5},  {50000, 12},  {100000, 6},   {500000, 13}};

}  // namespace chips
