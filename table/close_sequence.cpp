/*
 * Decides whether leaving a table needs a question, and carries the leaving out through the Steps
 * interface. Request gathers the state, lets ChooseQuestion pick the question, and on consent
 * sends the leave message and tears the window down. Once m_closing is set it stays set, and
 * further requests return true without repeating a step.
 */
#include "table/close_sequence.h"

#include <QPointer>

#include "gfx/ticker.h"
#include "platform/ui/button.h"
#include "platform/ui/message_box.h"
#include "framework/brand_name.h"
#include "table/model/table_route_rule.h"

namespace closeseq {

Question ChooseQuestion(const CloseState& state)
{
    if (state.closeWithoutLeave || !state.seated)
        return Question::kNone;
    const bool ownSeatValid = state.ownSeat >= 0 && state.ownSeat < state.seatCount;
    // The fold warning needs a live hand: a ring table, a valid own seat, not folded, not sitting
    // out and a card held. If one is missing, a seated player gets the plain question.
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
        // The earlier tick is read first, so that choosing to stay can restore it.
        m_steps.SetAway(true);
        const std::optional<bool> leave = m_steps.AskToLeave(TextOf(question));
        // Gone with the window, or closed by the room while the box was up.
        if (!leave || m_closing)
            return true;
        // An empty answer was handled above before any member was read, because this object may
        // have gone with the window.
        if (!*leave) {
            m_steps.SetAway(wasAway);
            return false;
        }
    }
    if (!state.closeWithoutLeave)
        m_steps.SendLeave();
    // Set before TearDown, so a request made from within it returns at once instead of starting a
    // second round.
    m_closing = true;
    m_steps.TearDown();
    return true;
}

void CloseSequence::CloseWithoutLeave()
{
    // The flag is not cleared again. If a question is already up, this inner request closes the
    // table, and the outer one then finds m_closing set and sends no leave message.
    m_withoutLeave = true;
    Request();
}

} // namespace closeseq
