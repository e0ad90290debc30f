/*
 * Shows one seat offer and turns a button, the close box or the running out of time into a single
 * answer to the server. Open starts the countdown and sets the host's mark; ticks then rewrite the
 * question until the offer is answered. m_answered guards the answering paths, so whichever comes
 * first wins and later ones do nothing. No and leaving all lists end in Finish, while Yes winds up
 * by itself because the mark has to outlast the buy-in.
 */
#include "lobby/waiting/seat_offer_dlg.h"

#include "gfx/shared_fonts.h"
#include "gfx/sheet_table.h"
#include "gfx/skin_colors.h"
#include "gfx/static_label.h"
#include "lobby/waiting/waiting_model.h"
#include "platform/ui/button.h"
#include "platform/ui/window_placement.h"
#include "protocol/message_sink.h"
#include "shell/skin_look.h"

namespace {

constexpr ui::Size kSize{380, 128};

} // namespace

// The countdown reads m_offer, not the parameter, which has been moved from by then. This relies
// on m_offer being declared before m_countdown.
CWaitingListAcceptDlg::CWaitingListAcceptDlg(SeatOfferHost& host, SeatOffer offer, int gameIndex)
    : ui::Window(nullptr, ui::WindowKind::Dialog), m_host(host), m_offer(std::move(offer)), m_gameIndex(gameIndex),
      m_countdown(m_offer.seconds)
{
    SetTitle("Seat available");
    const QImage backdrop = SkinFrame(kSheetWaiting, 0);
    if (backdrop.isNull() || !SetSkinBackground(this, SkinScaled(backdrop, kSize.cx, kSize.cy)))
        SetClientSize(kSize);
    m_question = new CStaticLabel(this);
    m_question->SetFont(SharedFonts::Get(1));
    m_question->SetTextColor(SkinColors::Get(kSkinDlgWaitingList));
    m_question->SetFormat(ui::kDtWordBreak | ui::kDtCenter);
    m_question->CreateLabel(this, "", ui::Rect::FromXywh(16, 18, kSize.cx - 32, 50), 1, true, false, 0);
    const auto button = [&](uint32_t id, std::string_view text, ui::Rect rect) {
        auto* b = new ui::PushButton(this, id, text);
        StyleSkinButton(b->QtButton());
        b->MoveTo(rect);
        b->Show();
    };
    button(kYes, "Yes", ui::Rect::FromXywh(16, 80, 80, 30));
    button(kNo, "No", ui::Rect::FromXywh(104, 80, 80, 30));
    button(kLeaveAll, "Take me off ALL lists", ui::Rect::FromXywh(192, 80, 172, 30));
    ui::CentreOnScreen(*this);
}

// Clears the mark for a dialog destroyed without an answer; the answering paths clear it
// themselves.
CWaitingListAcceptDlg::~CWaitingListAcceptDlg()
{
    if (!m_answered)
        m_host.SetSeatOfferMark(false);
}

void CWaitingListAcceptDlg::Open()
{
    m_question->SetLabelText(m_countdown.Open(m_offer));
    SetTimer(kCountdownTimer, 1000);
    m_host.SetSeatOfferMark(true);
}

void CWaitingListAcceptDlg::Run()
{
    Open();
    RunModal();
}

void CWaitingListAcceptDlg::OnTimer(uint32_t id)
{
    if (id != kCountdownTimer)
        return ui::Window::OnTimer(id);
    switch (m_countdown.OnTick(m_offer)) {
    case SeatOfferCountdown::Tick::kShow: m_question->SetLabelText(m_countdown.Question()); break;
    case SeatOfferCountdown::Tick::kDecline:
        KillTimer(kCountdownTimer);
        Decline();
        break;
    case SeatOfferCountdown::Tick::kNothing: break;
    }
}

void CWaitingListAcceptDlg::OnCommand(uint32_t id)
{
    switch (id) {
    case kYes: Accept(); break;
    case kNo: Decline(); break;
    case kLeaveAll: LeaveAll(); break;
    default: break;
    }
}

bool CWaitingListAcceptDlg::OnClose()
{
    // The close box and Escape are a No.
    if (!m_answered)
        Decline();
    return true;
}

// Setting m_answered first means that a command or close arriving during the teardown finds the
// offer already answered and sends nothing more.
void CWaitingListAcceptDlg::Finish()
{
    m_answered = true;
    KillTimer(kCountdownTimer);
    m_host.SetSeatOfferMark(false);
    Show(false);
    if (InModal())
        EndModal(0);
}

void CWaitingListAcceptDlg::Decline()
{
    if (m_answered)
        return;
    m_host.Game().Send(SeatDeclineRequest(m_offer.tableId));
    Finish();
}

void CWaitingListAcceptDlg::LeaveAll()
{
    if (m_answered)
        return;
    // The query follows the leave request, so the status is asked for after the lists were left.
    m_host.Game().Send(LeaveAllRequest());
    m_host.Game().Send(WaitingListQuery());
    Finish();
}

void CWaitingListAcceptDlg::Accept()
{
    if (m_answered)
        return;
    // The row is looked up only now, so a table that has gone from the lobby since the offer came
    // is noticed here. m_answered is still false at this point, which lets Decline send the
    // refusal and finish the dialog.
    std::optional<LobbyListRecord> row = m_host.FindRingRow(m_offer.tableId, m_gameIndex);
    if (!row) {
        m_host.Notice(kFailedToSitText, "Error");
        Decline();
        return;
    }
    // The offer's own amounts replace those in this local copy of the row before the buy-in reads
    // it.
    row->amount7 = m_offer.firstCents;
    row->amount8 = m_offer.secondCents;
    // Answered and with the timer stopped before the buy-in starts: otherwise a tick during it
    // could decline the seat being bought. Finish is not used here, as it would clear the mark too
    // early.
    m_answered = true;
    KillTimer(kCountdownTimer);
    Show(false);
    // The mark stays while the buy-in is open; cancelling it gives the seat back.
    if (!m_host.RunBuyIn(*row, m_offer.tableId)) {
        // By the host's contract, false means that the buy-in did not run, so the seat is given
        // back here.
        m_host.Game().Send(SeatDeclineRequest(m_offer.tableId));
        m_host.Game().Send(WaitingListQuery());
    }
    m_host.SetSeatOfferMark(false);
    if (InModal())
        EndModal(0);
}
