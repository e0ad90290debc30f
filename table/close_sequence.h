#pragma once
// Which question a table asks before the player leaves it, as a rule apart from the window.
#include <cstdint>

namespace closeseq {

enum class Question {
    kNone, // leave at once: not seated, or the server closed the table
    kFoldCards, // ring table, the player's cards would be folded
    kTourneyAway, // locked tourney: marked away, blinds taken, cards folded
    kPlain,
};

struct CloseState {
    bool closeWithoutLeave = false;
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

} // namespace closeseq
