#pragma once
// The words the player reads under "Your best hand:" and "Low hand: " ("H" and "LH"):
// "Full House, Kings full of Fives", "8-6-4-3-A", "Badugi 7-4-2-A".
#include <cstdint>
#include <string>

namespace room {

std::string HighText(uint32_t value);
// Empty when there is no low.
std::string LowText(uint32_t low8Value);
std::string BadugiText(uint32_t value);

} // namespace room
