// Clicks on the seats of a table window.
#include "protocol/message_types.h"

#include <QPoint>

#include "gfx/layer_stack.h"
#include "gfx/qz_button.h"
#include "gfx/tooltip.h"
#include "platform/ui/message_box.h"
#include "table/dialog_table.h"
#include "table/model/tip_place.h"

// Returns true only when a press landed on a seat; moves, other buttons and misses return false.
bool CDialogTable::OnMouse(const ui::MouseEvent& event)
{
    // Moves are handled ahead of the replay and state checks below, so the tips follow the pointer
    // in a replay too.
    if (event.kind == ui::MouseKind::Move) {
        m_seatView.ShowNoteTip(event.pos);
        m_seatView.TrackSeatTip(event.pos);
        return false;
    }
    const bool right = event.kind == ui::MouseKind::RightDown;
    if (event.kind != ui::MouseKind::LeftDown && event.kind != ui::MouseKind::LeftDouble && !right)
        return false;
    // Nothing at the seats is known before the table's first state, and a replay sends nothing.
    if (IsReplay() || !m_seats || !Hand() || !Hand()->SeatInput())
        return false;
    const int32_t seat = m_seats->HitTestSeat(event.pos.x, event.pos.y);
    if (seat < 0)
        return false;
    if (right) {
        // The event's position is relative to this window, while the menu is given global
        // coordinates.
        const QPoint at = mapToGlobal(QPoint(event.pos.x, event.pos.y));
        m_menus.ShowPlayerMenu(seat, ui::Point{at.x(), at.y()});
        return true;
    }
    OnSeatClick(seat);
    return true;
}

// Acts by the seat's occupant: a held seat ignores the click, a taken one asks for its player's
// details, and a free one leads to sitting down.
void CDialogTable::OnSeatClick(int32_t seat)
{
    if (!m_seats || !Hand() || !Hand()->SeatInput())
        return;
    const ZevozOeat* s = m_seats->Seat(seat);
    if (!s || s->occupant == kHeldSeat)
        return;
    if (s->occupant != kEmptySeat) {
        m_menus.SelectPlayer(s->name);
        auto request = std::make_unique<CQZMessage>(msgtype::kPlayerInfo, m_settings.name);
        request->Set("I", s->playerId);
        SendTableMessage(std::move(request));
        return;
    }
    // Checked before the seated and tourney tests, so a click on a free seat shows this refusal
    // even where those tests would have ignored it.
    if (!m_menus.MayUseTable()) {
        ui::MessageBox(this,
                       "This is a private table for VIP players only.\nPlease contact management for additional "
                       "information.",
                       "Private table", ui::Buttons::Ok, ui::Icon::Exclamation);
        return;
    }
    // Tourney seats are given by the tourney; a seated player has his seat.
    if (IsSeated() || m_settings.tableType == 2 || (m_settings.tableType == 3 && m_tourneyLocked))
        return;
    // Comes last, so a login is asked for only when the seat could otherwise be taken; this click
    // then ends without SitDown.
    if (!m_host.IsLoggedIn()) {
        m_host.AskLogInForSeat(m_settings.name, seat);
        return;
    }
    SitDown(true, seat, 0);
}
