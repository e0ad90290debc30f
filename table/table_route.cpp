// The table's own message route: the control types it handles itself, then the hand
// history and the game's switch.
#include <QPointer>

#include "gfx/msg_box.h"
#include "platform/sys/clock.h"
#include "platform/ui/button.h"
#include "table/dialog_table.h"
#include "table/game_dispatcher.h"
#include "table/model/table_route_rule.h"

using tableroute::Route;

bool CDialogTable::OnTableMessage(CQZMessage& message)
{
    // After the close sequence began the message is taken and ignored.
    if (!m_accepting)
        return true;
    QPointer<CDialogTable> self(this);
    bool result = true;
    switch (tableroute::RouteOf(message.Type())) {
    case Route::kIgnore: break;
    case Route::kUserAmount: OnUserAmountMessage(message); break;
    case Route::kQuery: m_actions.OnQuery(message); break;
    case Route::kEndOfDecision: OnEndOfDecision(); break;
    case Route::kRingAway: OnAwayState(message, "S"); break;
    case Route::kNotice: OnNotice(message); break;
    case Route::kForcedClose: OnForcedClose(); break;
    case Route::kRake: OnRakeMessage(message); break;
    case Route::kTourneyAway: OnAwayState(message, "A"); break;
    case Route::kDispatch: {
        if (TakesPart())
            m_history.Record(message);
        else
            m_history.Close();
        result = m_dispatch->Dispatch(message);
        break;
    }
    }
    if (self)
        UpdatePictureTimer();
    return result;
}

bool CDialogTable::TakesPart() const
{
    tableroute::Participation p;
    p.ownSeat = m_ownSeat;
    p.seatCount = m_seats ? m_seats->SeatCount() : 0;
    p.tableType = m_settings.tableType;
    p.seated = IsSeated();
    const ZevozOeat* own = m_seats ? m_seats->Seat(m_ownSeat) : nullptr;
    p.ownSeatSittingOut = own && own->sittingOut;
    return tableroute::TakesPart(p);
}

void CDialogTable::OnUserAmountMessage(const CQZMessage& message)
{
    int32_t cents = 0;
    if (tableroute::ReadUserAmount(message, cents))
        m_amount = cents;
    int32_t second = 0;
    if (tableroute::ReadSecondValue(message, second))
        m_secondValue = second;
    OnUserAmount(m_amount, m_secondValue);
}

void CDialogTable::OnEndOfDecision()
{
    m_freeCheckSeat = -1;
    m_actions.Query().OnQueryEnded();
    HideActionButtons();
}

void CDialogTable::OnAwayState(const CQZMessage& message, const char* key)
{
    TString value;
    ui::CheckBox* sitOut = m_actions.SitOutBox();
    if (!message.Get(key, value) || !m_host.IsLoggedIn() || !sitOut)
        return;
    // Mirrors the server's state only: the box's command (and its message) runs on a click.
    sitOut->SetCheck(value == "1" ? 1 : 0);
}

void CDialogTable::OnNotice(const CQZMessage& message)
{
    TString text;
    if (!message.Get("T", text))
        return;
    TString caption;
    if (!message.Get("C", caption))
        caption = "Attention";
    // Modeless, so that the messages behind it are not held up; it frees itself.
    QZMessageBox(this, ToStd(text), ToStd(caption), CQZMsgBox::kIconInformation);
}

void CDialogTable::OnForcedClose()
{
    m_close.CloseWithoutLeave();
}

void CDialogTable::OnRakeMessage(const CQZMessage& message)
{
    TString rake;
    if (message.Get("R", rake))
        m_course.SetRakeText(rake);
}
