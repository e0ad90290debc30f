// The board dealt card by card, and the table cleared for the next hand.
#include "table/card_faces.h"
#include "gfx/label.h"
#include "gfx/static_label.h"
#include "shell/community_tools.h"
#include "table/dialog_table.h"

namespace {

// The second and third board cards fly with the first, which already made the sound.
bool DealSound(int32_t slot)
{
    return slot != 1 && slot != 2;
}

} // namespace

void CDialogTable::DealCards(CQZMessage& message)
{
    if (!m_hand)
        return;
    const ZevozOeat* own = m_seats->Seat(m_ownSeat);
    if (IsSeated() && own && handstate::IsKnownCard(own->cards[0]) && handstate::IsKnownCard(own->cards[1]) &&
        m_hand->TakeFlopSeen())
        CountStat(GameStat::FlopSeen);
    for (const auto& [slot, code] : m_hand->DealBoard(message)) {
        m_board.AnimateDealCard(m_hand->Dealer(), slot, code);
        if (DealSound(slot))
            m_host.PlayGameSound("sounds\\card_deal.wav", false);
    }
}

void CDialogTable::ResetForNewHand()
{
    if (!m_hand)
        return;
    MuckAllCards(m_hand->Dealer());
    if (m_pictures)
        m_pictures->ResetTablePictures();
    if (m_scene)
        m_scene->FinishEvents();
    m_hand->ResetForNewHand();
    m_secondValue = 0;
    m_rakeText = TString();
    m_board.ClearCards();
    for (int32_t seat = 0; seat < m_seats->SeatCount(); ++seat) {
        if (m_seats->Seat(seat)->occupant < 0)
            continue;
        m_seatView.ShowSeatPlayer(seat);
        m_seatView.ShowSeatStatus(seat);
    }
    SetStatusLine(TString());
    m_board.ResetPots();
    // The statistics' "no fold": a hand the player played to its end.
    if (m_actions.Stats().TakeHandNotFolded() && IsSeated() && !m_foldedThisHand)
        CountStat(GameStat::FoldLate);
    m_foldedThisHand = false;
    m_ownArea.ResetForNewHand();
    Invalidate();
}
