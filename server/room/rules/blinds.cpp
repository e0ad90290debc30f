/*
 * Finds the blinds and the first to act from an ascending seat list, wrapping past the highest
 * number to the lowest.
 */
#include "server/room/rules/blinds.h"

#include <algorithm>

namespace room {

int SeatAfter(const std::vector<int>& seats, int from)
{
    if (seats.empty())
        return -1;
    // The search needs the ascending order: among 2, 5 and 8, from 3 gives 5 and from 8 wraps to
    // 2.
    const auto next = std::upper_bound(seats.begin(), seats.end(), from);
    return next == seats.end() ? seats.front() : *next;
}

BlindOrder OrderOfBlinds(const std::vector<int>& seats, int dealer)
{
    BlindOrder order;
    if (seats.size() < 2)
        return order;
    // The general walk below would give the dealer the big blind here.
    if (seats.size() == 2) {
        order.smallBlind = dealer;
        order.bigBlind = SeatAfter(seats, dealer);
        order.firstToAct = dealer;
        order.firstLater = order.bigBlind;
        return order;
    }
    order.smallBlind = SeatAfter(seats, dealer);
    order.bigBlind = SeatAfter(seats, order.smallBlind);
    order.firstToAct = SeatAfter(seats, order.bigBlind);
    order.firstLater = order.smallBlind;
    return order;
}

} // namespace room
