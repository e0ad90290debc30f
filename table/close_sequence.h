#pragma once
// Which question a table asks before the player leaves it, and the order of the leaving:
// rules apart from the window, which gives the steps.
#include <cstdint>
#include <optional>

namespace closeseq {

enum class Question {
    kNone, // leave at once: not seated, or the server closed the table
    kFoldCards, // ring table, the player's cards would be folded
    kTourneyAway, // locked tourney: marked away, blinds taken, cards folded
    kPlain,
};

struct CloseState {
    bool closeWithoutLeave = false; // no seat to give up: the room closed the table, or a replay
    bool seated = false;
    int32_t tableType = 1;
    int32_t ownSeat = -1;
    int32_t seatCount = 0;
    bool folded = false;
    bool sittingOut = false;
    bool holdsCard = false; // a code in 0..51 among the own seat's cards
    bool tourneyLocked = false;
};

Question ChooseQuestion(const CloseState& state);

struct QuestionText {
    const char* text;
    bool okCancel; // else Yes/No
    bool exclamation; // else the question icon
};
QuestionText TextOf(Question question);

// What the sequence asks of its window.
class Steps {
public:
    virtual CloseState CloseQuestionState() const = 0;
    // The "sit out next hand" box, and the room told of it.
    virtual bool AwayTicked() const = 0;
    virtual void SetAway(bool away) = 0;
    // The question in a modal box: true to leave; nothing when the window went meanwhile.
    virtual std::optional<bool> AskToLeave(const QuestionText& text) = 0;
    virtual void SendLeave() = 0;
    // No more messages, the hand handed over, the frame told: the window goes.
    virtual void TearDown() = 0;

protected:
    ~Steps() = default;
};

class CloseSequence {
public:
    explicit CloseSequence(Steps& steps) : m_steps(steps) {}

    // True once the window is closing; false when the player chose to stay.
    bool Request();
    // The room closed the table: the window goes without a question or a leave message.
    void CloseWithoutLeave();
    bool IsClosing() const { return m_closing; }

private:
    Steps& m_steps;
    bool m_closing = false;
    bool m_withoutLeave = false;
};

} // namespace closeseq
