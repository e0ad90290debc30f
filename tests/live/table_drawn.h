#pragma once
// What a table window must show at a shot, read from its scene rather than its model: every
// occupied seat shows its plate or its name, every seat holding cards shows them, inside the
// window and off every seat's plate, the board shows the cards the hand holds, a bet shows its
// chips and a pot its amount.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/geometry.h"

class CDialogTable;

namespace live {

// The faults found now, each naming what is wrong and where ("seat 3 (Penny): ..."); empty
// when the table shows what it holds.
std::vector<std::string> TableDrawnFaults(CDialogTable& table);

// The areas where the seat's cards are drawn now, by the game's own sprites.
std::vector<ui::Rect> SeatCardAreas(CDialogTable& table, int32_t seat);

// The seat's plate as drawn now (its picture, its rows); empty while none shows.
std::vector<ui::Rect> SeatPlateAreas(CDialogTable& table, int32_t seat);

// Lets the running flights land (bounded; an animation that keeps running is not waited out),
// then fails the scene with every fault found, naming the shot.
void ExpectTableDrawn(CDialogTable& table, const std::string& shot);

// What the table draws of no hand it holds (a dead hand's cards, a bet's chips, a pot, a board
// card the model no longer has), each named; empty when it draws only what it holds.
std::vector<std::string> LeftoverDrawnFaults(CDialogTable& table);

// What the table draws of any hand (cards at a seat, a bet's or a won pot's chips, a pot's
// chips, a board card), each named: empty for a table where no hand is in course.
std::vector<std::string> AnyHandDrawn(CDialogTable& table);

} // namespace live
