/*
 * Works out, from plain coordinates, the box round a seat's chip stacks and the bet label's
 * rectangle beside it; separately, it maps an occupant number to an avatar.
 */
#include "table/model/bet_rules.h"

#include <algorithm>

namespace bets {

// The box starts inside out so that the first point sets its edges; with no points it stays so,
// and BetLabelRect() refuses it. One point at (100, 200) gives (100, 200, 129, 240).
seats::Box StacksBox(const seats::StackPoint* points, int32_t count)
{
    seats::Box box{9999, 9999, 0, 0};
    for (int32_t i = 0; points && i < count; ++i) {
        box.left = std::min(box.left, points[i].x);
        box.top = std::min(box.top, points[i].y);
        box.right = std::max(box.right, points[i].x + kStackWidth);
        box.bottom = std::max(box.bottom, points[i].y + kStackHeight);
    }
    return box;
}

bool BetLabelRect(int32_t place, const seats::Box& s, seats::Box& out)
{
    if (s.left > s.right || s.top > s.bottom)
        return false;
    const int32_t midY = s.top + (s.bottom - s.top) / 2;
    // Places 1, 2, 6 and 7 have fixed heights and take just a side edge from the stacks.
    switch (place) {
    case 0: out = {s.left - 40, s.top + 15, s.left, s.top + 35}; return true;
    case 1: out = {s.left - 55, 187, s.left, 207}; return true;
    case 2: out = {s.left - 55, 285, s.left, 305}; return true;
    case 3: out = {s.left - 55, midY - 20, s.left, midY}; return true;
    case 4: out = {s.left, s.top - 15, s.right, s.top + 5}; return true;
    case 5: out = {s.right, midY - 20, s.right + 40, midY}; return true;
    case 6: out = {s.right, 285, s.right + 40, 305}; return true;
    case 7: out = {s.right, 187, s.right + 40, 207}; return true;
    case 8: out = {s.right, s.top + 15, s.right + 40, s.top + 35}; return true;
    default: return false;
    }
}

int32_t AvatarOf(int32_t occupant, int32_t random)
{
    // 900..906 stand for the seven avatars after the first 289.
    if (occupant >= 900 && occupant <= 906)
        return occupant - 611;
    if (occupant >= 0 && occupant < 289)
        return occupant;
    // Clamped so that a random number out of range still names an avatar: 20 gives 14.
    return std::clamp(random, 0, kRandomAvatars - 1);
}

} // namespace bets
