#pragma once
// Who posts and who acts first at a table with blinds (Hold'em, Omaha, Badugi). Seats are
// given as the seat numbers dealt in, ascending; play goes from lower numbers to higher.
#include <vector>

namespace room {

// The next of the seats after `from` (which need not be one of them), round the table.
int SeatAfter(const std::vector<int>& seats, int from);

struct BlindOrder {
    int smallBlind = -1;
    int bigBlind = -1;
    int firstToAct = -1; // in the blinds' round
    int firstLater = -1; // in every later round, the first of those still in from here on
};

// Heads-up the button posts the small blind and acts first before the flop, last after it.
BlindOrder OrderOfBlinds(const std::vector<int>& seats, int dealer);

} // namespace room
