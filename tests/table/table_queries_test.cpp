// The table answering the server's queries: fed real messages, clicked like a player, with
// the free-check warning answered by a hook and the clock manual.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <cstdlib>

#include "gfx/layer_stack.h"
#include "gfx/qz_button.h"
#include "gfx/qz_checkbox.h"
#include "platform/sys/clock.h"
#include "platform/ui/button.h"
#include "games/holdem/holdem_windows.h"
#include "table/card_faces.h"
#include "table/table_layout.h"
#include "table/widgets/free_check_dlg.h"
#include "table_rig.h"

using namespace tabletest;

namespace {

// The answers (type 75) sent so far, as "R T RT" lines.
std::vector<std::string> Answers(const TableRig& rig)
{
    std::vector<std::string> out;
    for (const auto& m : rig.host.game.sent) {
        if (m->Type() != 75)
            continue;
        TString r, t, rt, q;
        m->Get("R", r);
        m->Get("T", t);
        m->Get("RT", rt);
        m->Get("Q", q);
        out.push_back(ToStd(q) + " " + ToStd(r) + " " + ToStd(t) + " " + ToStd(rt));
    }
    return out;
}

bool Shown(const TableRig& rig, int button)
{
    CQZNotifyButton* b = rig->Actions().Button(button);
    return b && b->isVisible();
}

// The demo player seated at seat 2 through the server's confirmation.
void Seat(TableRig& rig, const char* seat = "2")
{
    rig.Feed(55, {{"X", seat}});
    ASSERT_TRUE(rig->IsSeated());
}

void Action(TableRig& rig, const char* id, const char* second = "Check")
{
    rig.Feed(4, {{"Q", id}, {"T", "ACTION"}, {"IT", "7"}, {"a", "Fold"}, {"b", second}, {"c", "Bet 1.00"}});
}

class FreeCheckHook {
public:
    explicit FreeCheckHook(CFreeCheckDlg::AnswerHook hook) { CFreeCheckDlg::SetAnswerHook(std::move(hook)); }
    ~FreeCheckHook() { CFreeCheckDlg::SetAnswerHook(nullptr); }
};

} // namespace

TEST(TableQueries, BlindQueriesAnswerThemselvesOnlyWithAutoPost)
{
    TableRig rig;
    rig.host.settings["hotkeys"] = "0";
    Seat(rig);
    rig->Actions().Box(tablelayout::kAutoPostBox)->SetCheck(1);
    rig.Feed(4, {{"Q", "1"}, {"T", "POSTBLIND_B"}, {"IT", "9"}, {"a", "Post $1"}, {"b", "Sit Out"}});
    EXPECT_EQ(Answers(rig), std::vector<std::string>{"1 a AUTOPOST 0"});
    EXPECT_FALSE(Shown(rig, 0));
    EXPECT_EQ(rig->PendingActionCount(), 0);

    // Cleared: the buttons show, and posting by hand brings the advice.
    rig->Actions().Box(tablelayout::kAutoPostBox)->SetCheck(0);
    rig.Feed(4, {{"Q", "2"}, {"T", "POSTBLIND_S"}, {"a", "Post $0.50"}, {"b", "Sit Out"}});
    EXPECT_TRUE(Shown(rig, 0));
    EXPECT_TRUE(Shown(rig, 1));
    EXPECT_FALSE(Shown(rig, 2));
    EXPECT_EQ(rig->Actions().Button(0)->Text(), "Post $0.50");
    EXPECT_EQ(rig->PendingActionCount(), 1);
    rig.boxes.Push(ui::Answer::Ok);
    platform::AdvanceManualClock(2500);
    rig->Actions().Press(0);
    EXPECT_EQ(Answers(rig).back(), "2 a BUTTON 2500");
    ASSERT_EQ(rig.boxes.Asked().size(), 1u);
    EXPECT_EQ(rig.boxes.Asked()[0].caption, "Auto-post blinds...");
    EXPECT_FALSE(Shown(rig, 0));
    EXPECT_EQ(rig.host.answersSent, 2);
}

TEST(TableQueries, ARepeatedQueryGetsTheSameAnswerAgain)
{
    TableRig rig;
    Seat(rig);
    Action(rig, "5");
    rig->Actions().Press(2);
    ASSERT_EQ(rig.host.game.sent.size(), 2u); // the sit-in, the answer
    Action(rig, "5");
    ASSERT_EQ(rig.host.game.sent.size(), 3u);
    EXPECT_EQ(rig.host.game.sent[1]->SerializeText(), rig.host.game.sent[2]->SerializeText());
    EXPECT_FALSE(Shown(rig, 0));
    // A click on a button of an answered query sends nothing.
    rig->Actions().Press(1);
    EXPECT_EQ(rig.host.game.sent.size(), 3u);
}

TEST(TableQueries, FoldingWhereCheckingIsFreeAsksFirst)
{
    TableRig rig;
    Seat(rig);
    rig.host.settings["FreeCheck"] = "1";
    int asked = 0;
    FreeCheckAnswer answer{true, true};
    FreeCheckHook hook([&](CFreeCheckDlg& dialog) {
        ++asked;
        EXPECT_EQ(dialog.Title(), "Free Check...");
        EXPECT_EQ(dialog.Button(CFreeCheckDlg::kOk)->Text(), "Check");
        EXPECT_EQ(dialog.Button(CFreeCheckDlg::kCancel)->Text(), "Fold Anyway");
        EXPECT_EQ(dialog.DontShowBox()->Text(), "In the future, do not show this warning");
        return answer;
    });
    Action(rig, "1");
    rig->Actions().Press(0);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Answers(rig).back(), "1 b BUTTON 0");

    // Fold anyway, and never again.
    answer = FreeCheckAnswer{false, false};
    Action(rig, "2");
    rig->Actions().Press(0);
    EXPECT_EQ(Answers(rig).back(), "2 a BUTTON 0");
    EXPECT_EQ(rig.host.settings["FreeCheck"], "0");
    Action(rig, "3");
    rig->Actions().Press(0);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Answers(rig).back(), "3 a BUTTON 0");

    // With an amount to call folding costs something: no warning.
    rig.host.settings["FreeCheck"] = "1";
    Action(rig, "4", "Call 1.00");
    rig->Actions().Press(0);
    EXPECT_EQ(asked, 2);
}

TEST(TableQueries, AQueryArrivingDuringTheWarningIsNotAnsweredByTheOldClick)
{
    TableRig rig;
    Seat(rig);
    rig.host.settings["FreeCheck"] = "1";
    FreeCheckHook hook([&](CFreeCheckDlg&) {
        rig.Feed(32, {});
        Action(rig, "8");
        return FreeCheckAnswer{true, true};
    });
    Action(rig, "7");
    rig->Actions().Press(0);
    EXPECT_TRUE(Answers(rig).empty());
    // The new query's buttons stay up for the player.
    EXPECT_TRUE(Shown(rig, 0));
    EXPECT_EQ(rig->PendingActionCount(), 1);
}

TEST(TableQueries, TickingAutoPostAnswersThePendingBlindAndEndsIt)
{
    TableRig rig;
    Seat(rig);
    rig->Actions().Box(tablelayout::kAutoPostBox)->SetCheck(0);
    rig.Feed(4, {{"Q", "3"}, {"T", "POSTBLIND_B"}, {"a", "Post $1"}, {"b", "Sit Out"}});
    ASSERT_TRUE(Shown(rig, 0));
    rig->Actions().Box(tablelayout::kAutoPostBox)->SetCheck(1);
    rig->Actions().OnAutoPostClicked();
    EXPECT_EQ(Answers(rig), std::vector<std::string>{"3 a AUTOPOST 0"});
    ASSERT_EQ(rig.host.frameMessages.size(), 1u);
    EXPECT_EQ(rig.host.frameMessages[0]->Type(), 32);
    rig.Feed(*rig.host.frameMessages[0]);
    EXPECT_FALSE(Shown(rig, 0));
    EXPECT_EQ(rig->PendingActionCount(), 0);
}

TEST(TableQueries, WaitingForTheBigBlindAnswersLaterPostingQueries)
{
    TableRig rig;
    Seat(rig);
    rig->Actions().Box(tablelayout::kAutoPostBox)->SetCheck(0);
    const Fields newcomer = {
        {"Q", "1"}, {"T", "POSTBLIND_N"}, {"a", "Post $1"}, {"b", "Sit Out"}, {"c", "Wait for Big Blind"}};
    rig.Feed(4, newcomer);
    rig->Actions().Press(2);
    EXPECT_TRUE(rig->Actions().Box(tablelayout::kWaitBigBlindBox)->isVisible());
    EXPECT_EQ(rig->Actions().Box(tablelayout::kWaitBigBlindBox)->GetCheck(), 1);
    rig.Feed(4, {{"Q", "2"}, {"T", "POSTBLIND_N"}, {"a", "Post $1"}, {"c", "Wait for Big Blind"}});
    EXPECT_EQ(Answers(rig).back(), "2 c BBWAIT 0");
    EXPECT_FALSE(Shown(rig, 0));
}

TEST(TableQueries, SeatConfirmationIsCheckedAndTakenOnce)
{
    TableRig rig({{"M", "6"}});
    rig.Feed(55, {{"X", "7"}});
    EXPECT_FALSE(rig->IsSeated());
    rig.Feed(55, {{"X", "x"}});
    EXPECT_FALSE(rig->IsSeated());
    rig.Feed(55, {{"X", "3"}});
    EXPECT_TRUE(rig->IsSeated());
    EXPECT_EQ(rig->OwnSeat(), 3);
    EXPECT_EQ(rig.host.game.Summary(), std::vector<std::string>{"76 S=0"});
    EXPECT_TRUE(rig->Actions().Box(tablelayout::kAutoPostBox)->isVisible());
    EXPECT_TRUE(rig->Actions().Box(tablelayout::kSitOutBox)->isVisible());
    rig.Feed(55, {{"X", "4"}});
    EXPECT_EQ(rig->OwnSeat(), 3);
    EXPECT_EQ(rig.host.game.sent.size(), 1u);

    TableRig tourney({{"QZ", "MULTITOURNEY"}});
    tourney.Feed(55, {{"X", "1"}});
    EXPECT_FALSE(tourney->Actions().Box(tablelayout::kAutoPostBox)->isVisible());
    EXPECT_TRUE(tourney->Actions().Box(tablelayout::kMuckBox)->isVisible());
}

TEST(TableQueries, WaitingListButtonByTableKind)
{
    struct Case {
        const char* type;
        const char* vip;
        bool cashier;
        bool shown;
    } cases[] = {
        {"PLAY", "0", false, true}, {"REAL", "0", true, true},          {"REAL", "0", false, false},
        {"PLAY", "1", true, false}, {"MULTITOURNEY", "0", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " vip " + c.vip);
        TableRig rig({{"QZ", c.type}, {"VIP", c.vip}});
        rig->Actions().Button(0)->Show(false);
        rig.host.cashierAvailable = c.cashier;
        rig->ShowWaitingListButton();
        EXPECT_EQ(Shown(rig, 0), c.shown);
        if (!c.shown)
            continue;
        rig->Actions().Press(0);
        EXPECT_EQ(rig.host.waitingLists, std::vector<std::string>{"Local Hold'em"});
        EXPECT_TRUE(Answers(rig).empty());
    }
}

TEST(TableQueries, ATickedPreActionAnswersTheActionQueryAtOnce)
{
    TableRig rig;
    rig.host.settings["hotkeys"] = "0";
    Seat(rig);
    // The boxes show only to a player holding cards.
    rig.Feed(155, {{"S2C0", "10"}, {"S2C1", "11"}});
    auto& holdem = dynamic_cast<CHoldemTablePNLimitDlg&>(*rig);
    rig.Feed(14, {{"C", "0"}});
    CTableActionChoice& choices = holdem.PreActions();
    ASSERT_EQ(choices.BoxCount(), 3);
    ASSERT_TRUE(choices.Box(1)->IsShownFlag());
    EXPECT_EQ(choices.Box(1)->Text(), "Check/Fold");
    // The box's click reaches the table as the player's choice.
    rig->Post(CTableActionChoice::kBoxMessage, 1, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(choices.Box(1)->GetCheck(), 1);
    Action(rig, "4");
    EXPECT_EQ(Answers(rig), std::vector<std::string>{"4 b CHECKBOX 0"});
    EXPECT_FALSE(Shown(rig, 0));
    EXPECT_FALSE(choices.Box(1)->IsShownFlag());

    // An amount to call turns the Check/Fold into a fold.
    rig.Feed(14, {{"C", "0"}});
    rig->Post(CTableActionChoice::kBoxMessage, 1, 1);
    QCoreApplication::processEvents();
    rig.Feed(14, {{"C", "1.00"}});
    EXPECT_EQ(choices.Box(0)->GetCheck(), 1);
    Action(rig, "5", "Call 1.00");
    EXPECT_EQ(Answers(rig).back(), "5 a CHECKBOX 0");
}

TEST(TableQueries, HotkeysPressTheShownButtonsWithTheirNumbers)
{
    TableRig rig;
    rig.host.settings["hotkeys"] = "1";
    Seat(rig);
    Action(rig, "6");
    EXPECT_EQ(rig->Actions().Button(2)->Text(), "Bet 1.00 (F3)");
    // The option turned off takes the suffixes away at the next refresh.
    rig.host.settings["hotkeys"] = "0";
    rig->OnOptionsChanged();
    EXPECT_EQ(rig->Actions().Button(2)->Text(), "Bet 1.00");
    rig.host.settings["hotkeys"] = "1";
    EXPECT_FALSE(rig->Actions().OnActionHotkey(3));
    EXPECT_TRUE(rig->Actions().OnActionHotkey(2));
    EXPECT_EQ(Answers(rig).back(), "6 c BUTTON 0");
}

TEST(TableQueries, FreeCheckWarningWearsTheSkin)
{
    TableRig rig;
    CFreeCheckDlg dialog(rig.window(), rig->Scene()->ImageSet());
    const QImage shot = dialog.grab().toImage();
    if (const char* path = std::getenv("FP_FREE_CHECK_PNG"))
        shot.save(path);
    ASSERT_EQ(shot.width(), 314);
    // The backdrop's dark red behind the text, the gold frame at the edge.
    const QColor inside = shot.pixelColor(300, 110);
    EXPECT_GT(inside.red(), inside.green() + 20);
    const QColor edge = shot.pixelColor(0, 60);
    EXPECT_GT(edge.red(), 150);
    EXPECT_GT(edge.green(), 120);
}

// The player's fold counts in the betting round the board has reached, on a hand played
// message by message.
TEST(TableQueries, AFoldCountsInTheRoundOfTheBoard)
{
    struct Case {
        const char* name;
        std::vector<std::vector<std::pair<const char*, const char*>>> deals;
        GameStat round;
    };
    const Case cases[] = {
        {"pre-flop", {}, GameStat::FoldPreFlop},
        {"flop", {{{"C0", "12"}, {"C1", "25"}, {"C2", "38"}}}, GameStat::FoldRound3},
        {"turn", {{{"C0", "12"}, {"C1", "25"}, {"C2", "38"}}, {{"C3", "3"}}}, GameStat::FoldRound4},
        {"river", {{{"C0", "12"}, {"C1", "25"}, {"C2", "38"}}, {{"C3", "3"}}, {{"C4", "4"}}}, GameStat::FoldRound5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableRig rig;
        Seat(rig);
        rig.Feed(0, {{"H", "77-1"}});
        for (const auto& deal : c.deals) {
            CQZMessage message(17, rig->Settings().name);
            for (const auto& [key, value] : deal)
                message.Set(key, value);
            rig.Feed(message);
        }
        Action(rig, "9");
        rig->Actions().Press(0);
        std::vector<GameStat> counted;
        for (const auto& [stat, code] : rig.host.tools.stats)
            counted.push_back(stat);
        EXPECT_EQ(counted, (std::vector<GameStat>{GameStat::Fold, c.round, GameStat::Hand}));
    }
}

// A fold the server reports for the player (his time ran out) counts his hand once.
TEST(TableQueries, AReportedOwnFoldCountsTheHandOnce)
{
    TableRig rig;
    Seat(rig);
    rig.Feed(0, {{"H", "77-2"}});
    rig.Feed(19, {{"X", "2"}, {"C", "Fold"}});
    ASSERT_EQ(rig.host.tools.stats.size(), 1u);
    EXPECT_EQ(rig.host.tools.stats[0].first, GameStat::Hand);
    rig.Feed(19, {{"X", "2"}, {"C", "Fold"}});
    EXPECT_EQ(rig.host.tools.stats.size(), 1u);
}

namespace {

// The room may ask before the deal's flights have landed: what flies lands first, so that the
// player never decides without the cards he was dealt.
TEST(TableQueries, AQueryLandsWhatIsStillInFlight)
{
    TableRig rig;
    Seat(rig);
    const int32_t card = 12;
    rig->Board().AnimateDealCard(3, 0, card);
    ASSERT_GT(rig->Scene()->Events().Count(), 0);
    // Straight to the window: the rig's feeding would settle the scene itself.
    auto query =
        tabletest::MakeMessage(4, rig->Settings().key, {{"Q", "5"}, {"T", "ACTION"}, {"a", "Fold"}, {"b", "Check"}});
    rig->OnTableMessage(*query);
    EXPECT_EQ(rig->Scene()->Events().Count(), 0);
    EXPECT_EQ(rig->Board().CardSlot(0)->LayerImage(0), MakeImageId(kSheetCommCards, CardPictureIndex(card)));
    EXPECT_TRUE(Shown(rig, 0));
}

} // namespace

// Asked to act, the player holds the turn: the seat that showed it last stops showing it, even
// when the room's turn message for his own seat never came.
TEST(TableQueries, AnActionQueryTakesTheTurnToTheOwnSeat)
{
    TableRig rig;
    Seat(rig);
    const auto shows = [&](int32_t seat) {
        for (const GfxLayerStack* frame : rig->Seats()->Seat(seat)->turnImage)
            if (frame && frame->IsVisible())
                return true;
        return false;
    };
    rig.Feed(5, {{"X", "5"}, {"O", "1"}});
    ASSERT_TRUE(shows(5));
    Action(rig, "1");
    EXPECT_FALSE(shows(5));
    EXPECT_TRUE(shows(2));
    // The room's own turn message after the query changes nothing more.
    rig.Feed(5, {{"X", "2"}, {"O", "1"}});
    EXPECT_TRUE(shows(2));
    EXPECT_FALSE(shows(5));
}
