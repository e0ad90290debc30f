// The betting layers on the Hold'em windows, on the table rig: queries answered from the
// advance boxes, the amount controls and the raise they send, the keys and the all-ins line.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <string>

#include "games/holdem/holdem_windows.h"
#include "platform/sys/clock.h"
#include "platform/ui/message_box.h"
#include "table/table_factory.h"
#include "table_rig.h"

using namespace tabletest;

namespace {

class BettingWindow : public ::testing::Test {
protected:
    BettingWindow() { SetTableWindowBuilder('H', &BuildHoldemTableWindow); }
    ~BettingWindow() override
    {
        SetTableWindowBuilder('H', nullptr);
        platform::UseRealClock();
    }
};

// Seated at seat 2 with two cards, so the advance boxes may show.
void SitWithCards(TableRig& rig)
{
    ZevozOeat* record = rig->Seats()->Seat(2);
    ASSERT_NE(record, nullptr);
    record->name = "tester";
    record->occupant = 3;
    record->chipsText = "198";
    rig.Feed(55, {{"X", "2"}});
    rig.Feed(155, {{"S2C0", "10"}, {"S2C1", "11"}});
    ASSERT_TRUE(rig->IsSeated());
    ASSERT_TRUE(rig->HasOwnCards());
}

std::string Sent(const TableRig& rig, const char* key)
{
    if (rig.host.game.sent.empty())
        return "(none)";
    TString value;
    return rig.host.game.sent.back()->Get(key, value) ? ToStd(value) : "(absent)";
}

size_t Answers(const TableRig& rig)
{
    size_t n = 0;
    for (const auto& message : rig.host.game.sent)
        n += message->Type() == 75;
    return n;
}

CHoldemTablePNLimitDlg& PotLimit(TableRig& rig)
{
    return dynamic_cast<CHoldemTablePNLimitDlg&>(*rig);
}

void Tick(TableRig& rig, int32_t box)
{
    rig->Post(CTableActionChoice::kBoxMessage, uintptr_t(box), 1);
    QCoreApplication::processEvents();
}

void RaiseQuery(TableRig& rig, const char* id, const char* min = "4", const char* max = "198")
{
    rig.Feed(4, {{"Q", id},
                 {"T", "ACTION"},
                 {"IT", "7"},
                 {"a", "Fold"},
                 {"b", "Call 2"},
                 {"c", "Raise"},
                 {"MIN", min},
                 {"MAX", max}});
}

} // namespace

TEST_F(BettingWindow, TickedAdvanceBoxAnswersAtOnce)
{
    TableRig rig;
    SitWithCards(rig);
    rig.Feed(14, {{"C", "0"}});
    CTableActionChoice& choices = PotLimit(rig).PreActions();
    ASSERT_EQ(choices.BoxCount(), 3);
    ASSERT_TRUE(choices.Box(1)->IsShownFlag());
    Tick(rig, 1);
    rig.Feed(4, {{"Q", "4"}, {"T", "ACTION"}, {"IT", "7"}, {"a", "Fold"}, {"b", "Check"}, {"c", "Bet 1.00"}});
    EXPECT_EQ(Sent(rig, "R") + " " + Sent(rig, "T"), "b CHECKBOX");
    EXPECT_TRUE(rig->ActionButton(1)->isHidden());
    EXPECT_FALSE(rig->HasNoAdvanceAction()); // the core may not pop the window up
    EXPECT_TRUE(rig.host.turns.empty());
}

TEST_F(BettingWindow, FixedLimitAnswersClassTwoOnlyWhenOffered)
{
    TableRig rig({{"ET", "HST"}});
    SitWithCards(rig);
    auto& window = dynamic_cast<CHoldemZevozOtructDlg&>(*rig);
    rig.Feed(14, {{"C", "1"}, {"R", "2"}});
    ASSERT_EQ(window.PreActions().BoxCount(), 6);
    // The third class is "Raise": the box that answers it is the third visible one.
    int32_t raiseBox = -1;
    for (int32_t box = 0; box < 6; ++box)
        if (window.PreActions().Rules().GetBox(box)->visible &&
            window.PreActions().Rules().ChoiceFromBox(box, true) == ActionChoiceRules::kRaise)
            raiseBox = box;
    ASSERT_GE(raiseBox, 0);
    Tick(rig, raiseBox);
    ASSERT_EQ(window.PreActions().GetAnswerClass(), 2);

    // Without "c" the buttons show and the choice is gone.
    rig.Feed(4, {{"Q", "5"}, {"T", "ACTION"}, {"a", "Fold"}, {"b", "Call 1"}});
    EXPECT_EQ(Answers(rig), 0u);
    EXPECT_FALSE(rig->ActionButton(1)->isHidden());
    EXPECT_EQ(rig->ActionButton(1)->Text(), "Call 1 (F4)");
    EXPECT_EQ(window.PreActions().GetAnswerClass(), -1);
    EXPECT_EQ(rig.host.turns, std::vector<bool>{false});

    // With it the answer goes out at once.
    rig.Feed(14, {{"C", "1"}, {"R", "2"}});
    Tick(rig, raiseBox);
    rig.Feed(4, {{"Q", "6"}, {"T", "ACTION"}, {"a", "Fold"}, {"b", "Call 1"}, {"c", "Raise 2"}});
    EXPECT_EQ(Sent(rig, "R") + " " + Sent(rig, "T") + " " + Sent(rig, "Q"), "c CHECKBOX 6");
}

TEST_F(BettingWindow, FixedLimitKeysPressOrTick)
{
    TableRig rig({{"ET", "HST"}});
    SitWithCards(rig);
    rig.host.settings["hotkeys"] = "1";
    rig.Feed(4, {{"Q", "5"}, {"T", "ACTION"}, {"a", "Fold"}, {"b", "Call 1"}, {"c", "Raise 2"}});
    // F2 on a call does nothing; F4 presses it.
    QTest::keyClick(rig.window(), Qt::Key_F2);
    EXPECT_EQ(Answers(rig), 0u);
    QTest::keyClick(rig.window(), Qt::Key_F4);
    EXPECT_EQ(Sent(rig, "R") + " " + Sent(rig, "T"), "b BUTTON");
    EXPECT_TRUE(rig->ActionButton(1)->isHidden());

    // With the buttons hidden F1 ticks the first visible box.
    auto& window = dynamic_cast<CHoldemZevozOtructDlg&>(*rig);
    rig.Feed(14, {{"C", "1"}, {"R", "2"}});
    QTest::keyClick(rig.window(), Qt::Key_F1);
    EXPECT_TRUE(window.PreActions().Rules().GetBox(0)->checked);
}

TEST_F(BettingWindow, AllInsLineOnRingTablesOnly)
{
    struct Case {
        const char* kind;
        const char* line;
    };
    for (const Case& c : {Case{"PLAY", "All-ins: 2"}, Case{"SINGLETOURNEY", ""}}) {
        TableRig rig({{"ET", "HST"}, {"QZ", c.kind}});
        rig.host.allIns = "2";
        SitWithCards(rig);
        auto& window = dynamic_cast<CHoldemZevozOtructDlg&>(*rig);
        EXPECT_EQ(window.AllIns().Label()->LabelText(), c.line) << c.kind;
        window.ShowAllInsLine(false);
        EXPECT_EQ(window.AllIns().Label()->LabelText(), "") << c.kind;
    }
}

TEST_F(BettingWindow, BoundsShowTheAmountControls)
{
    TableRig rig;
    SitWithCards(rig);
    rig.host.settings["hotkeys"] = "1";
    CHoldemTablePNLimitDlg& window = PotLimit(rig);
    RaiseQuery(rig, "8", "1.15", "30");
    PotLimitControls& controls = window.AmountControls();
    ASSERT_TRUE(controls.IsShown());
    EXPECT_EQ(ToStd(controls.Text()), "1.15");
    EXPECT_EQ(rig->ActionButton(0)->Text(), "Fold (F1)");
    EXPECT_EQ(rig->ActionButton(1)->Text(), "Call 2 (F4)");
    EXPECT_EQ(rig->ActionButton(2)->Text(), "Raise (F3)");
    EXPECT_EQ(rig->ActionButton(2)->pos(), QPoint(533, 526));
    for (uint32_t id : {1099u, 1100u, 1101u, 1102u, 1197u, 1198u, 1199u, 1200u})
        EXPECT_FALSE(controls.Button(id)->isHidden()) << id;

    // The buttons write their amounts; Up and Down walk the presets.
    rig->Post(PotLimitControls::kAmountMessage, PotLimitControls::k2x);
    QCoreApplication::processEvents();
    EXPECT_EQ(ToStd(controls.Text()), "2.30");
    QTest::keyClick(rig.window(), Qt::Key_Up);
    QTest::keyClick(rig.window(), Qt::Key_Up);
    EXPECT_EQ(ToStd(controls.Text()), "4.60");
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(rig.window(), Qt::Key_Down);
    EXPECT_EQ(window.PresetIndex(), 0);
    EXPECT_EQ(ToStd(controls.Text()), "1.15");

    // Min sends the minimum exactly as the server wrote it.
    rig->Post(PotLimitControls::kAmountMessage, PotLimitControls::kMinimum);
    QCoreApplication::processEvents();
    window.PerformAction(2);
    EXPECT_EQ(Sent(rig, "R") + " " + Sent(rig, "A") + " " + Sent(rig, "Q"), "d 1.15 8");
    EXPECT_FALSE(controls.IsShown());

    // A query without bounds hides the box and puts the buttons back; the raise then answers "c".
    rig.Feed(4, {{"Q", "9"}, {"T", "ACTION"}, {"a", "Fold"}, {"b", "Call 2"}, {"c", "Raise"}});
    EXPECT_FALSE(controls.IsShown());
    EXPECT_EQ(rig->ActionButton(2)->pos(), QPoint(468, 526));
    window.PerformAction(2);
    EXPECT_EQ(Sent(rig, "R") + " " + Sent(rig, "A"), "c (absent)");
}

TEST_F(BettingWindow, RaiseOutsideTheBoundsAsksFirst)
{
    TableRig rig;
    SitWithCards(rig);
    CHoldemTablePNLimitDlg& window = PotLimit(rig);
    RaiseQuery(rig, "8");
    PotLimitControls& controls = window.AmountControls();

    controls.SetText("");
    window.PerformAction(2);
    EXPECT_EQ(Answers(rig), 0u); // an empty box does nothing
    EXPECT_FALSE(rig->ActionButton(2)->isHidden());

    controls.SetText("3");
    rig.boxes.Push(ui::Answer::No);
    window.PerformAction(2);
    EXPECT_EQ(Answers(rig), 0u);
    ASSERT_EQ(rig.boxes.Asked().size(), 1u);
    EXPECT_EQ(rig.boxes.Asked()[0].caption, "Amount too small...");

    rig.boxes.Push(ui::Answer::Yes);
    window.PerformAction(2);
    EXPECT_EQ(Sent(rig, "R") + " " + Sent(rig, "A") + " " + Sent(rig, "T") + " " + Sent(rig, "IT"), "d 4 BUTTON 7");

    RaiseQuery(rig, "9");
    controls.SetText("1000");
    rig.boxes.Push(ui::Answer::Yes);
    window.PerformAction(2);
    EXPECT_EQ(rig.boxes.Asked().back().caption, "Amount too big...");
    EXPECT_EQ(Sent(rig, "A"), "198");

    // Enter in the box sends nothing.
    RaiseQuery(rig, "10");
    const size_t before = Answers(rig);
    controls.SetText("6");
    QTest::keyClick(controls.Box()->Line(), Qt::Key_Return);
    EXPECT_EQ(Answers(rig), before);
}

TEST_F(BettingWindow, QueryArrivingDuringTheQuestionIsNotAnswered)
{
    TableRig rig;
    SitWithCards(rig);
    CHoldemTablePNLimitDlg& window = PotLimit(rig);
    RaiseQuery(rig, "8");
    window.AmountControls().SetText("3");
    ui::SetMessageBoxHook([&](const ui::MessageBoxRequest&) {
        RaiseQuery(rig, "9");
        return ui::Answer::Yes;
    });
    window.PerformAction(2);
    EXPECT_EQ(Answers(rig), 0u);
    // The new query is still the player's to answer.
    EXPECT_TRUE(rig->Query().IsPending());
    EXPECT_EQ(ToStd(rig->Query().QueryId()), "9");
}

TEST_F(BettingWindow, AmountBoxTakesTheFocusUnlessTheChatJustHadAKey)
{
    platform::SetManualClock(100000);
    TableRig rig;
    SitWithCards(rig);
    rig.host.settings["Enable table pop-up to front"] = "1";
    CHoldemTablePNLimitDlg& window = PotLimit(rig);
    RaiseQuery(rig, "8");
    EXPECT_EQ(rig->focusWidget(), window.AmountControls().Box()->Line());

    rig->setFocus();
    QTest::keyClick(rig.window(), Qt::Key_A);
    platform::AdvanceManualClock(249);
    rig.Feed(32); // the server ends the query: the next one is no repeat
    RaiseQuery(rig, "9");
    EXPECT_NE(rig->focusWidget(), window.AmountControls().Box()->Line());

    QTest::keyClick(rig.window(), Qt::Key_A);
    platform::AdvanceManualClock(250);
    rig.Feed(32);
    RaiseQuery(rig, "10");
    EXPECT_EQ(rig->focusWidget(), window.AmountControls().Box()->Line());
}
