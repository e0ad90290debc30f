#pragma once
// The plain way, kept beside the fast evaluators to check and measure them: every five-card
// subset judged on its own, sorted, with the same worths.
#include <cstdint>
#include <span>

#include "server/room/eval/omaha.h"

namespace room {

uint32_t ReferenceHigh(std::span<const int> cards);
uint32_t ReferenceLow8(std::span<const int> cards);
// Worths only; `used` stays 0.
OmahaHands ReferenceOmaha(std::span<const int, 4> hole, std::span<const int> board, bool withLow);

} // namespace room
