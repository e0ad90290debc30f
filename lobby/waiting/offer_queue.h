#pragma once
// Seat offers in turn: while one offer (or the buy-in it led to) is open a new one waits, and a
// later offer for the same table takes the place of the waiting one.
#include <deque>
#include <optional>

#include "lobby/waiting/seat_offer.h"

class OfferQueue {
public:
    // The offer to show now, or nothing when it has to wait.
    std::optional<SeatOffer> Arrive(SeatOffer offer);
    // The open offer is done with: the next one to show, if any.
    std::optional<SeatOffer> Closed();
    bool Busy() const { return m_busy; }
    size_t Waiting() const { return m_waiting.size(); }

private:
    bool m_busy = false;
    std::deque<SeatOffer> m_waiting;
};
