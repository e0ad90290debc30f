#pragma once
// The lobby's seat offers (38): each is shown with the warning sound and answered in turn.
// While one offer or its buy-in is open a new one waits, a later one for the same table
// taking its place, and shows when the first is done.
#include <functional>

#include "lobby/waiting/offer_queue.h"
#include "lobby/waiting/seat_offer_dlg.h"

class SeatOfferWindows {
public:
    // gameIndex: the lobby's current game family as each offer shows (a waiting one reads it
    // when its turn comes, not when it arrived).
    SeatOfferWindows(SeatOfferHost& host, std::function<int()> gameIndex)
        : m_host(host), m_gameIndex(std::move(gameIndex))
    {}

    void OnSeatOffer(const CQZMessage& message);
    bool Busy() const { return m_queue.Busy(); }
    size_t Waiting() const { return m_queue.Waiting(); }
    // The dialog on screen, or null.
    CWaitingListAcceptDlg* Open() const { return m_open; }

private:
    SeatOfferHost& m_host;
    std::function<int()> m_gameIndex;
    OfferQueue m_queue;
    CWaitingListAcceptDlg* m_open = nullptr;
};
