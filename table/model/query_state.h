#pragma once
// The server's queries (type 4) and the player's answers (type 75) at one table: which kind a
// query is, which queries the table answers by itself, and the one answer each query gets.
// The window asks this state what to do and does it (send, show the action buttons, hide
// them); nothing here touches a control.
//
// One answer per query: an answer leaves only while its query is pending (taken, not yet
// answered, not ended by the server's type 32), and a click answers the query that was
// pending when it was made, never one that arrived while a box was open.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/stopwatch.h"
#include "framework/tstring.h"
#include "protocol/message.h"
#include "protocol/message_types.h"
#include "table/model/table_route_rule.h"

enum class QueryKind : int32_t {
    kNone = 0, // no query, or one of a kind nobody answers
    kBigBlind = 1, // "POSTBLIND_B"
    kSmallBlind = 2, // "POSTBLIND_S"
    kOtherBlind = 3, // any other "POSTBLIND_..."
    kAction = 4, // "ACTION"
    kDraw = 5, // "DRAW"
    kMuckLost = 6, // "MUCKLOST"
    kShowWon = 7, // "SHOWWON"
};

// Exact, case-sensitive compares; kNone for anything else.
QueryKind QueryKindOf(const TString& text);

namespace tablemsg {
inline constexpr int32_t kSeated = msgtype::kSeated;
inline constexpr int32_t kAnswer = msgtype::kAnswer;
} // namespace tablemsg

constexpr int32_t kActionCount = 4; // the action buttons, letters "a" to "d"

// What answers a query without the player: the table's boxes and the player's settings.
struct AutoAnswers {
    bool autoPost = false; // "Auto-Post Blinds" ticked
    bool muckLosing = false; // "Muck Losing Hands" ticked
    bool showCards = false; // setting "ShowCards"
};

// One answer built. Without a message nothing leaves the client: no query pending, an action
// the query does not offer, or an empty query id.
struct QueryAnswer {
    bool taken = false; // the query took this answer; it is kept for a repeated query
    int32_t action = 0; // 1..4
    TString how; // "T": "BUTTON", "AUTOPOST", "AUTOMUCK", "BBWAIT", "CHECKBOX"
    std::unique_ptr<CQZMessage> message; // type 75 to send
};

enum class QueryStep {
    kNothing, // no "Q", no "T", or a kind nobody answers
    kResend, // a repeated query: send the stored answer again, change nothing else
    kAnswered, // answered by the table's boxes or settings (see answer)
    kAskBetting, // the betting layer shows its controls or answers from a pre-action
};

struct QueryOutcome {
    QueryStep step = QueryStep::kNothing;
    QueryKind kind = QueryKind::kNone;
    QueryAnswer answer; // kResend: the stored message; kAnswered: the automatic answer
    bool hideWaitBox = false; // the "Wait for Big Blind" box goes away
};

// What the betting layer's stand-in shows for a query: the captions "a" to "d", an absent
// letter hiding its button.
struct BettingPrompt {
    std::array<TString, kActionCount> captions;
    std::array<bool, kActionCount> offered = {};
};

// A click on an action button, taken when the player clicks, before any box opens.
struct ActionClick {
    TString queryId; // the query the click answers
    int32_t button = -1; // 0..3
    bool waitingList = false; // not seated and button 0: the button reads "Waiting list"
    bool warnFreeCheck = false; // a fold where checking is free and "FreeCheck" is 1
    bool adviseAutoPost = false; // a fold at a blind query without "Auto-Post Blinds"
};

struct ClickAnswer {
    // Not taken: the query is no longer pending, and the window leaves its buttons as they
    // are (they belong to the next query, or the server's end hid them). Taken: the buttons
    // hide, and the message (when there is one) is sent.
    QueryAnswer answer;
    bool adviseAutoPost = false;
    bool showWaitBox = false; // the player chose to wait for the big blind: box shown, ticked
};

class QueryState {
public:
    using Clock = std::function<uint64_t()>; // monotonic milliseconds

    // The table's name names every answer; without a clock the system's monotonic clock.
    explicit QueryState(const TString& tableName, Clock clock = nullptr);

    // Type 4.
    QueryOutcome OnQuery(const CQZMessage& query, const AutoAnswers& autos);
    // The betting layer answered the query itself (the window's ProcessBettingQuery returned
    // true): the table no longer waits for the player.
    void QueryHandled() { m_actionCount = 0; }
    // The betting layer shows its controls: the captions, the stopwatch started, checking
    // free when a caption reads "Check".
    BettingPrompt BeginBettingQuery(const CQZMessage& query);
    // Builds the answer with the player's time and records it for a repeated query; nothing
    // when no query is pending or the query does not offer the action.
    QueryAnswer SendAction(int32_t action, const TString& how);
    // An answer the game layer builds itself (a draw names no action). BeginOwnAnswer stops the
    // player's clock and gives what the answer carries; false when no query is pending.
    // KeepOwnAnswer ends the wait and keeps the answer (when one was built) for a repeated query.
    struct OwnAnswer {
        TString queryId;
        TString echo;
        int64_t elapsedMs = 0;
    };
    bool BeginOwnAnswer(OwnAnswer& out);
    void KeepOwnAnswer(const CQZMessage* message);
    // A bet or raise of the typed amount ("R" = "d" with "A"), answering the pending query
    // whatever letters it offers: the amount is what the server checks.
    QueryAnswer SendBetAction(const TString& amount);

    // A click on action button 0..3.
    ActionClick Click(int32_t button, bool autoPostTicked, int32_t freeCheckSetting) const;
    // The answer to a click, after the free-check box if it opened (checkInstead: "Check").
    ClickAnswer Answer(const ActionClick& click, bool checkInstead = false);

    // "Auto-Post Blinds" ticked or cleared; when this answers a pending blind query the window
    // ends the query as type 32 does.
    QueryAnswer AutoPostTicked(bool checked);
    // The "Wait for Big Blind" box clicked: it hides and nothing waits any more.
    void WaitBoxClicked() { m_waitPending = false; }
    // Type 32: the server ended the query.
    void OnQueryEnded();
    // Type 55: the seat taken, or -1 when ignored (already seated, "X" missing or outside the
    // table's seats).
    int32_t OnSeated(const CQZMessage& message, int32_t seatCount);
    // Seated or not by other means (the seating code, the close sequence, a log-out).
    void SetSeated(bool seated, int32_t seat = -1)
    {
        m_seated = seated;
        m_ownSeat = seated ? seat : -1;
    }

    QueryKind Kind() const { return m_kind; }
    // The pending query's caption of action 1..4; empty when not offered.
    TString Caption(int32_t action) const
    {
        return action >= 1 && action <= kActionCount ? m_captions[size_t(action - 1)] : TString();
    }
    const TString& QueryId() const { return m_queryId; }
    bool IsPending() const { return m_pending; }
    const TString& LastAnswer() const { return m_lastAnswer; }
    int32_t ActionCount() const { return m_actionCount; }
    const TString& AnswerEcho() const { return m_echo; }
    bool CheckIsFree() const { return m_checkIsFree; }
    void SetCheckIsFree(bool free) { m_checkIsFree = free; }
    bool WaitOffered() const { return m_waitOffered; }
    bool WaitPending() const { return m_waitPending; }
    bool Seated() const { return m_seated; }
    int32_t OwnSeat() const { return m_ownSeat; }
    const TStopwatch& Stopwatch() const { return m_stopwatch; }
    void StartStopwatch() { m_stopwatch.Start(int64_t(Now())); }

private:
    uint64_t Now() const;
    QueryAnswer Answer(int32_t action, const TString& how, const TString* amount);
    bool Offers(int32_t action) const { return action >= 1 && action <= kActionCount && m_offered[action - 1]; }

    TString m_tableName;
    Clock m_clock;
    QueryKind m_kind = QueryKind::kNone;
    TString m_queryId;
    TString m_lastAnswer;
    TString m_echo = "0";
    std::array<bool, kActionCount> m_offered = {};
    std::array<TString, kActionCount> m_captions;
    int32_t m_actionCount = 0;
    bool m_pending = false;
    bool m_checkIsFree = false;
    bool m_waitOffered = false;
    bool m_waitPending = false;
    bool m_seated = false;
    int32_t m_ownSeat = -1;
    TStopwatch m_stopwatch;
};
