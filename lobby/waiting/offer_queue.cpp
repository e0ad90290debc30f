/*
 * Hands out one offer at a time: the busy flag goes up with the offer Arrive returns and comes
 * down only when Closed finds nothing waiting.
 */
#include "lobby/waiting/offer_queue.h"

#include <algorithm>

std::optional<SeatOffer> OfferQueue::Arrive(SeatOffer offer)
{
    if (!m_busy) {
        m_busy = true;
        return offer;
    }
    // Replacing in place keeps the table's turn and leaves at most one waiting offer per table.
    const auto same = std::find_if(m_waiting.begin(), m_waiting.end(),
                                   [&](const SeatOffer& o) { return o.tableId == offer.tableId; });
    if (same != m_waiting.end())
        *same = std::move(offer);
    else
        m_waiting.push_back(std::move(offer));
    return std::nullopt;
}

std::optional<SeatOffer> OfferQueue::Closed()
{
    m_busy = false;
    if (m_waiting.empty())
        return std::nullopt;
    SeatOffer next = std::move(m_waiting.front());
    m_waiting.pop_front();
    m_busy = true;
    return next;
}
