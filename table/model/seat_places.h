#pragma once
// The nine places around a table picture, their boxes, and which of them each table size
// uses. Plain data, read by the seat models, the table window and the skin generator (which
// paints the chairs at the rows' first points), so that art and seats never disagree.
#include <cstdint>

namespace seats {

struct Point {
    int32_t x;
    int32_t y;
};

struct Box {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

constexpr int32_t kPlaceCount = 9;

// Where the player's plate sits at each place; also the seat's hit rectangle.
inline constexpr Box kSeatBox[kPlaceCount] = {{517, 35, 646, 121},  {656, 102, 775, 191}, {647, 313, 772, 400},
                                              {525, 379, 646, 471}, {347, 389, 445, 497}, {141, 371, 277, 475},
                                              {8, 311, 137, 399},   {17, 99, 136, 191},   {149, 34, 282, 125}};
// The box of each place that lies towards the middle of the table.
inline constexpr Box kInnerBox[kPlaceCount] = {{508, 128, 559, 186}, {589, 183, 650, 239}, {594, 249, 647, 307},
                                               {502, 301, 555, 355}, {368, 316, 421, 378}, {239, 297, 288, 358},
                                               {142, 249, 195, 307}, {139, 183, 192, 239}, {237, 129, 288, 186}};
// The middle of the table (board and pots) and the area above it.
inline constexpr Box kCentreBox[3] = {{298, 147, 493, 212}, {205, 213, 259, 284}, {532, 214, 586, 287}};
inline constexpr Box kTopBox = {332, 68, 457, 137};

// Places of seats 0, 1, ... for each table size; -1 ends the list.
inline constexpr int32_t kNineSeatPlaces[kPlaceCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
inline constexpr int32_t kEightSeatPlaces[kPlaceCount] = {0, 1, 2, 3, 5, 6, 7, 8, -1};
inline constexpr int32_t kSixSeatPlaces[kPlaceCount] = {1, 2, 3, 5, 6, 7, -1, -1, -1};
inline constexpr int32_t kTwoSeatPlaces[kPlaceCount] = {1, 6, -1, -1, -1, -1, -1, -1, -1};

// The places of a table of 9, 8, 6 or 2 seats; null for any other count.
constexpr const int32_t* PlacesForSeatCount(int32_t seats)
{
    switch (seats) {
    case 9: return kNineSeatPlaces;
    case 8: return kEightSeatPlaces;
    case 6: return kSixSeatPlaces;
    case 2: return kTwoSeatPlaces;
    default: return nullptr;
    }
}

// Seats of a table kind (three kinds per game: full ring, short-handed, heads-up; the
// seven-card games' full ring has eight); -1 for a kind outside 1..18.
constexpr int32_t SeatCountOfKind(int32_t kind)
{
    if (kind < 1 || kind > 18)
        return -1;
    if (kind == 13 || kind == 16)
        return 8;
    switch ((kind - 1) % 3) {
    case 0: return 9;
    case 1: return 6;
    default: return 2;
    }
}

// The place of a seat at a table kind; -1 when the seat has none.
constexpr int32_t PlaceOfSeat(int32_t kind, int32_t seat)
{
    const int32_t* places = PlacesForSeatCount(SeatCountOfKind(kind));
    return places && seat >= 0 && seat < kPlaceCount ? places[seat] : -1;
}

} // namespace seats
