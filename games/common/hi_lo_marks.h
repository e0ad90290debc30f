#pragma once
// Which of a seat's cards make its high and its low hand: a mark under each card, from the
// keys the server adds to the own seat's cards and best hand. Omaha names the two hole cards
// of each hand by index ("H0", "H1", "L0", "L1"); stud and Badugi name every card place used
// by a key of its own ("H3", "L5"), whose value is not read. Qt-free.
#include <array>
#include <cstdint>

#include "framework/tstring.h"
#include "protocol/message.h"

namespace hilo {

// Chips sheet frames 16 (in both hands), 17 (high hand only) and 18 (low hand only).
constexpr int32_t kNoMark = -1;
constexpr int32_t kMarkBoth = 0x80010;
constexpr int32_t kMarkHigh = 0x80011;
constexpr int32_t kMarkLow = 0x80012;

// A card's mark once it is found in the high (or low) hand: both hands only when it was in
// the other hand alone.
int32_t AddHigh(int32_t mark);
int32_t AddLow(int32_t mark);

// The marks of four hole cards from "L0", "L1", "H0", "H1", read in that order; an index
// outside 0..3 (or an absent key) marks nothing.
std::array<int32_t, 4> IndexMarks(const CQZMessage& message);

// The marks of count card places from "H%d", then "L%d"; false (marks untouched) when the
// message names no place at all, so a message without marks keeps the ones shown.
template <size_t N>
bool PlaceMarks(const CQZMessage& message, std::array<int32_t, N>& marks);

// The best-hand label's text: the heading ("High hand:\n" at hi-lo tables, else "Your best
// hand:\n"), the high hand, and the low hand on a line of its own when there is one.
TString BestHandText(bool hiLoTable, const TString& high, const TString& low);

} // namespace hilo
