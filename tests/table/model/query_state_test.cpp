#include "table/model/query_state.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "protocol/message_lines.h"
#include "table/model/action_choice_rules.h"

namespace {

CQZMessage Line(const std::string& line)
{
    CQZMessage message;
    EXPECT_TRUE(ParseMessageLine(line, message)) << line;
    return message;
}

std::string Field(const CQZMessage* message, const char* key)
{
    TString value;
    if (!message || !message->Get(key, value))
        return "<none>";
    return ToStd(value);
}

// The table "t" with a seated player, a manual clock and the boxes as each case sets them.
class QueryTable : public ::testing::Test {
protected:
    QueryTable() : state("t", [this] { return now; }) { state.OnSeated(Line("55 t X=2"), 6); }

    QueryOutcome Query(const std::string& fields) { return state.OnQuery(Line("4 t " + fields), autos); }
    // The betting layer's stand-in: the buttons up and the stopwatch running.
    QueryOutcome Ask(const std::string& fields)
    {
        QueryOutcome out = Query(fields);
        EXPECT_EQ(out.step, QueryStep::kAskBetting) << fields;
        state.BeginBettingQuery(Line("4 t " + fields));
        return out;
    }
    ClickAnswer Press(int32_t button, bool checkInstead = false)
    {
        return state.Answer(state.Click(button, autos.autoPost, 1), checkInstead);
    }

    uint64_t now = 1000;
    AutoAnswers autos;
    QueryState state;
};

TEST(QueryKinds, ExactTextsAndTheBlindPrefix)
{
    const struct {
        const char* text;
        QueryKind kind;
    } cases[] = {{"POSTBLIND_B", QueryKind::kBigBlind},
                 {"POSTBLIND_S", QueryKind::kSmallBlind},
                 {"POSTBLIND_BB", QueryKind::kOtherBlind},
                 {"POSTBLIND_", QueryKind::kOtherBlind},
                 {"ACTION", QueryKind::kAction},
                 {"DRAW", QueryKind::kDraw},
                 {"MUCKLOST", QueryKind::kMuckLost},
                 {"SHOWWON", QueryKind::kShowWon},
                 {"postblind_b", QueryKind::kNone},
                 {"POSTBLIND", QueryKind::kNone},
                 {"ACTION ", QueryKind::kNone},
                 {"", QueryKind::kNone}};
    for (const auto& c : cases)
        EXPECT_EQ(QueryKindOf(c.text), c.kind) << c.text;
}

TEST_F(QueryTable, AutomaticAnswersByKindAndBoxes)
{
    const struct {
        const char* name;
        const char* query;
        AutoAnswers autos;
        QueryStep step;
        const char* letter; // "R"
        const char* how; // "T"
    } cases[] = {
        {"big blind auto-posted",
         "T=POSTBLIND_B a=Post b=\"Sit out\"",
         {true, false, false},
         QueryStep::kAnswered,
         "a",
         "AUTOPOST"},
        {"small blind auto-posted",
         "T=POSTBLIND_S a=Post",
         {true, false, false},
         QueryStep::kAnswered,
         "a",
         "AUTOPOST"},
        {"big blind without the box", "T=POSTBLIND_B a=Post", {false, true, true}, QueryStep::kAskBetting, "", ""},
        {"other blinds never auto-post", "T=POSTBLIND_BB a=Post", {true, false, false}, QueryStep::kAskBetting, "", ""},
        {"losing hand mucked", "T=MUCKLOST a=Muck b=Show", {false, true, false}, QueryStep::kAnswered, "a", "AUTOMUCK"},
        {"losing hand without the box",
         "T=MUCKLOST a=Muck b=Show",
         {true, false, true},
         QueryStep::kAskBetting,
         "",
         ""},
        {"winning hand by ShowCards",
         "T=SHOWWON a=Show b=Muck",
         {false, false, true},
         QueryStep::kAnswered,
         "a",
         "AUTOMUCK"},
        {"action always asks", "T=ACTION a=Fold b=Check", {true, true, true}, QueryStep::kAskBetting, "", ""},
        {"draw always asks", "T=DRAW a=Stand", {true, true, true}, QueryStep::kAskBetting, "", ""},
        {"no first caption: the player decides",
         "T=POSTBLIND_B b=\"Sit out\"",
         {true, false, false},
         QueryStep::kAskBetting,
         "",
         ""},
        {"unknown kind", "T=postblind_b a=Post", {true, true, true}, QueryStep::kNothing, "", ""},
        {"no kind", "a=Post", {true, true, true}, QueryStep::kNothing, "", ""},
    };
    int32_t id = 0;
    for (const auto& c : cases) {
        autos = c.autos;
        const QueryOutcome out = Query("Q=" + std::to_string(++id) + " IT=7 " + c.query);
        EXPECT_EQ(out.step, c.step) << c.name;
        if (c.step == QueryStep::kAnswered) {
            const CQZMessage* m = out.answer.message.get();
            ASSERT_NE(m, nullptr) << c.name;
            EXPECT_EQ(m->Type(), tablemsg::kAnswer);
            EXPECT_EQ(ToStd(m->Name()), "t");
            EXPECT_EQ(Field(m, "R"), c.letter) << c.name;
            EXPECT_EQ(Field(m, "T"), c.how) << c.name;
            EXPECT_EQ(Field(m, "Q"), std::to_string(id)) << c.name;
            EXPECT_EQ(Field(m, "RT"), "0") << c.name;
            EXPECT_EQ(Field(m, "IT"), "7") << c.name;
        } else {
            EXPECT_EQ(out.answer.message, nullptr) << c.name;
        }
        // Answered or of no kind, the table waits for nobody; asking, it waits for the player.
        EXPECT_EQ(state.ActionCount(), c.step == QueryStep::kAskBetting ? 1 : 0) << c.name;
        state.OnQueryEnded();
    }
}

TEST_F(QueryTable, RepeatedQueryResendsTheSameAnswer)
{
    Ask("Q=41 T=ACTION IT=3 a=Fold b=Check c=\"Bet 1.00\"");
    now += 2500;
    const ClickAnswer click = Press(1);
    ASSERT_NE(click.answer.message, nullptr);
    const std::string sent = WriteMessageLine(*click.answer.message).c_str();
    EXPECT_EQ(sent, "75 t IT=3 Q=41 R=b RT=2500 T=BUTTON");
    // The buttons are hidden and the server's end came; the same id still gets the same text.
    state.OnQueryEnded();
    for (int i = 0; i < 2; ++i) {
        const QueryOutcome again = Query("Q=41 T=ACTION IT=9 a=Fold b=Check");
        EXPECT_EQ(again.step, QueryStep::kResend);
        ASSERT_NE(again.answer.message, nullptr);
        EXPECT_EQ(std::string(WriteMessageLine(*again.answer.message).c_str()), sent);
    }
    EXPECT_EQ(state.ActionCount(), 0);
    // A new id is a new query.
    EXPECT_EQ(Query("Q=42 T=ACTION a=Fold").step, QueryStep::kAskBetting);
    EXPECT_TRUE(state.LastAnswer().empty());
}

TEST_F(QueryTable, RepeatedQueryBeforeAnyAnswerIsAskedAgainAndAnsweredOnce)
{
    Ask("Q=5 T=ACTION a=Fold b=Check");
    const ActionClick click = state.Click(0, false, 1);
    Ask("Q=5 T=ACTION a=Fold b=Check");
    EXPECT_EQ(state.ActionCount(), 2);
    const ClickAnswer first = state.Answer(click);
    ASSERT_NE(first.answer.message, nullptr);
    EXPECT_EQ(Field(first.answer.message.get(), "Q"), "5");
    EXPECT_EQ(state.Answer(click).answer.message, nullptr);
    EXPECT_EQ(Press(1).answer.message, nullptr);
}

TEST_F(QueryTable, BlindClickAdvisesAutoPostOnlyForAFold)
{
    Ask("Q=1 T=POSTBLIND_B a=Post b=\"Sit out\"");
    ClickAnswer fold = Press(0);
    ASSERT_NE(fold.answer.message, nullptr);
    EXPECT_EQ(Field(fold.answer.message.get(), "R"), "a");
    EXPECT_TRUE(fold.adviseAutoPost);

    Ask("Q=2 T=POSTBLIND_S a=Post b=\"Sit out\"");
    EXPECT_FALSE(Press(1).adviseAutoPost);
    Ask("Q=3 T=ACTION a=Fold b=Call");
    EXPECT_FALSE(Press(0).adviseAutoPost);
}

TEST_F(QueryTable, TickingAutoPostAnswersThePendingBlindOnce)
{
    Ask("Q=8 T=POSTBLIND_B a=Post b=\"Sit out\"");
    EXPECT_FALSE(state.AutoPostTicked(false).taken);
    const QueryAnswer posted = state.AutoPostTicked(true);
    ASSERT_NE(posted.message, nullptr);
    EXPECT_EQ(Field(posted.message.get(), "T"), "AUTOPOST");
    EXPECT_EQ(Field(posted.message.get(), "R"), "a");
    EXPECT_EQ(state.ActionCount(), 0);
    EXPECT_FALSE(state.AutoPostTicked(true).taken);
    EXPECT_EQ(Press(0).answer.message, nullptr);
    // Not at an action query, and not after the server ended the blind query.
    Ask("Q=9 T=ACTION a=Fold");
    EXPECT_FALSE(state.AutoPostTicked(true).taken);
    Ask("Q=10 T=POSTBLIND_S a=Post");
    state.OnQueryEnded();
    EXPECT_FALSE(state.AutoPostTicked(true).taken);
}

TEST_F(QueryTable, WaitForBigBlind)
{
    const std::string offer = "T=POSTBLIND_BB a=Post b=\"Sit out\" c=\"Wait For Big Blind\"";
    Ask("Q=1 " + offer);
    EXPECT_TRUE(state.WaitOffered());
    const ClickAnswer wait = Press(2);
    EXPECT_EQ(Field(wait.answer.message.get(), "R"), "c");
    EXPECT_TRUE(wait.showWaitBox);
    EXPECT_TRUE(state.WaitPending());

    // Every later posting query of the third kind with a third choice waits at once.
    for (const char* id : {"2", "3"}) {
        const QueryOutcome out = Query(std::string("Q=") + id + " T=POSTBLIND_X a=Post c=Wait");
        EXPECT_EQ(out.step, QueryStep::kAnswered);
        EXPECT_FALSE(out.hideWaitBox);
        EXPECT_EQ(Field(out.answer.message.get(), "R"), "c");
        EXPECT_EQ(Field(out.answer.message.get(), "T"), "BBWAIT");
    }
    // A query of another kind ends the wait and hides the box.
    const QueryOutcome action = Ask("Q=4 T=ACTION a=Fold b=Check");
    EXPECT_TRUE(action.hideWaitBox);
    EXPECT_FALSE(state.WaitPending());
    EXPECT_EQ(Query("Q=5 T=POSTBLIND_X a=Post c=Wait").step, QueryStep::kAskBetting);

    // A third-kind query without a third choice ends it too; so does clicking the box.
    Ask("Q=6 " + offer);
    Press(2);
    EXPECT_EQ(Ask("Q=7 T=POSTBLIND_X a=Post").step, QueryStep::kAskBetting);
    EXPECT_FALSE(state.WaitPending());
    Ask("Q=8 " + offer);
    Press(2);
    state.WaitBoxClicked();
    Ask("Q=9 T=POSTBLIND_X a=Post c=Wait");
    // The third button of a query that offered no wait chooses nothing more.
    EXPECT_FALSE(Press(2).showWaitBox);
}

TEST_F(QueryTable, ResponseTimeOnTheMonotonicClock)
{
    // Never started: "0".
    EXPECT_EQ(Query("Q=1 T=ACTION a=Fold b=Check").step, QueryStep::kAskBetting);
    EXPECT_EQ(Field(Press(1).answer.message.get(), "RT"), "0");
    // Started when the buttons show, read at the answer.
    Ask("Q=2 T=ACTION a=Fold b=Check");
    now += 1234;
    EXPECT_EQ(Field(Press(1).answer.message.get(), "RT"), "1234");
    // Stopped by the answer and not restarted: the next answer reports "0".
    Query("Q=3 T=ACTION a=Fold b=Check");
    now += 50;
    EXPECT_EQ(Field(Press(0).answer.message.get(), "RT"), "0");
    // The server's end stops it too.
    Ask("Q=4 T=ACTION a=Fold b=Check");
    now += 70;
    state.OnQueryEnded();
    EXPECT_FALSE(state.Stopwatch().IsRunning());
    EXPECT_EQ(state.Stopwatch().ElapsedStopped(), 70);
}

TEST_F(QueryTable, AnswerEchoComesFromTheFirstQueryAfterAnAnswer)
{
    Ask("Q=1 T=ACTION IT=11 a=Fold");
    EXPECT_EQ(ToStd(state.AnswerEcho()), "11");
    Ask("Q=2 T=ACTION IT=12 a=Fold");
    EXPECT_EQ(state.ActionCount(), 2);
    EXPECT_EQ(Field(Press(0).answer.message.get(), "IT"), "11");
    Ask("Q=3 T=ACTION a=Fold");
    EXPECT_EQ(Field(Press(0).answer.message.get(), "IT"), "0");
    // An unknown kind leaves the table waiting for nobody, so the next query takes its echo.
    Ask("Q=4 T=ACTION IT=20 a=Fold");
    Query("Q=5 T=OTHER IT=21");
    Ask("Q=6 T=ACTION IT=22 a=Fold");
    EXPECT_EQ(Field(Press(0).answer.message.get(), "IT"), "22");
}

TEST_F(QueryTable, EmptyQueryIdNeverSends)
{
    autos.autoPost = true;
    for (int i = 0; i < 2; ++i) {
        const QueryOutcome out = Query("Q=\"\" T=POSTBLIND_B a=Post");
        EXPECT_EQ(out.step, QueryStep::kAnswered);
        EXPECT_TRUE(out.answer.taken);
        EXPECT_EQ(out.answer.message, nullptr);
    }
    Ask("Q=\"\" T=ACTION a=Fold");
    const ClickAnswer click = Press(0);
    EXPECT_TRUE(click.answer.taken);
    EXPECT_EQ(click.answer.message, nullptr);
}

TEST_F(QueryTable, FreeCheckWarning)
{
    Ask("Q=1 T=ACTION a=Fold b=Check c=\"Bet 1.00\"");
    EXPECT_TRUE(state.CheckIsFree());
    EXPECT_FALSE(state.Click(0, false, 0).warnFreeCheck);
    EXPECT_FALSE(state.Click(1, false, 1).warnFreeCheck);
    const ActionClick fold = state.Click(0, false, 1);
    EXPECT_TRUE(fold.warnFreeCheck);
    const ClickAnswer checked = state.Answer(fold, true);
    EXPECT_EQ(Field(checked.answer.message.get(), "R"), "b");

    // A caption "Call" does not make checking free, and every new query clears the flag.
    Ask("Q=2 T=ACTION a=Fold b=\"Call 1.00\"");
    EXPECT_FALSE(state.CheckIsFree());
    EXPECT_FALSE(state.Click(0, false, 1).warnFreeCheck);
    EXPECT_EQ(Field(Press(0).answer.message.get(), "R"), "a");
}

TEST_F(QueryTable, AQueryDuringTheBoxIsNotAnsweredByTheOldClick)
{
    Ask("Q=1 T=ACTION a=Fold b=Check");
    const ActionClick fold = state.Click(0, false, 1);
    ASSERT_TRUE(fold.warnFreeCheck);
    // While the box is open the server asks something new.
    Ask("Q=2 T=ACTION a=Fold b=Check");
    const ClickAnswer stale = state.Answer(fold, false);
    EXPECT_FALSE(stale.answer.taken);
    EXPECT_EQ(stale.answer.message, nullptr);
    EXPECT_TRUE(state.IsPending());
    EXPECT_EQ(Field(Press(1).answer.message.get(), "Q"), "2");

    // Nor one that the server ended meanwhile.
    Ask("Q=3 T=ACTION a=Fold b=Check");
    const ActionClick late = state.Click(0, false, 1);
    state.OnQueryEnded();
    EXPECT_FALSE(state.Answer(late, true).answer.taken);
}

TEST_F(QueryTable, BadQueries)
{
    // No "Q": nothing at all.
    Ask("Q=1 T=ACTION a=Fold b=Check");
    EXPECT_EQ(Query("T=ACTION a=Fold").step, QueryStep::kNothing);
    EXPECT_EQ(ToStd(state.QueryId()), "1");
    EXPECT_TRUE(state.IsPending());
    // No "T": its id is taken, nothing is shown, and the old buttons cannot answer it.
    EXPECT_EQ(Query("Q=2 a=Fold").step, QueryStep::kNothing);
    EXPECT_EQ(ToStd(state.QueryId()), "2");
    EXPECT_EQ(Press(0).answer.message, nullptr);
    // An action the query does not offer is never sent; an offered one still is.
    Ask("Q=3 T=ACTION a=Fold c=\"Bet 1.00\"");
    EXPECT_FALSE(Press(1).answer.taken);
    EXPECT_FALSE(Press(3).answer.taken);
    EXPECT_FALSE(state.Answer(state.Click(7, false, 1)).answer.taken);
    EXPECT_FALSE(state.SendAction(0, "CHECKBOX").taken);
    EXPECT_FALSE(state.SendAction(5, "CHECKBOX").taken);
    EXPECT_EQ(Field(Press(2).answer.message.get(), "R"), "c");
    // A query with no captions shows no button and is never answered.
    const QueryOutcome bare = Query("Q=4 T=ACTION");
    EXPECT_EQ(bare.step, QueryStep::kAskBetting);
    const BettingPrompt prompt = state.BeginBettingQuery(Line("4 t Q=4 T=ACTION"));
    EXPECT_EQ(prompt.offered, (std::array<bool, 4>{}));
    for (int32_t button = 0; button < 4; ++button)
        EXPECT_FALSE(Press(button).answer.taken);
}

TEST(QuerySeating, SeatedOnceInsideTheSeats)
{
    QueryState state("t", [] { return uint64_t(0); });
    const std::string ignored[] = {"55 t",        "55 t X=7", "55 t X=6",  "55 t X=-1",
                                   "55 t X=\"\"", "55 t X=x", "55 t X=2x", "55 t X=99999999999"};
    for (const std::string& line : ignored)
        EXPECT_EQ(state.OnSeated(Line(line), 6), -1) << line;
    EXPECT_FALSE(state.Seated());
    // Not seated, button 0 is the waiting list and answers nothing.
    EXPECT_TRUE(state.Click(0, false, 1).waitingList);
    EXPECT_EQ(state.OnSeated(Line("55 t X=5"), 6), 5);
    EXPECT_EQ(state.OnSeated(Line("55 t X=1"), 6), -1);
    EXPECT_EQ(state.OwnSeat(), 5);
    EXPECT_FALSE(state.Click(0, false, 1).waitingList);
    // Never past nine seats, whatever the count says.
    QueryState other("t");
    EXPECT_EQ(other.OnSeated(Line("55 t X=9"), 10), -1);
}

// The betting layer's stand-in over a recorded sequence: type 14 feeds the pre-action boxes,
// an action query is answered at once from the ticked choice when the query offers it.
class PreActionTable : public ::testing::Test {
protected:
    // Plays the lines; returns the answers sent, one line each.
    std::vector<std::string> Play(const char* lines, int32_t tickBox)
    {
        std::vector<std::string> sent;
        const MessageLines read = ParseMessageLines(lines);
        EXPECT_TRUE(read.badLines.empty());
        for (const CQZMessage& message : read.messages) {
            switch (message.Type()) {
            case tablemsg::kSeated: state.OnSeated(message, 6); break;
            case 14:
                choices.Update(message, true, false);
                if (tickBox >= 0 && choices.Choice() <= ActionChoiceRules::kNone)
                    choices.UpdateChoices(std::exchange(tickBox, -1), true, true);
                break;
            case tablemsg::kQuery: {
                QueryOutcome out = state.OnQuery(message, AutoAnswers{});
                if (out.step == QueryStep::kAskBetting && out.kind == QueryKind::kAction) {
                    const int32_t action = PreActionAnswer(choices.GetAnswerClass(), message);
                    choices.Reset();
                    if (action) {
                        out.answer = state.SendAction(action, "CHECKBOX");
                        state.QueryHandled();
                    } else {
                        shown.push_back(state.BeginBettingQuery(message));
                    }
                }
                if (out.answer.message)
                    sent.push_back(WriteMessageLine(*out.answer.message).c_str());
                break;
            }
            case tablemsg::kEndOfDecision: state.OnQueryEnded(); break;
            default: break;
            }
        }
        return sent;
    }

    QueryState state{"t", [] { return uint64_t(0); }};
    ActionChoiceRules choices{ActionChoiceRules::kFixedLimitBoxes};
    std::vector<BettingPrompt> shown;
};

TEST_F(PreActionTable, TickedChoiceAnswersTheActionQueryAtOnce)
{
    const char* hand = R"(55 t X=2
14 t C=0 R=1.00
14 t C=1.00 R=2.00
4 t Q=7 T=ACTION IT=7 a=Fold b="Call 1.00" c="Raise 2.00"
4 t Q=7 T=ACTION IT=7 a=Fold b="Call 1.00" c="Raise 2.00"
32 t
)";
    // "Check/Fold" ticked, then a bet: it folds without asking, and the repeat resends.
    const std::vector<std::string> sent = Play(hand, 1);
    const std::vector<std::string> expected(2, "75 t IT=7 Q=7 R=a RT=0 T=CHECKBOX");
    EXPECT_EQ(sent, expected);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(choices.Choice(), ActionChoiceRules::kNoneYet);
    EXPECT_EQ(state.ActionCount(), 0);
}

TEST_F(PreActionTable, ChoiceTheQueryDoesNotOfferShowsTheButtons)
{
    const char* hand = R"(55 t X=2
14 t C=1.00 R=2.00
4 t Q=8 T=ACTION IT=8 a=Fold b="Call 1.00"
)";
    // "Raise any" ticked, but no raise is offered: the player decides.
    EXPECT_TRUE(Play(hand, 5).empty());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].offered, (std::array<bool, 4>{true, true, false, false}));
    EXPECT_EQ(ToStd(shown[0].captions[1]), "Call 1.00");
    EXPECT_EQ(state.ActionCount(), 1);
    EXPECT_TRUE(state.Stopwatch().IsRunning());
}

} // namespace
