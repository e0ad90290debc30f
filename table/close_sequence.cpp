#include "table/close_sequence.h"

#include <QPointer>

#include "gfx/ticker.h"
#include "platform/ui/button.h"
#include "platform/ui/message_box.h"
#include "framework/brand_name.h"
#include "table/dialog_table.h"
#include "table/model/table_route_rule.h"

namespace closeseq {

Question ChooseQuestion(const CloseState& state)
{
    if (state.closeWithoutLeave || !state.seated)
        return Question::kNone;
    const bool ownSeatValid = state.ownSeat >= 0 && state.ownSeat < state.seatCount;
    if (tableroute::IsRing(state.tableType) && ownSeatValid && !state.folded && !state.sittingOut && state.holdsCard)
        return Question::kFoldCards;
    if (tableroute::IsTourney(state.tableType) && state.tourneyLocked)
        return Question::kTourneyAway;
    return Question::kPlain;
}

QuestionText TextOf(Question question)
{
    switch (question) {
    case Question::kFoldCards:
        return {"If you leave your cards will be folded.\nAre you sure you want to leave your seat?", true, true};
    case Question::kTourneyAway:
        return {"If you leave you will be marked as 'Away from table', blinds will be automatically deducted from "
                "your money behind and your cards will be folded.\nAre you sure you want to leave your seat?",
                true, true};
    default: return {"Are you sure you want to leave your seat?", false, false};
    }
}

bool CloseSequence::Request()
{
    if (m_closing)
        return true;
    CloseState state = m_steps.CloseQuestionState();
    state.closeWithoutLeave = state.closeWithoutLeave || m_withoutLeave;
    const Question question = ChooseQuestion(state);
    if (question != Question::kNone) {
        // The seat sits out while the player decides.
        const bool wasAway = m_steps.AwayTicked();
        m_steps.SetAway(true);
        const std::optional<bool> leave = m_steps.AskToLeave(TextOf(question));
        // Gone with the window, or closed by the room while the box was up.
        if (!leave || m_closing)
            return true;
        if (!*leave) {
            m_steps.SetAway(wasAway);
            return false;
        }
    }
    if (!state.closeWithoutLeave)
        m_steps.SendLeave();
    m_closing = true;
    m_steps.TearDown();
    return true;
}

void CloseSequence::CloseWithoutLeave()
{
    m_withoutLeave = true;
    Request();
}

} // namespace closeseq

closeseq::CloseState CDialogTable::CloseQuestionState() const
{
    closeseq::CloseState state;
    // A replay window holds no seat of the player's, whatever its frames showed.
    state.closeWithoutLeave = m_replay;
    state.seated = IsSeated();
    state.tableType = m_settings.tableType;
    state.ownSeat = m_ownSeat;
    state.seatCount = m_seats ? m_seats->SeatCount() : 0;
    state.folded = m_course.FoldedThisHand();
    const ZevozOeat* own = m_seats ? m_seats->Seat(m_ownSeat) : nullptr;
    state.sittingOut = own && own->sittingOut;
    state.holdsCard = own && !m_seats->HasNoKnownCards(m_ownSeat);
    state.tourneyLocked = m_tourneyLocked;
    return state;
}

bool CDialogTable::AwayTicked() const
{
    return IsSitOutNextHandTicked();
}

void CDialogTable::SetAway(bool away)
{
    if (ui::CheckBox* sitOut = m_actions.SitOutBox())
        sitOut->SetCheck(away ? 1 : 0);
    SendSitOutState(away);
}

std::optional<bool> CDialogTable::AskToLeave(const closeseq::QuestionText& text)
{
    QPointer<CDialogTable> self(this);
    const ui::Answer answer =
        ui::MessageBox(this, text.text, kBrandProductName, text.okCancel ? ui::Buttons::OkCancel : ui::Buttons::YesNo,
                       text.exclamation ? ui::Icon::Exclamation : ui::Icon::Question);
    if (!self)
        return std::nullopt;
    return answer == ui::Answer::Yes || answer == ui::Answer::Ok;
}

void CDialogTable::SendLeave()
{
    SendTableMessage(std::make_unique<CQZMessage>(tablemsg::kLeaveTable, m_settings.name));
}

void CDialogTable::TearDown()
{
    m_accepting = false;
    // The hand the player took part in ends here and goes on the page.
    m_history.Close();
    SetSeated(false);
    m_ownSeat = -1;
    m_drawingEnabled = false;
    KillTimer(TableTimers::kPicture);
    HideRakeTip();
    if (m_ticker)
        m_ticker->SetRunning(false);
    Show(false);
    // The frame drops its entry for this window and frees it from its own loop.
    m_host.PostToFrame(TableHost::kTableClosed, 0, reinterpret_cast<intptr_t>(static_cast<TableView*>(this)));
}
