#pragma once
// The hand's chips into a main pot and side pots, and each pot to its winners.
#include <cstdint>
#include <vector>

#include "server/room/eval/made.h"

namespace room {

struct Stake {
    int seat = 0;
    int64_t amount = 0; // all the seat put in this hand
    bool folded = false;
};

struct Pot {
    int64_t amount = 0;
    std::vector<int> seats; // who may win it, in the order the stakes were given
};

// Main pot first. A level for each amount a seat still in the hand has put in; folded chips
// fill the levels but win nothing. Chips above what any other seat matched make a last pot of
// one seat: the caller's uncalled bet.
std::vector<Pot> BuildPots(const std::vector<Stake>& stakes);

struct Share {
    int seat = 0;
    int64_t amount = 0;
    bool operator==(const Share&) const = default;
};

// One pot to its winners, given in the order odd chips go (from the dealer's left). With low
// winners the high half takes the odd cent; a seat that wins both halves gets both shares.
std::vector<Share> SplitPot(int64_t amount, const std::vector<int>& highWinners, const std::vector<int>& lowWinners);

// A pot to the best hands among the seats that may win it; at hi/lo, half to the best low when
// any qualifies. A seat without a shown hand wins nothing unless it is the pot's only seat.
std::vector<Share> AwardPot(const Pot& pot, const std::vector<ShownHand>& hands, bool hiLo);

} // namespace room
