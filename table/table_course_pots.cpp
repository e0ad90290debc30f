// The pots at the end of each betting round and of the hand: the hand's state says where the
// chips go, the board flies them there.
#include "shell/community_tools.h"
#include "table/dialog_table.h"

void CDialogTable::OnCollectPots(CQZMessage& message)
{
    if (!m_hand || !m_scene || !m_pictures)
        return;
    for (int32_t seat = 0; seat < m_seats->SeatCount(); ++seat)
        m_pictures->HideBetLabel(seat);
    if (m_seats->Seat(m_ownSeat))
        m_ownArea.ClearBestHandLabel();
    m_board.AnimateCollect(m_hand->CollectPots(message));
}

void CDialogTable::AwardPots(CQZMessage& message)
{
    AwardPotsAfter(message, 0);
}

std::vector<int32_t> CDialogTable::AwardPotsAfter(CQZMessage& message, uint32_t delayMs)
{
    std::vector<int32_t> winners;
    if (!m_hand)
        return winners;
    // The shown hands stay up with the pots' flight; the reset before the next hand gathers them.
    const handstate::AwardPlan plan = m_hand->AwardPots(message, IsSeated() ? m_ownSeat : -1);
    if (IsSeated()) {
        if (plan.stats.showdown)
            CountStat(GameStat::Showdown);
        for (int32_t i = 0; i < plan.stats.wins; ++i)
            CountStat(GameStat::Win);
        for (int32_t i = 0; i < plan.stats.winsAfterFlop; ++i)
            CountStat(GameStat::WinAfterFlop);
        for (int32_t i = 0; i < plan.stats.showdownWins; ++i)
            CountStat(GameStat::ShowdownWin);
    }
    for (const handstate::AwardedPot& pot : plan.pots)
        for (const handstate::Winner& winner : pot.winners)
            winners.push_back(winner.seat);
    m_board.AnimateAward(plan, delayMs);
    return winners;
}
