// The tips over a table's seats: the player line of the seat under the pointer, and a
// seat's note while the pointer rests on its marker.
#include "gfx/layer_stack.h"
#include "gfx/qz_button.h"
#include "gfx/static_label.h"
#include "gfx/tooltip.h"
#include "table/dialog_table.h"
#include "table/model/tip_place.h"
#include "table/seat_display.h"
#include "table/table_timers.h"

// The first seat whose visible marker holds the pointer wins; a marker without a note text counts
// as none. The tip window is built on the first hit and then reused, and a call that hits nothing
// hides it.
void SeatDisplay::ShowNoteTip(ui::Point at)
{
    const ZevozOeat* over = nullptr;
    for (int32_t seat = 0; Seats() && seat < Seats()->SeatCount() && !over; ++seat) {
        const ZevozOeat* s = Seats()->Seat(seat);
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
        m_noteTip->Create(&m_table, 0, 0);
    }
    // While the pointer moves over the same marker the text is equal, so the tip only follows it.
    // A different text hides the tip before it is set.
    if (m_noteTip->Text() != ToStd(over->noteText)) {
        m_noteTip->Hide();
        m_noteTip->SetText(ToStd(over->noteText));
    }
    m_noteTip->ShowAt(ui::Point{at.x + 12, at.y + 16});
}

// Hit testing counts only while the hand has seat input, and an empty seat counts as no seat (-1).
// m_tipAt is stored even when the seat stays the same, so that ShowSeatTip() works from the latest
// position passed here.
void SeatDisplay::TrackSeatTip(ui::Point at)
{
    m_tipAt = at;
    const bool input = Seats() && m_table.Hand() && m_table.Hand()->SeatInput();
    const int32_t seat = input ? Seats()->HitTestSeat(at.x, at.y) : -1;
    const ZevozOeat* s = Seats() ? Seats()->Seat(seat) : nullptr;
    const int32_t over = s && s->occupant >= 0 ? seat : -1;
    if (over == m_tipSeat)
        return;
    // HideSeatTip() kills the kSeatTip timer, so it has to run before the new wait is set.
    HideSeatTip();
    m_tipSeat = over;
    if (over >= 0)
        m_table.SetTimer(TableTimers::kSeatTip, TableTimers::kSeatTipMs);
}

// Runs once per wait, hence the KillTimer(). The seat is looked up again because its player may
// have left since the timer was set.
void SeatDisplay::ShowSeatTip()
{
    m_table.KillTimer(TableTimers::kSeatTip);
    const ZevozOeat* s = Seats() ? Seats()->Seat(m_tipSeat) : nullptr;
    if (!s || s->occupant < 0)
        return;
    std::string text = ToStd(Seats()->FormatPlayerLine(m_tipSeat));
    if (m_host.GetSettingBool("playermisc") && !s->details.empty())
        text += "\n" + ToStd(s->details);
    if (!m_seatTip) {
        m_seatTip = std::make_unique<CToolTip2>();
        m_seatTip->Create(&m_table, 2000, 0);
    }
    m_seatTip->Hide();
    m_seatTip->SetText(text);
    // The size depends on the text, so it is measured after SetText().
    const ui::Size size = m_seatTip->SizeFor(true);
    const seats::Point at =
        seats::PlaceTip(seats::Point{m_tipAt.x, m_tipAt.y}, size.cx, size.cy,
                        seats::Box{0, 0, m_table.width(), m_table.height()}, OtherSeatsShown(m_tipSeat));
    m_seatTip->ShowAt(ui::Point{at.x, at.y}, true);
    m_table.SetTimer(TableTimers::kSeatTipHide, TableTimers::kTipMs);
}

// Boxes that a tip for this seat should keep clear of. The seat itself is left out, so the tip may
// cover its own plate.
std::vector<seats::Box> SeatDisplay::OtherSeatsShown(int32_t seat) const
{
    // The window's controls as well: a tip over them hides what the table holds or what the
    // player may want to press.
    std::vector<seats::Box> boxes;
    const auto add = [&](const ui::Rect& r) {
        if (!r.IsEmpty())
            boxes.push_back(seats::Box{r.left, r.top, r.right, r.bottom});
    };
    if (const GfxLayerStack* potBox = m_table.Board().PotBox(); potBox && potBox->IsVisible())
        add(potBox->LayerRect(0));
    for (const CQZNotifyButton* button : m_table.Controls().skinButtons)
        if (button && button->isVisible())
            add(ui::Rect{button->x(), button->y(), button->x() + button->width(), button->y() + button->height()});
    for (int32_t other = 0; Seats() && other < Seats()->SeatCount(); ++other) {
        const ZevozOeat* s = Seats()->Seat(other);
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

// m_tipSeat stays as it is, so hiding alone does not make TrackSeatTip() start a new wait for the
// same seat.
void SeatDisplay::HideSeatTip()
{
    m_table.KillTimer(TableTimers::kSeatTip);
    m_table.KillTimer(TableTimers::kSeatTipHide);
    if (m_seatTip)
        m_seatTip->Hide();
}
