// The Badugi window on the table rig: built by the program's builder, playing the room's
// recorded hand with three draws, the player's clicks on his cards and the Draw button, the
// pre-selection box, the cards kept up after the pots, and the messages that go wrong.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "games/badugi/badugi_windows.h"
#include "games/omaha/omaha_model.h"
#include "table/card_faces.h"
#include "gfx/label.h"
#include "gfx/layer_stack.h"
#include "gfx/static_label.h"
#include "platform/sys/clock.h"
#include "platform/sys/folders.h"
#include "platform/ui/button.h"
#include "protocol/message_lines.h"
#include "table/table_factory.h"
#include "table/table_pictures.h"
#include "table_rig.h"

using namespace tabletest;
using namespace badugi;

namespace {

constexpr int32_t kOwn = 8;

// Opens the window's timer handler to the test.
class TimedBadugi final : public CBadugiZevozOtructDlg {
public:
    using CBadugiZevozOtructDlg::CBadugiZevozOtructDlg;
    void Fire(uint32_t id) { OnTimer(id); }
};

std::unique_ptr<CDialogTable> BuildTimed(TableHost& host, const ZevozOettings& settings, bool replay,
                                         GfxImageSet* images)
{
    auto window = std::make_unique<TimedBadugi>(host, settings, replay, images);
    return window->CreateTableWindow() ? std::move(window) : nullptr;
}

class BadugiWindow : public ::testing::Test {
protected:
    BadugiWindow() { SetTableWindowBuilder('B', &BuildTimed); }
    ~BadugiWindow() override { SetTableWindowBuilder('B', nullptr); }
};

const Fields kWillow = {{"N", "Willow 2"}, {"ET", "BST"}};

CBadugiTableDlg& Badugi(TableRig& rig)
{
    auto* window = dynamic_cast<CBadugiTableDlg*>(rig.window());
    EXPECT_NE(window, nullptr);
    return *window;
}

// The table's state with nine players and no hand, then the player seated at seat 8.
void SeatPlayer(TableRig& rig)
{
    CQZMessage state(7, "Willow 2");
    for (const char* key : {"C0", "C1", "C2", "C3", "C4"})
        state.Set(key, "53");
    state.Set("D", "2");
    state.Set("RB", "1");
    state.Set("B", "0");
    for (int32_t seat = 0; seat < 9; ++seat) {
        const std::string u = "U" + std::to_string(seat);
        state.Set((u + "N").c_str(), seat == kOwn ? "tester" : ("P" + std::to_string(seat)).c_str());
        state.Set((u + "B").c_str(), "50");
        state.Set((u + "A").c_str(), std::to_string(seat + 1).c_str());
        state.Set((u + "W").c_str(), "0");
        state.Set((u + "C0").c_str(), "53");
    }
    rig.Feed(state);
    rig.Feed(55, {{"X", "8"}});
    ASSERT_TRUE(rig->IsSeated());
}

std::string RecordedHand()
{
    MessageLines lines;
    EXPECT_TRUE(ReadMessageFile(std::string(FP_SOURCE_DIR) + "/server/room/hands/BST-draws.txt", lines));
    return ToStd(WriteMessageLines(lines.messages));
}

// The recorded hand played a stretch at a time.
class Replay {
public:
    Replay(TableRig& rig, std::string hand) : m_rig(rig), m_hand(std::move(hand)) {}
    // Up to (not including) the next line that starts with stop; to the end without one.
    void Until(const std::string& stop)
    {
        const size_t at = m_hand.find("\n" + stop, m_at == 0 ? 0 : m_at - 1);
        const size_t end = at == std::string::npos ? m_hand.size() : at + 1;
        m_rig.Play(std::string_view(m_hand).substr(m_at, end - m_at));
        m_at = end;
    }
    // The next line alone.
    void Line()
    {
        const size_t end = m_hand.find('\n', m_at);
        const size_t stop = end == std::string::npos ? m_hand.size() : end + 1;
        m_rig.Play(std::string_view(m_hand).substr(m_at, stop - m_at));
        m_at = stop;
    }

private:
    TableRig& m_rig;
    std::string m_hand;
    size_t m_at = 0;
};

std::vector<std::string> Answers(const TableRig& rig)
{
    std::vector<std::string> out;
    for (const std::string& line : rig.host.game.Summary())
        if (line.rfind("75 ", 0) == 0)
            out.push_back(line);
    return out;
}

QPoint Centre(const Box& box)
{
    return QPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2);
}

std::string Text(const GfxLabel* label)
{
    return label ? ToStd(label->Text()) : "<none>";
}

} // namespace

TEST_F(BadugiWindow, TheBuilderPicksTheWindowByGameCode)
{
    SetTableWindowBuilder('B', &BuildBadugiTableWindow);
    {
        TableRig fixed(kWillow);
        EXPECT_NE(dynamic_cast<CBadugiZevozOtructDlg*>(fixed.window()), nullptr);
    }
    TableRig noLimit({{"N", "Willow 2"}, {"ET", "BNL"}});
    EXPECT_NE(dynamic_cast<CBadugiTablePNLimitDlg*>(noLimit.window()), nullptr);
}

TEST_F(BadugiWindow, RecordedHandDealsDrawsThreeTimesAndShowsDown)
{
    TableRig rig(kWillow);
    CBadugiTableDlg& table = Badugi(rig);
    SeatPlayer(rig);
    Replay hand(rig, RecordedHand());
    hand.Until("4 40001 IT=8");
    rig.Settle();

    const BadugiCardSprites& cards = *table.CardSprites();
    DrawControls& controls = *table.Controls();
    // The own cards large in the middle with the marks of the hand ("L0", "L2", "L3").
    const int32_t own[4] = {6, 38, 34, 51};
    for (int32_t card = 0; card < 4; ++card) {
        const GfxLayerStack* sprite = cards.OwnCard(card);
        ASSERT_TRUE(sprite->IsVisible());
        EXPECT_EQ(sprite->LayerImage(kOwnFaceLayer), OwnFaceImage(own[card]));
        EXPECT_EQ(sprite->LayerImage(kOwnMarkLayer), card == 1 ? kNoImage : kHandMark);
    }
    EXPECT_EQ(ToStd(table.Model()->HandText()), "Three Card T-8-A");
    // The others in the hand hold four backs; the folded ones nothing.
    EXPECT_EQ(cards.BackSprite(4)->LayerImage(0), omaha::BacksImage(rig->Seats()->Seat(4)->place, 4));
    EXPECT_FALSE(cards.HoldsPicture(5));
    EXPECT_EQ(Text(controls.RoundLabel()), "Draw Round 1");
    EXPECT_TRUE(controls.Shows(controls.RoundLabel()));
    EXPECT_EQ(Text(controls.SeatDrawLabel(4)), "Drew 1");
    EXPECT_EQ(Text(controls.HintLabel()), "Click on the cards you want to replace.");
    EXPECT_EQ(Text(controls.ButtonLabel()), "Draw\n0");
    for (int32_t region = 0; region < 4; ++region)
        EXPECT_TRUE(controls.RegionEnabled(region));

    // The draw query arms the button; the server's end of it disarms it.
    hand.Line();
    EXPECT_TRUE(controls.Armed());
    EXPECT_TRUE(rig->HasTimer(kBlinkTimer));
    EXPECT_TRUE(controls.RegionEnabled(4));
    hand.Line();
    EXPECT_FALSE(controls.Armed());
    EXPECT_FALSE(rig->HasTimer(kBlinkTimer));

    // To the showdown: the draw's controls left with the last draw as the betting resumed, and
    // the others' hands show.
    hand.Until("21 ");
    rig.Settle();
    EXPECT_EQ(Text(controls.ButtonLabel()), "");
    EXPECT_EQ(Text(controls.HintLabel()), "");
    EXPECT_FALSE(controls.Shows(controls.RoundLabel()));
    for (int32_t region = 0; region < 5; ++region)
        EXPECT_FALSE(controls.RegionEnabled(region));
    int32_t shown = 0;
    for (int32_t seat = 0; seat < 8; ++seat)
        if (table.Model()->KnowsFour(seat)) {
            ++shown;
            EXPECT_EQ(cards.CardSprite(seat)->LayerImage(omaha::FaceLayer(0)),
                      seatcards::FaceImage(kSheetCardsUp, 0, table.Model()->CodesOf(seat)[0]));
        }
    EXPECT_GT(shown, 0);
    const auto* lines = rig->History().Lines();
    ASSERT_NE(lines, nullptr);
    EXPECT_NE(std::find_if(lines->begin(), lines->end(),
                           [](const std::string& l) { return l.find("Seat 9 : tester has ") != std::string::npos; }),
              lines->end());
}

TEST_F(BadugiWindow, ClicksChooseCardsAndOnlyAReleaseOnTheButtonDraws)
{
    TableRig rig(kWillow);
    CBadugiTableDlg& table = Badugi(rig);
    SeatPlayer(rig);
    Replay hand(rig, RecordedHand());
    hand.Until("4 40001 IT=8");
    hand.Line();
    rig.Settle();
    DrawControls& controls = *table.Controls();
    ASSERT_TRUE(controls.Armed());

    QWidget* window = rig.window();
    for (int32_t card : {1, 0, 3, 0})
        QTest::mouseClick(window, Qt::LeftButton, {}, Centre(kCardRegions[size_t(card)]));
    EXPECT_EQ(Text(controls.ButtonLabel()), "Draw\n2");
    EXPECT_EQ(table.CardSprites()->OwnCard(1)->LayerImage(kOwnSelectLayer), kSelectMark);
    EXPECT_EQ(table.CardSprites()->OwnCard(0)->LayerImage(kOwnSelectLayer), kNoImage);
    EXPECT_EQ(table.CardSprites()->OwnCard(0)->LayerImage(kOwnFaceLayer), OwnFaceImage(6));

    // Pressed on the button, let go beside it: nothing goes out and the button stays armed.
    QTest::mousePress(window, Qt::LeftButton, {}, Centre(kDrawRegion));
    EXPECT_EQ(controls.ButtonImage(), kDrawPressed);
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(kDrawRegion.right + 20, kDrawRegion.top + 5));
    EXPECT_TRUE(Answers(rig).empty());
    EXPECT_TRUE(controls.Armed());

    QTest::mouseClick(window, Qt::LeftButton, {}, Centre(kDrawRegion));
    ASSERT_EQ(Answers(rig).size(), 1u);
    EXPECT_EQ(Answers(rig)[0], "75 C1=1 C3=1 IT=8 Q=8 RT=0 T=BUTTON");
    EXPECT_FALSE(controls.Armed());
    EXPECT_EQ(table.Model()->DrawsDone(), 1);
    // The thrown cards left the middle; the same query again gets the same answer.
    EXPECT_FALSE(table.CardSprites()->OwnCardShown(1));
    EXPECT_TRUE(table.CardSprites()->OwnCardShown(0));
    rig.Feed(4, {{"IT", "8"}, {"Q", "8"}, {"T", "DRAW"}});
    ASSERT_EQ(Answers(rig).size(), 2u);
    EXPECT_EQ(Answers(rig)[1], Answers(rig)[0]);
}

TEST_F(BadugiWindow, TickedPreSelectionAnswersTheDrawQueryAtOnce)
{
    TableRig rig(kWillow);
    CBadugiTableDlg& table = Badugi(rig);
    SeatPlayer(rig);
    rig.host.settings["hotkeys"] = "1";
    Replay hand(rig, RecordedHand());
    hand.Until("4 40001 IT=8");
    ui::CheckBox* box = table.Controls()->PreSelect();
    ASSERT_FALSE(box->isHidden());
    EXPECT_EQ(box->Text(), "Draw when it's my turn  (F1)");
    // F1 without an action button ticks the box.
    QTest::keyClick(rig.window(), Qt::Key_F1);
    EXPECT_EQ(box->GetCheck(), 1);

    rig.Feed(4, {{"IT", "8"}, {"Q", "8"}, {"T", "DRAW"}});
    ASSERT_EQ(Answers(rig).size(), 1u);
    EXPECT_EQ(Answers(rig)[0], "75 IT=8 Q=8 RT=0 T=CHECKBOX");
    EXPECT_EQ(box->GetCheck(), 0);
    EXPECT_FALSE(table.Controls()->Armed());
}

// At both structures a betting query that comes while the draw waits takes the Draw button's
// place, and the draw query after the betting takes the buttons and the amount away.
TEST_F(BadugiWindow, BettingAndDrawQueriesTakeTurnsAtBothLimits)
{
    for (const char* code : {"BST", "BPL"}) {
        SCOPED_TRACE(code);
        TableRig rig({{"N", "Willow 2"}, {"ET", code}});
        CBadugiTableDlg& table = Badugi(rig);
        auto* potLimit = dynamic_cast<CBadugiTablePNLimitDlg*>(&table);
        const auto amountShown = [&] { return potLimit && potLimit->AmountControls().IsShown(); };
        SeatPlayer(rig);
        Replay hand(rig, RecordedHand());
        hand.Until("4 40001 IT=8");
        hand.Line();
        rig.Settle();
        DrawControls& controls = *table.Controls();
        ASSERT_TRUE(controls.Armed());

        rig.Feed(4, {{"IT", "9"},
                     {"Q", "9"},
                     {"T", "ACTION"},
                     {"a", "Fold"},
                     {"b", "Call 0.50"},
                     {"c", "Raise 1"},
                     {"MIN", "1"},
                     {"MAX", "3"}});
        EXPECT_FALSE(controls.Armed());
        EXPECT_FALSE(table.Actions().Button(1)->isHidden());
        EXPECT_EQ(amountShown(), potLimit != nullptr);
        // The pre-selection box stays clear of the buttons and the amount controls.
        const QRect preSelect = table.Controls()->PreSelect()->geometry();
        std::vector<QWidget*> controlsShown = {table.Actions().Button(0), table.Actions().Button(1),
                                               table.Actions().Button(2)};
        if (potLimit)
            controlsShown.push_back(potLimit->AmountControls().Box());
        for (QWidget* control : controlsShown)
            EXPECT_FALSE(preSelect.intersects(control->geometry()));
        QTest::mouseClick(rig.window(), Qt::LeftButton, {}, Centre(kDrawRegion));
        EXPECT_TRUE(Answers(rig).empty());
        table.Actions().Press(1);
        ASSERT_EQ(Answers(rig).size(), 1u);
        EXPECT_NE(Answers(rig)[0].find(" R=b "), std::string::npos) << Answers(rig)[0];

        rig.Feed(4, {{"IT", "12"}, {"Q", "12"}, {"T", "DRAW"}});
        for (int32_t button = 0; button < 3; ++button)
            EXPECT_TRUE(table.Actions().Button(button)->isHidden());
        EXPECT_FALSE(amountShown());
        ASSERT_TRUE(controls.Armed());
        QTest::mouseClick(rig.window(), Qt::LeftButton, {}, Centre(kCardRegions[2]));
        QTest::mouseClick(rig.window(), Qt::LeftButton, {}, Centre(kDrawRegion));
        ASSERT_EQ(Answers(rig).size(), 2u);
        EXPECT_EQ(Answers(rig)[1], "75 C2=1 IT=12 Q=12 RT=0 T=BUTTON");
    }
}

TEST_F(BadugiWindow, CardsStayUpForTheShowdownTimeAndANewHandCancelsTheirMuck)
{
    {
        TableRig rig(kWillow);
        auto& table = dynamic_cast<TimedBadugi&>(Badugi(rig));
        SeatPlayer(rig);
        Replay hand(rig, RecordedHand());
        hand.Until("21 ");
        rig.Settle();
        const BadugiCardSprites& cards = *table.CardSprites();
        const auto shownSeats = [&] {
            int32_t n = 0;
            for (int32_t seat = 0; seat < 9; ++seat)
                n += cards.HoldsPicture(seat);
            return n;
        };
        ASSERT_GT(shownSeats(), 0);

        rig.Feed(21, {{"P0M1", "10"}, {"SS", "1500"}});
        EXPECT_TRUE(rig->HasTimer(kMuckTimer));
        platform::AdvanceManualClock(1000);
        rig.Settle();
        EXPECT_GT(shownSeats(), 0);
        EXPECT_EQ(rig->Seats()->Seat(1)->turnImage[1]->LayerImage(0), kSecondTurnImage);
        table.Fire(kMuckTimer);
        rig.Settle();
        EXPECT_EQ(shownSeats(), 0);
        EXPECT_FALSE(cards.OwnShowsCard());
        EXPECT_FALSE(rig->HasTimer(kMuckTimer));
        EXPECT_FALSE(rig->Seats()->Seat(1)->turnImage[1]->IsVisible());
    }

    // Without a time the cards go at once; a reset before the time cancels the muck.
    TableRig other(kWillow);
    SeatPlayer(other);
    Replay(other, RecordedHand()).Until("21 ");
    other.Feed(21, {{"P0M1", "10"}});
    other.Settle();
    for (int32_t seat = 0; seat < 9; ++seat)
        EXPECT_FALSE(Badugi(other).CardSprites()->HoldsPicture(seat));
    // ... and the winner's mark with them.
    const GfxLayerStack* winner = other->Seats()->Seat(1)->turnImage[1];
    ASSERT_NE(winner, nullptr);
    EXPECT_FALSE(winner->IsVisible());
    other.Feed(21, {{"P0M1", "10"}, {"SS", "1500"}});
    other.Feed(22);
    EXPECT_FALSE(other->HasTimer(kMuckTimer));
}

TEST_F(BadugiWindow, DrawResultsAnimateAtMostFourCardsAndTellOfAReshuffleOnlyWhenCardsMoved)
{
    TableRig rig(kWillow);
    CBadugiTableDlg& table = Badugi(rig);
    SeatPlayer(rig);
    Replay(rig, RecordedHand()).Until("255 ");
    rig.Settle();
    DrawControls& controls = *table.Controls();

    rig.Feed(257, {{"X", "4"}, {"D", "0"}, {"RS", "1500"}});
    EXPECT_EQ(Text(controls.SeatDrawLabel(4)), "Stand Pat");
    EXPECT_FALSE(controls.Shows(controls.MiddleLabel()));

    // Straight to the window, so that the animation is seen at its start.
    CQZMessage drew(257, "Willow 2");
    drew.Set("X", "4");
    drew.Set("D", "9");
    drew.Set("RS", "1500");
    rig->OnTableMessage(drew);
    rig->Scene()->Events().StepAll();
    EXPECT_EQ(Text(controls.SeatDrawLabel(4)), "Drew 4");
    EXPECT_EQ(Text(controls.MiddleLabel()), "Reshuffling deck...");
    EXPECT_TRUE(controls.Shows(controls.MiddleLabel()));
    // The notice goes after its time, then the four cards fly out and back.
    platform::AdvanceManualClock(1500);
    rig.Settle();
    EXPECT_FALSE(controls.Shows(controls.MiddleLabel()));
    EXPECT_EQ(table.CardSprites()->BackSprite(4)->LayerImage(0), omaha::BacksImage(rig->Seats()->Seat(4)->place, 4));
    // A seat outside the table changes nothing.
    rig.Feed(257, {{"X", "9"}, {"D", "1"}});
    rig.Feed(257, {{"X", "-1"}, {"D", "1"}});
}

TEST_F(BadugiWindow, BestHandLabelFollowsTheSettingAndTheScreen)
{
    // One table at a time: offscreen, two windows would hand the activation to and fro.
    {
        TableRig small(kWillow, {false, {800, 600}});
        SeatPlayer(small);
        small.Feed(18, {{"LH", "Three Card T-8-A"}, {"L0", "1"}});
        EXPECT_EQ(Badugi(small).OwnArea().BestHandLabel()->LabelText(), "Three Card T-8-A");
    }
    {
        TableRig large(kWillow);
        SeatPlayer(large);
        large.Feed(18, {{"LH", "Three Card T-8-A"}});
        EXPECT_EQ(Badugi(large).OwnArea().BestHandLabel()->LabelText(), "\nBest Hand : Three Card T-8-A");
        large.host.settings["ShowBestHand"] = "0";
        large.Feed(18, {{"LH", "Badugi 8-5-3-A"}});
        EXPECT_EQ(Badugi(large).OwnArea().BestHandLabel()->LabelText(), "\nBest Hand : Three Card T-8-A");
        EXPECT_EQ(ToStd(Badugi(large).Model()->HandText()), "Badugi 8-5-3-A");
        large.Feed(18, {});
        EXPECT_EQ(Badugi(large).OwnArea().BestHandLabel()->LabelText(), "");
    }
    // A watcher's table state with marks and a hand: no seat to mark, the text still taken.
    TableRig watcher(kWillow);
    CQZMessage state(7, "Willow 2");
    state.Set("L0", "1");
    state.Set("L3", "1");
    state.Set("LH", "Two Card 5-A");
    watcher.Feed(state);
    EXPECT_EQ(ToStd(Badugi(watcher).Model()->HandText()), "Two Card 5-A");
}

TEST_F(BadugiWindow, AShownHandLackingACardDrawsNothingAndIsReportedOnce)
{
    QTemporaryDir folder;
    TableRig rig(kWillow);
    CBadugiTableDlg& table = Badugi(rig);
    platform::SetProgramFolder(folder.path().toStdString());
    const std::string log = folder.filePath("CardErrorLog.txt").toStdString();
    SeatPlayer(rig);
    rig.Feed(255, {{"R", "1"}});
    rig.Feed(257, {{"X", "3"}, {"D", "2"}});
    rig.Feed(12, {{"X", "3"}, {"C0", "1"}, {"C1", "2"}, {"C2", "3"}});
    rig.Feed(20, {{"X", "3"}});
    EXPECT_FALSE(table.CardSprites()->HoldsPicture(3));
    EXPECT_FALSE(table.Controls()->SeatDrawLabel(3)->IsVisible());
    EXPECT_FALSE(table.Controls()->Shows(table.Controls()->RoundLabel()));
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    const std::string report = text.str();
    EXPECT_EQ(report.rfind("Card IDX Error\n", 0), 0u);
    EXPECT_NE(report.find("Action : 20\n"), std::string::npos);
    EXPECT_NE(report.find("Seat 3\nHeaders "), std::string::npos);
    EXPECT_EQ(report.find("Card IDX Error", 1), std::string::npos);
    platform::SetProgramFolder({});
}

TEST_F(BadugiWindow, TurnShowsBadugisPicturesLiveAndInReplays)
{
    const auto visibleImage = [](const GfxLayerStack* sprite) {
        return sprite && sprite->IsVisible() ? sprite->LayerImage(0) : kNoImage;
    };
    // The glow runs its frames 0xA0004, 0xA0003, 0xA0002.
    const auto glows = [&](const GfxLayerStack* sprite) {
        const GfxImageId image = visibleImage(sprite);
        return image >= 0xA0002 && image <= 0xA0004;
    };
    struct Case {
        bool replay;
        bool seated;
        bool glow; // the turn sprite of seat 3
        GfxImageId ring; // its second turn sprite
        GfxImageId frame; // the pick area's frame
    };
    const Case cases[] = {
        {false, false, true, kNoImage, kNoImage},
        {false, true, true, kNoImage, kNoImage},
        // A watcher's replay rings the seat with the watcher's picture.
        {true, false, false, kSecondTurnImage, kNoImage},
        // A seated replay takes any seat's turn as the own.
        {true, true, true, kNoImage, kSeatTurnImage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.replay ? "replay" : "live") + (c.seated ? ", seated" : ", watching"));
        TableRig rig(kWillow, {.replay = c.replay});
        CBadugiTableDlg& table = Badugi(rig);
        EXPECT_EQ(table.SeatView().TurnImage(), kSeatTurnImage);
        if (c.seated)
            SeatPlayer(rig);
        // Straight to the window: the rig's settling would run the blinks to their dark end.
        rig->ShowTurn(3, true);
        const ZevozOeat& seat = *rig->Seats()->Seat(3);
        EXPECT_EQ(glows(seat.turnImage[0]), c.glow);
        EXPECT_EQ(visibleImage(seat.turnImage[1]), c.ring);
        EXPECT_EQ(visibleImage(table.Controls()->TurnFrame()), c.frame);
        // The glow goes round its 19 frames and starts again while the turn lasts.
        const auto step = [&](int frames) {
            for (int i = 0; i < frames; ++i)
                rig->Scene()->Events().StepAll();
        };
        step(20);
        if (c.glow) {
            EXPECT_EQ(visibleImage(seat.turnImage[0]), GfxImageId(0xA0004));
        }
        rig->ShowTurn(3, false);
        EXPECT_EQ(visibleImage(seat.turnImage[1]), kNoImage);
        step(20);
        EXPECT_FALSE(glows(seat.turnImage[0]));
    }
}

// A seat's "Drew n" rectangle runs into its own cards at several places around the table: the
// text is drawn off the faces at every table size.
TEST_F(BadugiWindow, EverySeatsDrawCaptionIsDrawnClearOfItsOwnCards)
{
    for (const char* seatCount : {"9", "6", "2"}) {
        SCOPED_TRACE(seatCount);
        TableRig rig({{"N", "Willow 2"}, {"ET", "BST"}, {"M", seatCount}});
        CBadugiTableDlg& table = Badugi(rig);
        const int32_t seats = rig->Seats()->SeatCount();
        CQZMessage state(7, "Willow 2");
        for (int32_t seat = 0; seat < seats; ++seat) {
            const std::string u = "U" + std::to_string(seat);
            state.Set((u + "N").c_str(), ("P" + std::to_string(seat)).c_str());
            state.Set((u + "B").c_str(), "50");
        }
        rig.Feed(state);
        rig.Feed(255, {{"R", "1"}});
        CQZMessage cards(24, "Willow 2");
        for (int32_t seat = 0; seat < seats; ++seat)
            for (int32_t k = 0; k < kHandCards; ++k)
                cards.Set(("SEAT" + std::to_string(seat) + "CARD" + std::to_string(k)).c_str(),
                          std::to_string(13 * k + 8).c_str()); // the tens: the widest faces
        rig.Feed(cards);
        for (int32_t seat = 0; seat < seats; ++seat)
            rig.Feed(257, {{"X", std::to_string(seat).c_str()}, {"D", "0"}});
        rig.Settle();
        for (int32_t seat = 0; seat < seats; ++seat) {
            SCOPED_TRACE("seat " + std::to_string(seat));
            const GfxLabel* label = table.Controls()->SeatDrawLabel(seat);
            const GfxLayerStack* sprite = table.CardSprites()->CardSprite(seat);
            ASSERT_TRUE(label && sprite && sprite->IsVisible());
            ASSERT_EQ(Text(label), "Stand Pat");
            ASSERT_FALSE(label->DrawnRect().IsEmpty());
            for (int32_t k = 0; k < kHandCards; ++k) {
                const int32_t layer = omaha::FaceLayer(k);
                GfxFrameRect frame{};
                ASSERT_EQ(rig.images().GetFrameRect(sprite->LayerImage(layer), frame), 0);
                const ui::Point at = sprite->LayerPosition(layer);
                const ui::Rect face{at.x, at.y, at.x + frame.width, at.y + frame.height};
                // At place 5 the rectangle starts 9 pixels above the faces: the text's middle
                // line, where its letters are, must be off them.
                const ui::Rect text = label->DrawnRect();
                const int32_t middle = (text.top + text.bottom) / 2;
                EXPECT_FALSE(ui::Intersects(ui::Rect{text.left, middle, text.right, middle + 1}, face)) << "card " << k;
            }
        }
    }
}

// The own cards fly in from the dealer's card point, where the other seats' cards leave from.
TEST_F(BadugiWindow, OwnCardsFlyInFromTheDealersCardPoint)
{
    TableRig rig(kWillow);
    SeatPlayer(rig);
    rig->Scene()->FinishEvents();
    const int32_t dealer = Badugi(rig).DealerSeat();
    ASSERT_GE(dealer, 0);
    const int before = rig->Scene()->FloatSlotsFilled();
    // Straight to the window: the rig's settling would land the cards at once.
    CQZMessage deal(12, "Willow 2");
    for (const auto& [key, value] : {std::pair{"X", "8"}, std::pair{"C0", "0"}, std::pair{"C1", "14"},
                                     std::pair{"C2", "28"}, std::pair{"C3", "42"}, std::pair{"SD", "1"}})
        deal.Set(key, value);
    rig->OnTableMessage(deal);
    rig->Scene()->Events().StepAll();
    const GfxFloatSprite* card = rig->Scene()->FloatSlot(before);
    ASSERT_NE(card, nullptr);
    // One fifth of the way from the dealer's card point to the first own card.
    const seats::Point from = rig->Seats()->Seat(dealer)->geometry.cardPoint;
    const ui::Point to = Badugi(rig).CardSprites()->OwnCard(0)->Position();
    EXPECT_NEAR(card->X(), from.x + (to.x - from.x) / 5.0, 1.0);
    EXPECT_NEAR(card->Y(), from.y + (to.y - from.y) / 5.0, 1.0);
}

// The new hand's clearing sets every seat's picture again and puts the button on the dealer.
TEST_F(BadugiWindow, NewHandSetsTheSeatsPicturesAndTheButtonAgain)
{
    TableRig rig(kWillow);
    rig.host.settings["ShowAvatars"] = "1";
    SeatPlayer(rig);
    rig.Settle();
    const int32_t dealer = Badugi(rig).DealerSeat();
    GfxLayerStack* button = rig->SeatView().MarkerSprite(dealer);
    GfxLayerStack* avatar = rig->Seats()->Seat(1)->seatPicture;
    ASSERT_TRUE(button->IsVisible());
    ASSERT_TRUE(avatar->IsVisible());
    button->SetVisible(false);
    avatar->SetVisible(false);
    rig.Feed(0, {{"H", "9"}});
    EXPECT_TRUE(button->IsVisible());
    EXPECT_TRUE(avatar->IsVisible());
}

// The own cards lie in the pick area, not at the own seat: its plate, name and chips stay up
// there through the hand, so that its turn glow rings a plate rather than an empty outline.
TEST_F(BadugiWindow, TheOwnSeatKeepsItsPlateWhileItsCardsLieInTheMiddle)
{
    TableRig rig(kWillow);
    CBadugiTableDlg& table = Badugi(rig);
    SeatPlayer(rig);
    Replay hand(rig, RecordedHand());
    hand.Until("4 40001 IT=8");
    rig.Settle();
    ASSERT_TRUE(table.CardSprites()->OwnCard(0)->IsVisible());
    const ZevozOeat& own = *rig->Seats()->Seat(kOwn);
    ASSERT_TRUE(own.seatPicture && own.nameRow && own.chipsRow);
    EXPECT_TRUE(own.seatPicture->IsVisible());
    EXPECT_TRUE(own.nameRow->IsVisible());
    EXPECT_EQ(ToStd(own.nameRow->Text()), "tester");
    EXPECT_TRUE(own.chipsRow->IsVisible());
    // Another seat's face-up cards lie beside its plate: its name stays.
    hand.Until("21 ");
    rig.Settle();
    for (int32_t seat = 0; seat < kOwn; ++seat)
        if (table.Model()->KnowsFour(seat)) {
            EXPECT_TRUE(rig->Seats()->Seat(seat)->nameRow->IsVisible()) << seat;
        }
    EXPECT_TRUE(own.nameRow->IsVisible());
}

// The "Draw when it's my turn" box lies under the pick area, where the bottom seats' bets lie
// during the betting rounds: it shows from a draw round's announcement until the own draw is
// in, and never over a bet's chips or amount.
TEST_F(BadugiWindow, PreSelectionBoxShowsForTheComingDrawAndNeverOverABet)
{
    TableRig rig(kWillow);
    CBadugiTableDlg& table = Badugi(rig);
    SeatPlayer(rig);
    const QRect box = table.Controls()->PreSelect()->geometry();
    const ui::Rect area{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
    const std::string hand = RecordedHand();
    size_t at = 0;
    int32_t linesShown = 0;
    while (at < hand.size()) {
        const size_t end = std::min(hand.find('\n', at), hand.size());
        const std::string line = hand.substr(at, end - at);
        at = end + 1;
        rig.Play(line + "\n");
        // The own draw query answered as the player would: standing pat with the button.
        if (line.rfind("4 ", 0) == 0 && line.find("T=DRAW") != std::string::npos)
            table.SendAction(TString("BUTTON"));
        rig.Settle();
        if (table.Controls()->PreSelect()->isHidden())
            continue;
        ++linesShown;
        for (int32_t seat = 0; seat < rig->Seats()->SeatCount(); ++seat) {
            std::vector<ui::Rect> bet;
            for (int32_t k = 0; k < CTablePictures::kBetStacks; ++k)
                if (const GfxLayerStack* stack = rig->Pictures()->BetStack(seat, k); stack && stack->IsVisible())
                    bet.push_back(ui::Rect{stack->Position().x, stack->Position().y, stack->Position().x + 29,
                                           stack->Position().y + 40});
            if (const GfxLabel* label = rig->Pictures()->BetLabel(seat); label && label->IsVisible())
                bet.push_back(label->Rect());
            for (const ui::Rect& r : bet)
                EXPECT_FALSE(ui::Intersects(r, area)) << "seat " << seat << " after \"" << line << "\"";
        }
    }
    EXPECT_GT(linesShown, 0);
}
