/*
 * Picks who starts a stud street from the up cards: the lowest card brings in, later the strongest
 * showing hand opens.
 */
#include "server/room/rules/stud.h"

#include "server/room/cards/card.h"
#include "server/room/eval/high.h"

namespace room {

int BringInSeat(const std::vector<UpCards>& seats)
{
    int seat = -1, lowest = kCardCount;
    for (const UpCards& up : seats) {
        if (up.cards.empty())
            continue;
        // Rank first, then suit: the card's order with the suit as the smaller part.
        const int card = up.cards.front();
        // The suit weighs less than one rank step: rank 0 with suit 3 gives 3, below rank 1 with
        // suit 0 at 4.
        const int order = CardRank(card) * 4 + CardSuit(card);
        if (order < lowest) {
            lowest = order;
            seat = up.seat;
        }
    }
    return seat;
}

int OpeningSeat(const std::vector<UpCards>& seats)
{
    int seat = -1;
    uint32_t best = 0;
    for (const UpCards& up : seats) {
        const uint32_t value = HighValue(MaskOf(up.cards));
        // The first seat is taken whatever its value; the strict comparison then leaves ties with
        // the earlier seat.
        if (seat < 0 || value > best) {
            best = value;
            seat = up.seat;
        }
    }
    return seat;
}

bool ShowsOpenPair(const std::vector<UpCards>& seats)
{
    // Exactly two up cards means fourth street, so pairs on later streets don't count.
    for (const UpCards& up : seats)
        if (up.cards.size() == 2 && CardRank(up.cards[0]) == CardRank(up.cards[1]))
            return true;
    return false;
}

} // namespace room
