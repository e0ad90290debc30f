#pragma once
// The seat layout rows of the three table pictures, one per place, and the one mapping from
// a row's points to what a seat draws there. Plain data: the skin generator paints the chairs
// at the rows' first points.
#include <cstdint>

#include "table/model/seat_places.h"

namespace seats {

constexpr int32_t kRowInts = 32;
constexpr int32_t kFourCardRowInts = 34;
using Row = int32_t[kRowInts];
using FourCardRow = int32_t[kFourCardRowInts];

inline constexpr Row kHoldemRows[kPlaceCount] = {
    {503, 22, 503, 22,  525, 95,  553, 61, 553, 34,  568, 145, 527, 126, 2,   536,
     148, 1,  511, 156, 0,   502, 134, 1,  561, 140, 0,   493, 112, 2,   493, 190},
    {642, 91, 642, 91,  638, 160, 684, 134, 684, 107, 662, 232, 624, 183, 1,   624,
     206, 0,  598, 206, 0,   598, 183, 1,   598, 160, 2,   650, 206, 0,   667, 221},
    {642, 298, 642, 298, 635, 296, 674, 354, 674, 385, 588, 312, 620, 272, 0,   594,
     272, 1,   594, 249, 2,   620, 249, 1,   594, 296, 0,   646, 249, 0,   538, 280},
    {503, 365, 503, 365, 525, 360, 534, 421, 534, 452, 473, 350, 522, 326, 0,   497,
     318, 1,   506, 296, 2,   531, 304, 1,   489, 340, 0,   556, 312, 0,   443, 305},
    {336, 387, 336, 387, 370, 382, 353, 450, 353, 481, 334, 360, 381, 348, 0,   362,
     332, 1,   381, 316, 2,   400, 332, 1,   343, 348, 0,   419, 348, 0,   360, 303},
    {160, 364, 160, 364, 216, 360, 182, 424, 182, 455, 196, 328, 241, 327, 0,   232,
     305, 1,   257, 297, 2,   266, 319, 1,   207, 313, 0,   275, 341, 0,   289, 305},
    {28,  298, 28,  298, 105, 296, 24,  344, 24,  375, 110, 259, 142, 272, 0,   142,
     249, 1,   168, 249, 2,   168, 272, 1,   168, 295, 0,   116, 249, 0,   200, 280},
    {26,  91, 26,  91,  104, 158, 20,  135, 20,  107, 161, 153, 139, 183, 1,  165,
     183, 1,  165, 206, 0,   139, 206, 0,   113, 206, 0,   165, 160, 2,   81, 231},
    {165, 22, 165, 22,  217, 94,  155, 60, 155, 33,  282, 110, 239, 125, 2,   264,
     133, 1,  255, 155, 0,   230, 147, 1,  215, 139, 2,   273, 111, 2,   263, 190}};

// Place 4 is empty: no seven-card table kind seats anybody there.
inline constexpr Row kSevenCardRows[kPlaceCount] = {
    {503, 22, 458, 56,  525, 95,  536, 52, 537, 24,  578, 142, 520, 140, 2,   528,
     153, 1,  503, 170, 0,   494, 150, 1,  538, 165, 0,   485, 137, 2,   485, 205},
    {642, 91, 623, 139, 638, 160, 684, 135, 685, 107, 660, 230, 594, 198, 1,   594,
     221, 0,  568, 221, 0,   568, 198, 1,   568, 175, 2,   620, 221, 0,   637, 236},
    {642, 298, 623, 288, 635, 296, 684, 344, 685, 374, 590, 345, 593, 295, 0,   565,
     295, 1,   565, 262, 2,   594, 262, 1,   565, 315, 0,   620, 262, 0,   512, 303},
    {503, 365, 448, 365, 525, 360, 526, 421, 527, 451, 415, 370, 494, 323, 0,   464,
     315, 1,   473, 293, 2,   503, 301, 1,   456, 337, 0,   528, 309, 0,   416, 302},
    {},
    {160, 364, 178, 365, 216, 360, 178, 421, 177, 451, 180, 345, 271, 324, 0,   262,
     302, 1,   287, 294, 2,   296, 316, 1,   237, 310, 0,   305, 338, 0,   319, 302},
    {28,  298, 5,   288, 105, 296, 20,  344, 19,  374, 100, 256, 172, 285, 0,   172,
     262, 1,   198, 262, 2,   198, 285, 1,   198, 308, 0,   146, 262, 0,   230, 293},
    {26,  91, 5,   140, 104, 158, 20,  135, 19,  107, 172, 142, 172, 198, 1,   198,
     198, 1,  198, 221, 0,   171, 221, 0,   146, 221, 0,   198, 175, 2,   114, 246},
    {165, 22, 171, 56,  217, 94,  171, 52, 170, 24,  312, 142, 244, 141, 2,   269,
     159, 1,  260, 181, 0,   237, 153, 1,  230, 170, 2,   278, 137, 2,   268, 216}};

inline constexpr FourCardRow kFourCardRows[kPlaceCount] = {
    {503, 22,  468, 29, 525, 95,  553, 61,  553, 34, 563, 150, 510, 151, 2,   519, 168,
     1,   497, 171, 0,  488, 154, 1,   541, 160, 0,  479, 137, 2,   493, 200, 466, 125},
    {642, 91,  623, 91, 638, 160, 689, 129, 689, 102, 672, 237, 624, 183, 1,   624, 206,
     0,   598, 206, 0,  598, 183, 1,   598, 160, 2,   650, 206, 0,   667, 221, 654, 210},
    {642, 298, 623, 304, 635, 296, 674, 354, 674, 385, 590, 325, 620, 272, 0,   594, 272,
     1,   594, 249, 2,   620, 249, 1,   594, 296, 0,   646, 249, 0,   538, 275, 654, 280},
    {503, 365, 468, 364, 525, 360, 534, 421, 534, 452, 465, 332, 530, 326, 0,   510, 318,
     1,   519, 296, 2,   539, 304, 1,   502, 340, 0,   559, 312, 0,   458, 305, 567, 356},
    {336, 387, 312, 387, 370, 382, 353, 450, 353, 481, 326, 350, 386, 348, 0,   372, 332,
     1,   386, 316, 2,   400, 332, 1,   358, 348, 0,   414, 348, 0,   374, 300, 420, 382},
    {160, 364, 158, 364, 216, 360, 182, 424, 182, 455, 174, 331, 241, 327, 0,   232, 305,
     1,   257, 297, 2,   266, 319, 1,   207, 313, 0,   275, 341, 0,   284, 305, 266, 365},
    {28, 298, 3,   304, 105, 296, 24, 344, 24,  375, 95,  250, 142, 272, 0,   142, 249,
     1,  168, 249, 2,   168, 272, 1,  168, 295, 0,   116, 249, 0,   195, 275, 80,  280},
    {26, 91,  3,   91, 104, 158, 20, 135, 20,  107, 184, 150, 144, 188, 1,   170, 188,
     1,  170, 209, 0,  144, 209, 0,  118, 209, 0,   170, 165, 2,   81,  231, 74,  203},
    {165, 22,  156, 29, 217, 94,  155, 60,  155, 33, 293, 143, 239, 150, 2,   259, 158,
     1,   250, 180, 0,  235, 172, 1,   215, 164, 2,  273, 136, 2,   275, 190, 267, 125}};

// The chair picture's top-left corner: every model's row starts with it.
constexpr Point ChairPoint(int32_t place)
{
    return place >= 0 && place < kPlaceCount ? Point{kHoldemRows[place][0], kHoldemRows[place][1]} : Point{0, 0};
}

// A chip stack's place in front of a seat: its point and how far back it stands (0..2).
struct StackPoint {
    int32_t x;
    int32_t y;
    int32_t depth; // 0 in front; deeper stacks are drawn behind
};

constexpr int32_t kSeatStacks = 6;

// What a seat draws where, named once so that readers never index a row.
struct SeatGeometry {
    Point cardOrigin; // the chair's corner, where dealt cards fly from
    Point cardPoint; // the seat's own cards
    Point labelOrigin; // name and chips rows without avatars
    Point labelAnchor; // the rows' anchor beside an avatar picture; ours write on the plate
    Point seatPicture; // the avatar or seat picture
    Point markerPoint; // the dealer marker; gathered cards return here
    StackPoint stacks[kSeatStacks];
    Point betLabel; // the seat's bet amount
    Point extraPoint; // the four-card rows' eighth point; zero elsewhere
};

// The geometry of a row of 32 ints (34 for the four-card rows).
constexpr SeatGeometry GeometryFromRow(const int32_t* row, int32_t ints)
{
    SeatGeometry g{};
    if (!row || ints < kRowInts)
        return g;
    g.cardOrigin = {row[0], row[1]};
    g.cardPoint = {row[2], row[3]};
    g.labelOrigin = {row[4], row[5]};
    g.labelAnchor = {row[6], row[7]};
    g.seatPicture = {row[8], row[9]};
    g.markerPoint = {row[10], row[11]};
    for (int32_t i = 0; i < kSeatStacks; ++i)
        g.stacks[i] = {row[12 + 3 * i], row[13 + 3 * i], row[14 + 3 * i]};
    g.betLabel = {row[30], row[31]};
    if (ints >= kFourCardRowInts)
        g.extraPoint = {row[32], row[33]};
    return g;
}

// The avatar plate shown at a seat's picture point (86 x 28, the avatar sheet's frame): its
// portrait fills the left end, and the seat's name and chips rows are written on the rest.
constexpr int32_t kPlateWidth = 86;
constexpr int32_t kPlateHeight = 28;
constexpr int32_t kPortraitWidth = 28;

constexpr Box PlateTextBox(const SeatGeometry& g)
{
    return {g.seatPicture.x + kPortraitWidth, g.seatPicture.y + 2, g.seatPicture.x + kPlateWidth - 2,
            g.seatPicture.y + kPlateHeight - 2};
}

// Where a seat's name and chips rows go: on the plate beside its portrait, or without avatars
// on the plate's place, all of it. The rows' own label point lies where our hands go.
constexpr Box RowsBox(const SeatGeometry& g, bool avatars)
{
    if (avatars)
        return PlateTextBox(g);
    return {g.seatPicture.x + 2, g.seatPicture.y + 2, g.seatPicture.x + kPlateWidth - 2,
            g.seatPicture.y + kPlateHeight - 2};
}

// The table picture's size and the middle of its felt.
constexpr int32_t kTableWidth = 791;
constexpr int32_t kTableHeight = 580;
constexpr Point kFeltMiddle = {395, 255};
constexpr int32_t kFeltHalfWidth = 355;
constexpr int32_t kFeltHalfHeight = 210;

constexpr Box PlateBox(const SeatGeometry& g)
{
    return {g.seatPicture.x, g.seatPicture.y, g.seatPicture.x + kPlateWidth, g.seatPicture.y + kPlateHeight};
}

// Where a seat's hand of width x height lies: beside its plate on the side that faces the
// felt's middle (below or above the plates at the top and bottom, left or right of those at
// the sides), a few pixels off it and inside the table picture. The rows' card origins would
// put our cards over the plate, so the hand is placed from the plate instead. A long hand
// (hanging) at a side seat hangs from the plate's inner corner towards the felt's middle row,
// clear of the hands of the top and bottom seats next to it.
constexpr Point HandPoint(const SeatGeometry& g, int32_t width, int32_t height, bool hanging = false)
{
    constexpr int32_t kHangOverlap = 10;
    constexpr int32_t kGap = 3;
    const Box plate = PlateBox(g);
    const int32_t cx = (plate.left + plate.right) / 2;
    const int32_t cy = (plate.top + plate.bottom) / 2;
    const int32_t dx = kFeltMiddle.x - cx;
    const int32_t dy = kFeltMiddle.y - cy;
    const int32_t ax = dx < 0 ? -dx : dx;
    const int32_t ay = dy < 0 ? -dy : dy;
    Point at{};
    if (ax * kFeltHalfHeight > ay * kFeltHalfWidth) {
        at.x = dx > 0 ? plate.right + kGap : plate.left - kGap - width;
        at.y = !hanging ? cy - height / 2 : dy > 0 ? plate.bottom - kHangOverlap : plate.top + kHangOverlap - height;
    } else {
        at.x = cx - width / 2;
        at.y = dy > 0 ? plate.bottom + kGap : plate.top - kGap - height;
    }
    at.x = at.x < 0 ? 0 : (at.x + width > kTableWidth ? kTableWidth - width : at.x);
    at.y = at.y < 0 ? 0 : (at.y + height > kTableHeight ? kTableHeight - height : at.y);
    return at;
}

constexpr bool Meets(const Box& a, const Box& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A seat's plate lies left or right of the felt's middle (a side seat) rather than above or below it.
constexpr bool SideSeat(const SeatGeometry& g)
{
    const Box plate = PlateBox(g);
    const int32_t dx = kFeltMiddle.x - (plate.left + plate.right) / 2;
    const int32_t dy = kFeltMiddle.y - (plate.top + plate.bottom) / 2;
    return (dx < 0 ? -dx : dx) * kFeltHalfHeight > (dy < 0 ? -dy : dy) * kFeltHalfWidth;
}

// Where a seat's hand lies among the table's seats (all: every seat's geometry): HandPoint,
// except that the hand of a top or bottom seat that would meet a side seat's hand beside it
// moves along its row until the two, and the turn frame around either (kFrameMargin past the
// hand), stay apart, unless that lands it on another top or bottom seat's hand. The side seat
// keeps its place, where its bets lie just past its hand, but for a lower one whose neighbour
// could not move.
constexpr int32_t kFrameMargin = 3;

constexpr Point HandPointAmong(const SeatGeometry* all, int32_t count, int32_t seat, int32_t width, int32_t height,
                               bool hanging = false)
{
    if (!all || seat < 0 || seat >= count)
        return {};
    const Point first = HandPoint(all[seat], width, height, hanging);
    constexpr int32_t kApart = kFrameMargin + 1;
    const auto apart = [&](int32_t other) {
        const Point o = HandPoint(all[other], width, height, hanging);
        return Box{o.x - kApart, o.y - kApart, o.x + width + kApart, o.y + height + kApart};
    };
    if (SideSeat(all[seat])) {
        // A lower side seat whose bottom neighbour's hand had no room to move rises above it;
        // only a pot's fifth stack lies there.
        Point at = first;
        for (int32_t other = 0; other < count && PlateBox(all[seat]).top > kFeltMiddle.y; ++other) {
            if (other == seat || SideSeat(all[other]))
                continue;
            const Point o = HandPointAmong(all, count, other, width, height, hanging);
            if (Meets(Box{at.x, at.y, at.x + width, at.y + height},
                      Box{o.x - kApart, o.y - kApart, o.x + width + kApart, o.y + height + kApart}))
                at.y = o.y - kApart - height;
        }
        return at;
    }
    Point at = first;
    for (int32_t other = 0; other < count; ++other) {
        if (other == seat || !SideSeat(all[other]))
            continue;
        const Box theirs = apart(other);
        if (Meets(Box{at.x, at.y, at.x + width, at.y + height}, theirs))
            at.x = theirs.left > at.x ? theirs.left - width : theirs.right;
    }
    // A move that lands on another top or bottom seat's hand is no better: the hand stays.
    for (int32_t other = 0; other < count; ++other)
        if (other != seat && !SideSeat(all[other]) && Meets(Box{at.x, at.y, at.x + width, at.y + height}, apart(other)))
            return first;
    return at;
}

// The note marker beside a seat's rows: right of them for places 0-4 (the table's right
// half and bottom middle), left of them for places 5-8, so it never lies on the felt's middle.
constexpr int32_t kNoteIconWidth = 11;
constexpr int32_t kNoteIconHeight = 14;

constexpr Point NoteIconPoint(const SeatGeometry& g, int32_t place)
{
    // The rows stand on the plate's place with or without avatars (RowsBox).
    const bool left = place >= 5;
    const int32_t y = g.seatPicture.y + (kPlateHeight - kNoteIconHeight) / 2;
    return {left ? g.seatPicture.x - kNoteIconWidth - 3 : g.seatPicture.x + kPlateWidth + 3, y};
}

} // namespace seats
