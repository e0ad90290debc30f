#pragma once
// Where a seat's bet amount is written beside its chip stacks, and which avatar a seat's
// occupant number shows. Numbers only; the table's pictures place and fill the sprites.
#include <cstdint>

#include "table/model/seat_rows.h"

namespace bets {

constexpr int32_t kStackWidth = 29;
constexpr int32_t kStackHeight = 40;
constexpr int32_t kAvatarSheet = 9;
constexpr int32_t kAvatarCount = 296;
constexpr int32_t kRandomAvatars = 15;

// The box around the stacks at the given points, each 29 x 40; (9999, 9999, 0, 0) for none.
seats::Box StacksBox(const seats::StackPoint* points, int32_t count);
// The label's rectangle beside the stacks of a seat at a place; false for a place outside
// 0..8 or when there is no stack.
bool BetLabelRect(int32_t place, const seats::Box& stacks, seats::Box& out);
// The avatar (0..295) of an occupant number; numbers without an avatar take the random one
// (0..14) given.
int32_t AvatarOf(int32_t occupant, int32_t random);

} // namespace bets
