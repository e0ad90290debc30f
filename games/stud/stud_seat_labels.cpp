/*
 * Works out label rectangles and the note icon's point from a seat's geometry, without touching a
 * window. The two stacked layouts share one helper and differ in size and alignment, while the
 * plate layout splits the plate's text box.
 */
#include "games/stud/stud_seat_labels.h"

namespace stud {
namespace {

constexpr int32_t kFirstLeftPosition = 5;

SeatLabelPlaces Stack(const seats::Point& at, int32_t width, int32_t height)
{
    SeatLabelPlaces p{};
    p.name = {at.x, at.y, at.x + width, at.y + height};
    p.amount = {at.x, at.y + 15, at.x + width, at.y + height + 15};
    p.bet = p.name;
    return p;
}

} // namespace

SeatLabelPlaces LabelsWithCards(const seats::Point& at, int32_t position, bool avatars)
{
    SeatLabelPlaces p = Stack(at, 86, 25);
    // The 11 wide icon ends 4 before the labels on the left, or starts 5 after their width of 86
    // on the right.
    p.note = position >= kFirstLeftPosition ? seats::Point{at.x - 15, at.y} : seats::Point{at.x + 91, at.y};
    p.align = !avatars ? -1 : position >= 0 && position <= 3 ? 2 : 0;
    return p;
}

SeatLabelPlaces LabelsWithoutCards(const seats::Point& at, int32_t position)
{
    SeatLabelPlaces p = Stack(at, 80, 15);
    p.note = position >= kFirstLeftPosition ? seats::Point{at.x - 15, at.y} : seats::Point{at.x + 85, at.y};
    p.align = 1;
    return p;
}

SeatLabelPlaces LabelsOnPlate(const seats::SeatGeometry& geometry, int32_t position)
{
    const seats::Box box = seats::PlateTextBox(geometry);
    // With a text box 30 high, the name takes rows 0 to 15, the amount 15 to 30, and the bet
    // starts at 7.
    const int32_t row = (box.bottom - box.top) / 2;
    SeatLabelPlaces p{};
    p.name = {box.left, box.top, box.right, box.top + row};
    p.amount = {box.left, box.top + row, box.right, box.top + 2 * row};
    p.bet = {box.left, box.top + row / 2, box.right, box.bottom};
    p.note = seats::NoteIconPoint(geometry, position);
    p.align = 1;
    return p;
}

} // namespace stud
