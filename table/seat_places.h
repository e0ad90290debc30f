#pragma once
// The nine places around a table picture and which of them each table size uses. Plain data,
// read by the table window and by the skin generator (which paints the chairs at these
// points), so that art and seats never disagree.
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

// The first point of each place's layout row: the chair picture's top-left corner.
inline constexpr Point kChairPoint[kPlaceCount] = {{503, 22},  {642, 91}, {642, 298},
                                                   {503, 365}, {336, 387}, {160, 364},
                                                   {28, 298},  {26, 91},  {165, 22}};
// Where the player's plate sits at each place.
inline constexpr Box kSeatBox[kPlaceCount] = {
    {517, 35, 646, 121}, {656, 102, 775, 191}, {647, 313, 772, 400},
    {525, 379, 646, 471}, {347, 389, 445, 497}, {141, 371, 277, 475},
    {8, 311, 137, 399},   {17, 99, 136, 191},  {149, 34, 282, 125}};
// The box of each place that lies towards the middle of the table.
inline constexpr Box kInnerBox[kPlaceCount] = {
    {508, 128, 559, 186}, {589, 183, 650, 239}, {594, 249, 647, 307},
    {502, 301, 555, 355}, {368, 316, 421, 378}, {239, 297, 288, 358},
    {142, 249, 195, 307}, {139, 183, 192, 239}, {237, 129, 288, 186}};

// Places of seats 0, 1, ... for each table size; -1 ends the list.
inline constexpr int32_t kNineSeatPlaces[kPlaceCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
inline constexpr int32_t kEightSeatPlaces[kPlaceCount] = {0, 1, 2, 3, 5, 6, 7, 8, -1};
inline constexpr int32_t kSixSeatPlaces[kPlaceCount] = {1, 2, 3, 5, 6, 7, -1, -1, -1};
inline constexpr int32_t kTwoSeatPlaces[kPlaceCount] = {1, 6, -1, -1, -1, -1, -1, -1, -1};

// The places of a table of 9, 8, 6 or 2 seats; null for any other count.
constexpr const int32_t* PlacesForSeatCount(int32_t seats) {
  switch (seats) {
    case 9: return kNineSeatPlaces;
    case 8: return kEightSeatPlaces;
    case 6: return kSixSeatPlaces;
    case 2: return kTwoSeatPlaces;
    default: return nullptr;
  }
}

}  // namespace seats
