#include "lobby/waiting/seat_offer_windows.h"

#include "shell/sound_option.h"

void SeatOfferWindows::OnSeatOffer(const CQZMessage& message)
{
    std::optional<SeatOffer> offer = SeatOffer::FromMessage(message);
    if (!offer)
        return;
    // Inside the modal loop of an open offer, a new one only joins the queue.
    std::optional<SeatOffer> next = m_queue.Arrive(std::move(*offer));
    while (next) {
        PlaySoundFile("sounds\\warning.wav");
        CWaitingListAcceptDlg dialog(m_host, std::move(*next), m_gameIndex ? m_gameIndex() : -1);
        m_open = &dialog;
        dialog.Run();
        m_open = nullptr;
        next = m_queue.Closed();
    }
}
