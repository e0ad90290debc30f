// The betting layers on the Hold'em, Omaha and stud windows, on the table rig: queries answered from the
// advance boxes, the amount controls and the raise they send, the keys and the all-ins line.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <string>

#include "games/holdem/holdem_windows.h"
#include "games/omaha/omaha_windows.h"
#include "games/stud/stud_windows.h"
#include "platform/sys/clock.h"
#include "platform/ui/message_box.h"
#include "table/model/seat_animation_plan.h"
#include "table/side_panel/control_chat.h"
#include "table/side_panel/control_dlg.h"
#include "table/table_factory.h"
#include "table_rig.h"

using namespace tabletest;

namespace {

constexpr std::pair<char, TableWindowBuilder> kBuilders[] = {
    {'H', &BuildHoldemTableWindow}, {'O', &BuildOmahaTableWindow}, {'L', &BuildOmahaTableWindow},
    {'S', &BuildStudTableWindow},   {'T', &BuildStudTableWindow},
};

class BettingWindow : public ::testing::Test {
protected:
    BettingWindow()
    {
        for (const auto& [letter, builder] : kBuilders)
            SetTableWindowBuilder(letter, builder);
    }
    ~BettingWindow() override
    {
        for (const auto& [letter, builder] : kBuilders)
            SetTableWindowBuilder(letter, nullptr);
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
    EXPECT_TRUE(rig->Actions().Button(1)->isHidden());
    EXPECT_FALSE(rig->HasNoAdvanceAction()); // the core may not pop the window up
    EXPECT_TRUE(rig.host.turns.empty());
}

TEST_F(BettingWindow, AdvanceBoxesGoWhenTheHandIsOverForThePlayer)
{
    const auto anyShown = [](CTableActionChoice& choices) {
        for (int32_t i = 0; i < choices.BoxCount(); ++i)
            if (choices.Box(i)->IsShownFlag())
                return true;
        return false;
    };
    {
        // The pot awarded: no box stands between hands.
        TableRig rig;
        SitWithCards(rig);
        rig.Feed(14, {{"C", "0"}});
        ASSERT_TRUE(anyShown(PotLimit(rig).PreActions()));
        // Dropped for a seat the table does not have: it ends nothing.
        rig.Feed(21, {{"P0M2", "10"}, {"SEATNDX", "99"}});
        EXPECT_TRUE(anyShown(PotLimit(rig).PreActions()));
        rig.Feed(21, {{"P0M2", "10"}});
        EXPECT_FALSE(anyShown(PotLimit(rig).PreActions()));
    }
    // Another seat's fold leaves them; the player's own fold takes them.
    TableRig rig;
    SitWithCards(rig);
    rig.Feed(14, {{"C", "0"}});
    rig.Feed(19, {{"X", "4"}});
    EXPECT_TRUE(anyShown(PotLimit(rig).PreActions()));
    rig.Feed(19, {{"X", "2"}});
    EXPECT_FALSE(anyShown(PotLimit(rig).PreActions()));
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
    EXPECT_FALSE(rig->Actions().Button(1)->isHidden());
    EXPECT_EQ(rig->Actions().Button(1)->Text(), "Call 1 (F4)");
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
    EXPECT_TRUE(rig->Actions().Button(1)->isHidden());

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
        // A waiting-list update empties the line.
        rig.Feed(157, {});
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
    EXPECT_EQ(rig->Actions().Button(0)->Text(), "Fold (F1)");
    EXPECT_EQ(rig->Actions().Button(1)->Text(), "Call 2 (F4)");
    EXPECT_EQ(rig->Actions().Button(2)->Text(), "Raise (F3)");
    EXPECT_EQ(rig->Actions().Button(2)->pos(), QPoint(533, 526));
    // Side by side: no control covers another's caption, nor the raise button.
    std::vector<std::pair<uint32_t, QRect>> placed = {{PotLimitControls::kAmountBox, controls.Box()->geometry()}};
    for (uint32_t id : {1099u, 1100u, 1101u, 1102u, 1197u, 1198u, 1199u, 1200u}) {
        EXPECT_FALSE(controls.Button(id)->isHidden()) << id;
        placed.emplace_back(id, controls.Button(id)->geometry());
    }
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_FALSE(placed[i].second.intersects(rig->Actions().Button(2)->geometry())) << placed[i].first;
        for (size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_FALSE(placed[i].second.intersects(placed[j].second)) << placed[i].first << " " << placed[j].first;
    }
    // The call button, moved left, still reaches a few pixels under the left column: the small
    // buttons lie over it and show whole.
    int under = 0;
    for (const auto& [id, rect] : placed) {
        const QRect shared = rect.intersected(rig->Actions().Button(1)->geometry());
        if (shared.isEmpty() || id == PotLimitControls::kAmountBox)
            continue;
        ++under;
        EXPECT_EQ(rig->childAt(shared.center()), controls.Button(id)) << id;
    }
    EXPECT_GT(under, 0);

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
    EXPECT_EQ(rig->Actions().Button(2)->pos(), QPoint(468, 526));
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
    EXPECT_FALSE(rig->Actions().Button(2)->isHidden());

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
}

// Keys in the focused amount box stay there: Enter (either key) and Escape send no bet, and
// a line typed into the table's chat and not sent stays unsent; the arrows still step the presets.
TEST_F(BettingWindow, KeysInTheAmountBoxStayThere)
{
    TableRig rig;
    SitWithCards(rig);
    rig.host.settings["hotkeys"] = "1";
    CHoldemTablePNLimitDlg& window = PotLimit(rig);
    CControlChat* pane = rig->SidePanel() ? rig->SidePanel()->CurrentPane() : nullptr;
    ASSERT_NE(pane, nullptr);
    ASSERT_NE(pane->InputLine(), nullptr);
    pane->InputLine()->SetText("half typed");
    RaiseQuery(rig, "10");
    PotLimitControls& controls = window.AmountControls();
    const size_t sent = rig.host.game.sent.size();
    QTest::keyClicks(controls.Box()->Line(), "6");
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        QTest::keyClick(controls.Box()->Line(), key);
    EXPECT_EQ(rig.host.game.sent.size(), sent);
    EXPECT_EQ(pane->InputLine()->Text(), "half typed");
    EXPECT_TRUE(controls.IsShown());
    EXPECT_EQ(ToStd(controls.Text()), "46"); // typed after the minimum
    QTest::keyClick(controls.Box()->Line(), Qt::Key_Up);
    EXPECT_EQ(window.PresetIndex(), 1);
    EXPECT_EQ(controls.Text(), "8");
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
    EXPECT_TRUE(rig->Actions().Query().IsPending());
    EXPECT_EQ(ToStd(rig->Actions().Query().QueryId()), "9");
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

namespace {

// Seated at seat 2 with the game's own cards dealt, so the advance boxes may show.
void SitInGame(TableRig& rig, bool stud)
{
    ZevozOeat* record = rig->Seats()->Seat(2);
    ASSERT_NE(record, nullptr);
    record->name = "tester";
    record->occupant = 3;
    record->chipsText = "198";
    rig.Feed(55, {{"X", "2"}});
    if (stud) {
        rig.Feed(12, {{"X", "2"}, {"C0", "10"}, {"C1", "11"}, {"C2", "12"}});
        rig.Feed(155, {{"S4C0", "52"}, {"S4C1", "52"}, {"S4C2", "30"}});
    } else {
        rig.Feed(155, {{"S2C0", "10"}, {"S2C1", "11"}, {"S2C2", "12"}, {"S2C3", "13"}});
    }
    rig.Settle();
    ASSERT_TRUE(rig->HasOwnCards());
}

CTableActionChoice& ChoicesOf(TableRig& rig)
{
    if (auto* omaha = dynamic_cast<BettingLayer<COmahaTableDlg>*>(rig.window()))
        return omaha->PreActions();
    return dynamic_cast<BettingLayer<C7CardTableDlg>&>(*rig).PreActions();
}

// The shown box that answers the class (fixed limit has six, in another order).
void TickClass(TableRig& rig, int32_t answerClass)
{
    CTableActionChoice& choices = ChoicesOf(rig);
    for (int32_t box = 0; box < choices.BoxCount(); ++box) {
        if (!choices.Rules().GetBox(box)->visible)
            continue;
        Tick(rig, box);
        if (choices.GetAnswerClass() == answerClass)
            return;
        rig->Post(CTableActionChoice::kBoxMessage, uintptr_t(box), 0);
        QCoreApplication::processEvents();
    }
    ADD_FAILURE() << "no box answers class " << answerClass;
}

} // namespace

TEST_F(BettingWindow, OmahaAndStudRunOnBothLayers)
{
    struct Case {
        const char* code;
        const char* seats; // stud tables seat eight
        bool stud;
        bool fixed;
    };
    for (const Case& c : {Case{"OPL", "9", false, false}, Case{"LST", "9", false, true}, Case{"SHL", "8", true, false},
                          Case{"TST", "8", true, true}}) {
        SCOPED_TRACE(c.code);
        TableRig rig({{"ET", c.code}, {"M", c.seats}});
        SitInGame(rig, c.stud);
        // A ticked advance box answers the next action query at once.
        rig.Feed(14, {{"C", "0"}, {"R", "1"}});
        ASSERT_TRUE(rig->HasNoAdvanceAction());
        TickClass(rig, 1);
        rig.Feed(4, {{"Q", "4"}, {"T", "ACTION"}, {"a", "Fold"}, {"b", "Check"}, {"c", "Bet 1.00"}});
        EXPECT_EQ(Sent(rig, "R") + " " + Sent(rig, "T"), "b CHECKBOX");
        EXPECT_FALSE(rig->HasNoAdvanceAction());

        // A raise query: the amount box at pot and half-pot limit, the base's answer at fixed limit.
        RaiseQuery(rig, "5", "2", "30");
        EXPECT_FALSE(rig->Actions().Button(2)->isHidden());
        if (c.fixed) {
            rig->Actions().Press(2);
            EXPECT_EQ(Sent(rig, "R") + " " + Sent(rig, "A"), "c (absent)");
            continue;
        }
        auto& amounts = dynamic_cast<PotLimitLayer<COmahaTableDlg>*>(rig.window())
                            ? dynamic_cast<PotLimitLayer<COmahaTableDlg>&>(*rig).AmountControls()
                            : dynamic_cast<PotLimitLayer<C7CardTableDlg>&>(*rig).AmountControls();
        ASSERT_TRUE(amounts.IsShown());
        rig->Post(PotLimitControls::kAmountMessage, PotLimitControls::k2x);
        QCoreApplication::processEvents();
        rig->Actions().Press(2);
        EXPECT_EQ(Sent(rig, "R") + " " + Sent(rig, "A") + " " + Sent(rig, "Q"), "d 4 5");
    }
}

TEST_F(BettingWindow, StudFixedLimitKeysFollowItsCaptions)
{
    TableRig rig({{"ET", "SST"}, {"M", "8"}});
    SitInGame(rig, true);
    rig.host.settings["hotkeys"] = "1";
    rig.Feed(4, {{"Q", "5"}, {"T", "ACTION"}, {"a", "Fold"}, {"b", "Call 1"}, {"c", "Raise 2"}, {"d", "Raise 4"}});
    std::vector<std::string> captions;
    for (int32_t i = 0; i < 4; ++i)
        captions.push_back(rig->Actions().Button(i)->Text());
    EXPECT_EQ(captions, (std::vector<std::string>{"Fold (F1)", "Call 1 (F4)", "Raise 2 (F3)", "Raise 4 (F5)"}));
    // Four buttons side by side in one row.
    for (int32_t i = 1; i < 4; ++i)
        EXPECT_EQ(rig->Actions().Button(i)->x(), rig->Actions().Button(i - 1)->geometry().right() + 1) << i;
    // F2 has no button here, so it ticks its box; F5 presses the second raise.
    QTest::keyClick(rig.window(), Qt::Key_F2);
    EXPECT_EQ(Answers(rig), 0u);
    QTest::keyClick(rig.window(), Qt::Key_F5);
    EXPECT_EQ(Sent(rig, "R") + " " + Sent(rig, "T"), "d BUTTON");

    // The hotkeys turned off take the suffixes away, and on again give the game's keys back.
    rig.Feed(4, {{"Q", "6"}, {"T", "ACTION"}, {"a", "Fold"}, {"b", "Bring In 0.50"}, {"c", "Bring In 1"}});
    auto& window = dynamic_cast<C7CardZevozOtructDlg&>(*rig);
    rig.host.settings["hotkeys"] = "0";
    window.UpdateHotkeyCaptions();
    EXPECT_EQ(rig->Actions().Button(2)->Text(), "Bring In 1");
    rig.host.settings["hotkeys"] = "1";
    window.UpdateHotkeyCaptions();
    EXPECT_EQ(rig->Actions().Button(1)->Text() + " / " + rig->Actions().Button(2)->Text(),
              "Bring In 0.50 (F2) / Bring In 1 (F3)");
    // A hidden button takes no caption.
    ASSERT_TRUE(rig->Actions().Button(3)->isHidden());
    const std::string hidden = rig->Actions().Button(3)->Text();
    window.SetActionCaptions(3);
    EXPECT_EQ(rig->Actions().Button(3)->Text(), hidden);
}

// The cards gathered to the dealer at the end of the hand leave the dealer's button on his seat
// in every game.
TEST_F(BettingWindow, GatheredCardsLeaveTheButtonOnTheDealersSeat)
{
    for (const auto& [code, seats] : {std::pair{"HNL", "9"}, std::pair{"OPL", "9"}, std::pair{"SST", "8"}}) {
        SCOPED_TRACE(code);
        TableRig rig({{"ET", code}, {"M", seats}});
        SitInGame(rig, code[0] == 'S');
        rig.Feed(2, {{"X", "4"}});
        rig.Settle();
        GfxLayerStack* button = rig->SeatView().MarkerSprite(4);
        ASSERT_TRUE(button->IsVisible());
        // Lost from the seat (a picture drawn over it), as a flight to it may leave it.
        button->SetVisible(false);
        rig.Feed(22);
        EXPECT_TRUE(button->IsVisible());
        EXPECT_EQ(button->LayerImage(0), seatanim::kMarkerImage);
    }
}

TEST_F(BettingWindow, StudHalfPotRaiseBesideTheAmountBox)
{
    TableRig rig({{"ET", "THL"}, {"M", "8"}});
    SitInGame(rig, true);
    rig.host.settings["hotkeys"] = "1";
    auto& window = dynamic_cast<C7CardTablePNLimitDlg&>(*rig);
    // "HL" takes the pot-limit faces at stud tables.
    GfxImageId normal = kNoImage, pressed = kNoImage;
    ASSERT_TRUE(PotLimitControls::MaximumFaces(TString("HL"), window.kRow.halfPotMaximum, normal, pressed));
    EXPECT_EQ(normal, 0x70010u);
    rig.Feed(4,
             {{"Q", "5"}, {"T", "ACTION"}, {"a", "Fold"}, {"b", "Call 1"}, {"c", "Raise"}, {"MIN", "2"}, {"MAX", "9"}});
    EXPECT_EQ(rig->Actions().Button(2)->Text(), "Raise (F3)");
    std::vector<int> xs;
    for (int32_t i = 0; i < 3; ++i)
        xs.push_back(rig->Actions().Button(i)->x());
    EXPECT_EQ(xs, (std::vector<int>{163, 285, 529}));
    // No F5 at these tables.
    QTest::keyClick(rig.window(), Qt::Key_F5);
    EXPECT_EQ(Answers(rig), 0u);
    QTest::keyClick(rig.window(), Qt::Key_F3);
    EXPECT_EQ(Sent(rig, "R") + " " + Sent(rig, "A"), "d 2");
}
