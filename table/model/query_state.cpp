/*
 * Turns each server query into one pending question and builds the answer that closes it. OnQuery
 * drops what the previous query left, then either answers from the boxes and settings or leaves
 * the question to the betting layer. Clicks, ticks and typed amounts all end in the three-argument
 * Answer, which checks m_pending, reads the stopwatch and stores the text for a repeat. Answers
 * built by the game layer go through BeginOwnAnswer and then KeepOwnAnswer instead.
 */
#include "table/model/query_state.h"

#include <algorithm>
#include <climits>

#include "platform/sys/clock.h"
#include "protocol/message_field.h"

namespace {

constexpr int32_t kMaxSeats = 9;
constexpr char kBlindPrefix[] = "POSTBLIND_";
constexpr char kLetters[kActionCount + 1] = "abcd";

// The index must be 0 to 3, as it is not checked here; callers holding an action of 1 to 4
// subtract one first.
TString LetterKey(int32_t index)
{
    return TString(&kLetters[index], 1);
}

} // namespace

QueryKind QueryKindOf(const TString& text)
{
    if (text == TString("POSTBLIND_B"))
        return QueryKind::kBigBlind;
    if (text == TString("POSTBLIND_S"))
        return QueryKind::kSmallBlind;
    // Must follow the two exact compares, since both of those texts also carry this prefix.
    if (text.StartsWith(kBlindPrefix, sizeof(kBlindPrefix) - 1))
        return QueryKind::kOtherBlind;
    if (text == TString("ACTION"))
        return QueryKind::kAction;
    if (text == TString("DRAW"))
        return QueryKind::kDraw;
    if (text == TString("MUCKLOST"))
        return QueryKind::kMuckLost;
    if (text == TString("SHOWWON"))
        return QueryKind::kShowWon;
    return QueryKind::kNone;
}

QueryState::QueryState(const TString& tableName, Clock clock) : m_tableName(tableName), m_clock(std::move(clock))
{}

uint64_t QueryState::Now() const
{
    return m_clock ? m_clock() : platform::MonotonicMs();
}

QueryOutcome QueryState::OnQuery(const CQZMessage& query, const AutoAnswers& autos)
{
    QueryOutcome out;
    TString id;
    if (!query.Get("Q", id))
        return out;
    // Asked again after an answer: the answer was lost, so the same one goes out again. An
    // empty id never sends, so it never resends either.
    if (!id.empty() && id == m_queryId && !m_lastAnswer.empty()) {
        out.step = QueryStep::kResend;
        out.kind = m_kind;
        out.answer.message = std::make_unique<CQZMessage>();
        out.answer.message->ParseText(m_lastAnswer);
        return out;
    }
    // The old query is wiped before "T" is read, so a query without "T" leaves nothing pending and
    // nothing to resend.
    m_lastAnswer.Clear();
    m_queryId = id;
    m_checkIsFree = false;
    m_pending = false;
    m_kind = QueryKind::kNone;
    m_offered = {};
    m_captions = {};

    TString kindText;
    if (!query.Get("T", kindText))
        return out;
    // The echo is read only when the counter goes from 0 to 1. If a second query comes before
    // anything reset the counter, it reaches 2 and the answer still carries the first query's
    // "IT".
    if (++m_actionCount < 2) {
        TString echo;
        m_echo = query.Get("IT", echo) ? echo : TString("0");
    }

    m_kind = QueryKindOf(kindText);
    out.kind = m_kind;
    if (m_kind == QueryKind::kNone) {
        m_actionCount = 0;
        return out;
    }
    for (int32_t i = 0; i < kActionCount; ++i)
        m_offered[size_t(i)] = query.Get(LetterKey(i), m_captions[size_t(i)]);
    // Must be set before the automatic answers below, because Answer builds nothing while no query
    // is pending.
    m_pending = true;

    TString third;
    query.Get("c", third);
    const auto answered = [&](int32_t action, const char* how) {
        out.step = QueryStep::kAnswered;
        out.answer = SendAction(action, how);
        m_actionCount = 0;
        // The lambda holds out by reference, so a plain return would try to copy it, and its
        // unique_ptr member forbids that.
        return std::move(out);
    };
    // A wait chosen at an earlier query answers this one with "c". Returning here leaves
    // m_waitPending set, so the next such blind is answered too; a query that gets past this point
    // ends the wait.
    if (m_kind == QueryKind::kOtherBlind && m_waitPending && !third.empty())
        return answered(3, "BBWAIT");

    m_waitOffered = third.LowerCopy() == TString("wait for big blind");
    m_waitPending = false;
    out.hideWaitBox = true;
    // An automatic answer is given only where the query offers it; else the player decides.
    if (Offers(1)) {
        if ((m_kind == QueryKind::kBigBlind || m_kind == QueryKind::kSmallBlind) && autos.autoPost)
            return answered(1, "AUTOPOST");
        if (m_kind == QueryKind::kMuckLost && autos.muckLosing)
            return answered(1, "AUTOMUCK");
        if (m_kind == QueryKind::kShowWon && autos.showCards)
            return answered(1, "AUTOMUCK");
    }
    out.step = QueryStep::kAskBetting;
    return out;
}

BettingPrompt QueryState::BeginBettingQuery(const CQZMessage& query)
{
    BettingPrompt prompt;
    // m_checkIsFree is only ever raised here; OnQuery has lowered it for the new query.
    for (int32_t i = 0; i < kActionCount; ++i) {
        prompt.offered[size_t(i)] = query.Get(LetterKey(i), prompt.captions[size_t(i)]);
        if (prompt.offered[size_t(i)] && prompt.captions[size_t(i)] == TString("Check"))
            m_checkIsFree = true;
    }
    StartStopwatch();
    return prompt;
}

QueryAnswer QueryState::SendAction(int32_t action, const TString& how)
{
    // An action that is not offered comes back untaken and the query stays pending, so another
    // answer can still follow.
    if (!Offers(action)) {
        QueryAnswer answer;
        answer.action = action;
        answer.how = how;
        return answer;
    }
    return Answer(action, how, nullptr);
}

QueryAnswer QueryState::SendBetAction(const TString& amount)
{
    // Skips the Offers check on purpose: kActionCount is 4, which becomes letter "d" whether or
    // not the query offered it.
    QueryAnswer answer = Answer(kActionCount, "BUTTON", &amount);
    // The statistics read the raise button's caption.
    answer.action = 3;
    return answer;
}

QueryAnswer QueryState::Answer(int32_t action, const TString& how, const TString* amount)
{
    QueryAnswer answer;
    answer.action = action;
    answer.how = how;
    if (!m_pending)
        return answer;

    int64_t elapsed = 0;
    if (m_stopwatch.IsRunning()) {
        m_stopwatch.Stop(int64_t(Now()));
        // Limited to the int32 range so the cast for "RT" cannot overflow: 3000000000 ms is sent
        // as 2147483647. A stopwatch that is not running gives 0.
        elapsed = std::clamp<int64_t>(m_stopwatch.ElapsedStopped(), 0, INT32_MAX);
    }
    auto message = std::make_unique<CQZMessage>(tablemsg::kAnswer, m_tableName);
    message->Set("R", LetterKey(action - 1));
    if (amount)
        message->Set("A", *amount);
    message->Set("Q", m_queryId);
    message->Set("T", how);
    message->Set("RT", TString::FromInt(int32_t(elapsed)));
    message->Set("IT", m_echo);
    // Serialized before the message is moved into the answer. With an empty query id the answer
    // still counts as taken, but no message is handed out.
    m_lastAnswer = message->SerializeText();
    m_pending = false;
    answer.taken = true;
    if (m_queryId.empty())
        return answer;
    answer.message = std::move(message);
    m_actionCount = 0;
    return answer;
}

// Leaves the query pending; only KeepOwnAnswer closes it, so the two belong together.
bool QueryState::BeginOwnAnswer(OwnAnswer& out)
{
    if (!m_pending)
        return false;
    out.queryId = m_queryId;
    out.echo = m_echo;
    out.elapsedMs = 0;
    if (m_stopwatch.IsRunning()) {
        m_stopwatch.Stop(int64_t(Now()));
        out.elapsedMs = std::clamp<int64_t>(m_stopwatch.ElapsedStopped(), 0, INT32_MAX);
    }
    return true;
}

void QueryState::KeepOwnAnswer(const CQZMessage* message)
{
    m_pending = false;
    // Without a message nothing is stored, so the same query arriving again is handled as a new
    // one.
    if (message)
        m_lastAnswer = message->SerializeText();
    if (!m_queryId.empty())
        m_actionCount = 0;
}

ActionClick QueryState::Click(int32_t button, bool autoPostTicked, int32_t freeCheckSetting) const
{
    ActionClick click;
    if (button < 0 || button >= kActionCount)
        return click;
    click.queryId = m_queryId;
    click.button = button;
    if (!m_seated && button == 0) {
        click.waitingList = true;
        return click;
    }
    const bool blind = m_kind == QueryKind::kBigBlind || m_kind == QueryKind::kSmallBlind;
    click.adviseAutoPost = blind && button == 0 && !autoPostTicked;
    click.warnFreeCheck = m_pending && button == 0 && m_checkIsFree && freeCheckSetting == 1;
    return click;
}

ClickAnswer QueryState::Answer(const ActionClick& click, bool checkInstead)
{
    ClickAnswer out;
    // The id taken at the click must still match, otherwise a click made before a box opened could
    // answer a later query.
    if (click.button < 0 || click.waitingList || click.queryId != m_queryId || !m_pending)
        return out;
    // Buttons count from 0 and actions from 1, so checking instead of folding turns button 0 into
    // 1, which is sent as action 2, letter "b".
    const int32_t button = checkInstead && click.button == 0 ? 1 : click.button;
    out.answer = SendAction(button + 1, "BUTTON");
    if (!out.answer.taken)
        return out;
    out.adviseAutoPost = click.adviseAutoPost;
    if (button == 2 && m_waitOffered) {
        m_waitPending = true;
        out.showWaitBox = true;
    }
    return out;
}

// m_kind outlives the answer, so a tick after the blind was answered gets this far and is turned
// down by the pending check in Answer.
QueryAnswer QueryState::AutoPostTicked(bool checked)
{
    const bool blind = m_kind == QueryKind::kBigBlind || m_kind == QueryKind::kSmallBlind;
    if (!checked || !blind || m_queryId.empty())
        return {};
    return SendAction(1, "AUTOPOST");
}

// The query id and the stored answer stay, so a repeat of an answered query is still resent after
// the end.
void QueryState::OnQueryEnded()
{
    m_actionCount = 0;
    m_pending = false;
    if (m_stopwatch.IsRunning())
        m_stopwatch.Stop(int64_t(Now()));
}

// The seat must lie below both seatCount and kMaxSeats: a table of 6 accepts 0 to 5, one of 10
// accepts 0 to 8.
int32_t QueryState::OnSeated(const CQZMessage& message, int32_t seatCount)
{
    int32_t seat = -1;
    // A garbled "X" must not read as seat 0.
    if (m_seated || !ReadInt<int32_t>(message, "X", 0, std::min(seatCount, kMaxSeats) - 1, seat))
        return -1;
    m_seated = true;
    m_ownSeat = seat;
    return seat;
}
