// The server's confirmation of the player's seat: the window's side of it.
#include "gfx/qz_button.h"
#include "table/dialog_table.h"
#include "table/model/table_route_rule.h"

void CDialogTable::OnSeated(const CQZMessage& message)
{
    if (IsSeated())
        return;
    const bool ring = tableroute::IsRing(m_settings.tableType);
    if (ring)
        SetChipButtons(true);
    const int32_t seat = m_actions.OnSeated(message, m_seats ? m_seats->SeatCount() : 0, ring, m_replay);
    if (seat < 0)
        return;
    m_ownSeat = seat;
    auto sitIn = std::make_unique<CQZMessage>(tablemsg::kSitOut, m_settings.name);
    sitIn->Set("S", "0");
    SendTableMessage(std::move(sitIn));
    // Every seat drawn again: the free ones no longer offer themselves to a seated player.
    for (int32_t i = 0; m_seats && i < m_seats->SeatCount(); ++i) {
        if (m_seats->Seat(i)->occupant == kEmptySeat)
            m_seatView.DispatchByState(i);
        else if (m_seats->Seat(i)->occupant >= 0)
            m_seatView.ShowSeatStatus(i);
    }
    ShowAllInsLine(true);
    m_ownArea.Show();
}
