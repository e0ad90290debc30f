#pragma once
// Where a stud seat's name, amount and bet labels and its note icon go: beside the seat's
// cards while it holds some, at the empty chair's place otherwise. Pure.
#include <cstdint>

#include "table/model/seat_places.h"
#include "table/model/seat_rows.h"

namespace stud {

struct LabelRect {
    int32_t left, top, right, bottom;
};

struct SeatLabelPlaces {
    LabelRect name;
    LabelRect amount; // 15 below the name
    LabelRect bet;
    seats::Point note; // the 11 x 14 note icon
    int32_t align; // the name's and the amount's alignment (GfxLabel's modes), -1 unchanged
};

// With cards, from the seat's label point: 86 x 25; the note icon left of the labels from
// screen position 5 on, else right of them. While avatars show, positions 0 to 3 align right
// (2) and 4 to 8 left (0).
SeatLabelPlaces LabelsWithCards(const seats::Point& labelPoint, int32_t position, bool avatars);
// Without cards, from the seat's empty-seat point: 80 x 15, centred (1).
SeatLabelPlaces LabelsWithoutCards(const seats::Point& emptyPoint, int32_t position);
// Without cards while avatars show: the seat's plate is up, and the name and amount are written
// on it in two rows, centred, as at every other table; the note icon beside the plate.
SeatLabelPlaces LabelsOnPlate(const seats::SeatGeometry& geometry, int32_t position);

} // namespace stud
