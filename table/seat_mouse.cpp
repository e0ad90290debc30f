// Clicks on the seats of a table window.
#include "protocol/message_types.h"

#include <QPoint>

#include "gfx/layer_stack.h"
#include "gfx/qz_button.h"
#include "gfx/tooltip.h"
#include "platform/ui/message_box.h"
#include "table/dialog_table.h"
#include "table/model/tip_place.h"

bool CDialogTable::OnMouse(const ui::MouseEvent& event)
{
    if (event.kind == ui::MouseKind::Move) {
        ShowNoteTip(event.pos);
        TrackSeatTip(event.pos);
        return false;
    }
    const bool right = event.kind == ui::MouseKind::RightDown;
    if (event.kind != ui::MouseKind::LeftDown && event.kind != ui::MouseKind::LeftDouble && !right)
        return false;
    // Nothing at the seats is known before the table's first state, and a replay sends nothing.
    if (IsReplay() || !m_seats || !m_hand || !m_hand->SeatInput())
        return false;
    const int32_t seat = m_seats->HitTestSeat(event.pos.x, event.pos.y);
    if (seat < 0)
        return false;
    if (right) {
        const QPoint at = mapToGlobal(QPoint(event.pos.x, event.pos.y));
        ShowPlayerMenu(seat, ui::Point{at.x(), at.y()});
        return true;
    }
    OnSeatClick(seat);
    return true;
}

void CDialogTable::OnSeatClick(int32_t seat)
{
    if (!m_seats || !m_hand || !m_hand->SeatInput())
        return;
    const ZevozOeat* s = m_seats->Seat(seat);
    if (!s || s->occupant == kHeldSeat)
        return;
    if (s->occupant != kEmptySeat) {
        m_selectedPlayer = s->name;
        auto request = std::make_unique<CQZMessage>(msgtype::kPlayerInfo, m_settings.name);
        request->Set("I", s->playerId);
        SendTableMessage(std::move(request));
        return;
    }
    if (!MayUseTable()) {
        ui::MessageBox(this,
                       "This is a private table for VIP players only.\nPlease contact management for additional "
                       "information.",
                       "Private table", ui::Buttons::Ok, ui::Icon::Exclamation);
        return;
    }
    // Tourney seats are given by the tourney; a seated player has his seat.
    if (IsSeated() || m_settings.tableType == 2 || (m_settings.tableType == 3 && m_tourneyLocked))
        return;
    if (!m_host.IsLoggedIn()) {
        m_host.AskLogInForSeat(m_settings.name, seat);
        return;
    }
    SitDown(true, seat, 0);
}

void CDialogTable::ShowNoteTip(ui::Point at)
{
    const ZevozOeat* over = nullptr;
    for (int32_t seat = 0; m_seats && seat < m_seats->SeatCount() && !over; ++seat) {
        const ZevozOeat* s = m_seats->Seat(seat);
        if (s->noteIcon && s->noteIcon->IsVisible() && !s->noteText.empty() && s->noteIcon->LayerRect(0).Contains(at))
            over = s;
    }
    if (!over) {
        if (m_noteTip)
            m_noteTip->Hide();
        return;
    }
    if (!m_noteTip) {
        m_noteTip = std::make_unique<CToolTip2>();
        m_noteTip->Create(this, 0, 0);
    }
    if (m_noteTip->Text() != ToStd(over->noteText)) {
        m_noteTip->Hide();
        m_noteTip->SetText(ToStd(over->noteText));
    }
    m_noteTip->ShowAt(ui::Point{at.x + 12, at.y + 16});
}

void CDialogTable::TrackSeatTip(ui::Point at)
{
    m_tipAt = at;
    const bool input = m_seats && m_hand && m_hand->SeatInput();
    const int32_t seat = input ? m_seats->HitTestSeat(at.x, at.y) : -1;
    const ZevozOeat* s = m_seats ? m_seats->Seat(seat) : nullptr;
    const int32_t over = s && s->occupant >= 0 ? seat : -1;
    if (over == m_tipSeat)
        return;
    HideSeatTip();
    m_tipSeat = over;
    if (over >= 0)
        SetTimer(TableTimers::kSeatTip, TableTimers::kSeatTipMs);
}

void CDialogTable::ShowSeatTip()
{
    KillTimer(TableTimers::kSeatTip);
    const ZevozOeat* s = m_seats ? m_seats->Seat(m_tipSeat) : nullptr;
    if (!s || s->occupant < 0)
        return;
    std::string text = ToStd(m_seats->FormatPlayerLine(m_tipSeat));
    if (m_host.GetSettingBool("playermisc") && !s->details.empty())
        text += "\n" + ToStd(s->details);
    if (!m_seatTip) {
        m_seatTip = std::make_unique<CToolTip2>();
        m_seatTip->Create(this, 2000, 0);
    }
    m_seatTip->Hide();
    m_seatTip->SetText(text);
    const ui::Size size = m_seatTip->SizeFor(true);
    const seats::Point at = seats::PlaceTip(seats::Point{m_tipAt.x, m_tipAt.y}, size.cx, size.cy,
                                            seats::Box{0, 0, width(), height()}, OtherSeatsShown(m_tipSeat));
    m_seatTip->ShowAt(ui::Point{at.x, at.y}, true);
    SetTimer(TableTimers::kSeatTipHide, TableTimers::kTipMs);
}

std::vector<seats::Box> CDialogTable::OtherSeatsShown(int32_t seat) const
{
    std::vector<seats::Box> boxes;
    const auto add = [&](const ui::Rect& r) {
        if (!r.IsEmpty())
            boxes.push_back(seats::Box{r.left, r.top, r.right, r.bottom});
    };
    // The pots' box and the window's own buttons as well: a tip over them hides what the table
    // holds or what the player may want to press.
    if (m_potBox && m_potBox->IsVisible())
        add(m_potBox->LayerRect(0));
    for (const CQZNotifyButton* button : m_skinButtons)
        if (button && button->isVisible())
            add(ui::Rect{button->x(), button->y(), button->x() + button->width(), button->y() + button->height()});
    for (int32_t other = 0; m_seats && other < m_seats->SeatCount(); ++other) {
        const ZevozOeat* s = m_seats->Seat(other);
        if (other == seat || !s || s->occupant < 0)
            continue;
        if (s->seatPicture && s->seatPicture->IsVisible())
            add(s->seatPicture->LayerRect(0));
        for (const GfxLabel* label : {s->nameRow, s->chipsRow, s->statusLabel})
            if (label && label->IsVisible() && !label->Text().empty())
                add(label->Rect());
    }
    return boxes;
}

void CDialogTable::HideSeatTip()
{
    KillTimer(TableTimers::kSeatTip);
    KillTimer(TableTimers::kSeatTipHide);
    if (m_seatTip)
        m_seatTip->Hide();
}
