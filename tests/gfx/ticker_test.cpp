/*
 * Drives the news strip by hand and checks its position, pauses, colours and text after an exact
 * number of steps. Tests either call Tick(), which makes one step without regard to the clock, or
 * fire the start timer and then call Step() or OnTimer() after moving a manual clock. The strip's
 * own queue decides what comes next: a text, a spacer or a waiting alert. Settings, clock, menu
 * hook, image set and ticker controller are shared by the whole process, so each has to be put
 * back after use.
 */
#include "gfx/ticker.h"

#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTest>
#include <algorithm>
#include <functional>

#include "control_fixture.h"
#include "framework/dict.h"
#include "gfx/gfx_settings.h"
#include "gfx/main_images.h"
#include "gfx/ticker_controller.h"
#include "gfx_fixture.h"
#include "platform/sys/clock.h"
#include "platform/ui/menu.h"

namespace {

using namespace gfxtest;

constexpr ui::ColorRef kNormal = kRed;
constexpr ui::ColorRef kAlert = kGreen;
constexpr int32_t kWidth = 200, kHeight = 20;

class TickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Settings are reset before as well as after a test, so nothing left by an earlier user of
        // them can change the starting speed or direction.
        ResetGfxSettingsForTesting();
        platform::SetManualClock(10'000);
        parent.show();
    }
    void TearDown() override
    {
        // The hook may hold references to the locals of a test that has already returned, so it
        // must not stay installed.
        ui::Menu::SetTrackHook({});
        platform::UseRealClock();
        ResetGfxSettingsForTesting();
    }
    // The strip is given its rectangle before it is created, and it does not scroll by the clock
    // until a test fires kStartTimer. The mask governs the right-click menu; with 0 there is none.
    std::unique_ptr<CQZTicker> Make(uint32_t mask = 0xFF)
    {
        auto t = std::make_unique<CQZTicker>(&parent);
        t->Reposition(ui::Rect{0, 0, kWidth, kHeight});
        t->Create(&parent, mask, kNormal, kAlert);
        return t;
    }
    // Ticks until the condition holds; the number of ticks, or -1 past the bound.
    static int RunUntil(CQZTicker& t, const std::function<bool()>& done, int bound = 200000)
    {
        // The condition is tested before each tick, so a condition that already holds gives 0 and
        // the result is exactly the number of ticks made.
        for (int n = 0; n <= bound; ++n) {
            if (done())
                return n;
            t.Tick();
        }
        return -1;
    }

    RecordingWindow parent;
};

TEST_F(TickerTest, SpacerEmptiesTheStripForItsSecondsThenTheNextTextComes)
{
    auto t = Make();
    // The string after kSpacer is its length in seconds. Here 3000 / 30 gives 100 empty ticks, and
    // one more brings in the next text, which makes the 101 expected below.
    t->AddItems({"First news", CQZTicker::kSpacer, "3", "Second news"});
    EXPECT_EQ(t->CurrentText(), "First news");
    ASSERT_GE(RunUntil(*t, [&] { return t->CurrentText().empty(); }), 0);
    // 3 s of 30 ms ticks.
    EXPECT_EQ(RunUntil(*t, [&] { return !t->CurrentText().empty(); }), 101);
    EXPECT_EQ(t->CurrentText(), "Second news");
}

TEST_F(TickerTest, SpacerSecondsFromTheServerAreClamped)
{
    // Negative and unreadable lengths count as no pause, so the next text comes on the first tick.
    // The longest spacer is an hour: 3,600,000 / 30 = 120,000 ticks and one more, which still lies
    // within RunUntil's bound of 200,000.
    const std::pair<const char*, int> cases[] = {{"-5", 1}, {"abc", 1}, {"99999999", 3600 * 1000 / 30 + 1}};
    for (const auto& [seconds, ticks] : cases) {
        auto t = Make();
        t->AddItems({CQZTicker::kSpacer, seconds, "Next"});
        EXPECT_EQ(t->CurrentText(), "") << seconds;
        EXPECT_EQ(RunUntil(*t, [&] { return t->CurrentText() == "Next"; }), ticks) << seconds;
    }
}

TEST_F(TickerTest, LeftScrollHoldsAtTheEdgeThenLeaves)
{
    auto t = Make();
    t->AddItem("Welcome");
    // A text scrolling left starts just outside the right edge and moves one pixel a tick, so 50
    // ticks bring it from 200 to 150.
    EXPECT_EQ(t->Position(), (ui::Point{kWidth, 0}));
    for (int i = 0; i < 50; ++i)
        t->Tick();
    EXPECT_EQ(t->Position().x, kWidth - 50);
    // Drawn from its position on, in its colour over the strip's plain background.
    const ui::Bitmap shot = t->Grab();
    // The text's left end is at 150 now, so a text pixel to the left of that column would be drawn
    // in the wrong place.
    int before = 0, after = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (shot.Pixel(x, y) == kNormal)
                ++(x < kWidth - 50 ? before : after);
    EXPECT_EQ(before, 0);
    EXPECT_GT(after, 0);
    EXPECT_EQ(shot.Pixel(1, 1), ui::Rgb(117, 33, 0));

    // From 150 it takes 145 ticks to reach x = 5, and one more to begin the pause there.
    ASSERT_EQ(RunUntil(*t, [&] { return t->Pause() > 0; }), kWidth - 50 - 5 + 1);
    EXPECT_EQ(t->Position().x, 5);
    EXPECT_EQ(t->Pause(), 55);
    for (int i = 0; i < 55; ++i)
        t->Tick();
    EXPECT_EQ(t->Position().x, 5);
    // The pause uses up its 55 ticks without movement; only the tick after them moves the text
    // again.
    t->Tick();
    EXPECT_EQ(t->Position().x, 4);
    const int width = t->TextSize().cx;
    // From x = 4 it takes 4 + width ticks until the text lies wholly left of the strip, and one
    // more to empty it.
    EXPECT_EQ(RunUntil(*t, [&] { return t->CurrentText().empty(); }), 4 + width + 1);
}

TEST_F(TickerTest, VerticalScrollsHoldFor190Ticks)
{
    for (int direction : {CQZTicker::kUp, CQZTicker::kDown}) {
        auto t = Make();
        t->SetDirection(direction);
        t->AddItem("Up and down");
        // The start and the resting place both depend on the text's height: going down, it starts
        // at -h, just above the strip, and rests with its foot on the lower edge at kHeight - h.
        const int h = t->TextSize().cy;
        const bool up = direction == CQZTicker::kUp;
        EXPECT_EQ(t->Position(), (ui::Point{0, up ? kHeight : -h}));
        t->Tick();
        EXPECT_EQ(t->Position().y, up ? kHeight - 1 : -h + 1);
        const int held = up ? 0 : kHeight - h;
        ASSERT_GE(RunUntil(*t, [&] { return t->Pause() > 0; }), 0);
        EXPECT_EQ(t->Position().y, held);
        EXPECT_EQ(t->Pause(), 190);
        int red = 0;
        const ui::Bitmap shot = t->Grab();
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                red += shot.Pixel(x, y) == kNormal;
        EXPECT_GT(red, 0);
        for (int i = 0; i < 190; ++i)
            t->Tick();
        EXPECT_EQ(t->Position().y, held);
        t->Tick();
        EXPECT_EQ(t->Position().y, up ? held - 1 : held + 1);
        // Leaving takes roughly the height of the text in ticks, so the small bound also catches a
        // second long hold on the way out.
        EXPECT_GE(RunUntil(
                      *t, [&] { return t->CurrentText().empty(); }, 200),
                  0);
    }
}

// What the strip's own paints have put on screen: each paint's region copied from a full
// drawing of the strip as it is then.
class PaintedScreen : public QObject {
public:
    // The first full grab is made before the event filter is installed, so its paint is not
    // recorded. It goes through the parameter because screen is declared, and so initialised,
    // before m_t.
    explicit PaintedScreen(CQZTicker& t) : screen(t.Grab().Image()), m_t(t) { t.installEventFilter(this); }
    // What the strip would draw whole now; its own paint is not one of the strip's.
    QImage Grab()
    {
        // Grabbing makes the strip paint into the image, and the filter would take that paint for
        // one of the strip's own without this flag.
        m_grabbing = true;
        QImage image = m_t.Grab().Image();
        m_grabbing = false;
        return image;
    }
    // Lets posted repaints run and lays what was painted since the last time on the screen (a
    // step paints at once).
    void Settle()
    {
        Flush();
        if (m_painted.isEmpty())
            return;
        // Only the recorded rectangles are copied from the full drawing. If the strip repaints too
        // little, old pixels stay in screen and the comparison with Grab() fails.
        const QImage now = Grab();
        QPainter p(&screen);
        for (const QRect& r : m_painted)
            p.drawImage(r.topLeft(), now, r);
        ++paints;
        // The bounding box is measured, so two small repaints at opposite ends of the strip also
        // count as a whole one.
        if (m_painted.boundingRect().width() >= screen.width())
            ++whole;
        m_painted = QRegion();
    }
    QImage screen;
    // Counts the calls of Settle() that found something painted, not the single paint events.
    int paints = 0;
    int whole = 0; // paints across the whole strip

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Several paints may arrive before the next Settle(), so their regions are united.
        if (!m_grabbing && watched == &m_t && event->type() == QEvent::Paint)
            m_painted |= static_cast<QPaintEvent*>(event)->region();
        // The event is passed on, as the strip must still paint itself.
        return false;
    }

private:
    CQZTicker& m_t;
    QRegion m_painted;
    bool m_grabbing = false;
};

TEST_F(TickerTest, AStepRepaintsWhereTheTextWasAndIsAndNoMore)
{
    for (int direction : {CQZTicker::kLeft, CQZTicker::kUp, CQZTicker::kDown}) {
        auto t = Make();
        t->SetDirection(direction);
        t->AddItems({"Hi", "Second news text"});
        t->AddAlert("Alert!");
        PaintedScreen painted(*t);
        // Through the alert's flight and bounce and two texts, moving, holding and leaving.
        for (int i = 0; i < 600; ++i) {
            t->Tick();
            // This has to follow every tick: the grab shows the strip as it is now, so a region
            // painted in an earlier step would otherwise be filled with later content.
            painted.Settle();
            if (i % 25 == 0) {
                ASSERT_EQ(painted.screen, painted.Grab()) << direction << " tick " << i;
            }
        }
        EXPECT_EQ(painted.screen, painted.Grab()) << direction;
        // A short text moving along leaves the rest of the strip alone: only a change of text
        // may span it.
        if (direction == CQZTicker::kLeft) {
            // The lower bound shows that the steps really painted, since a strip that never
            // painted would pass the limit on whole repaints too.
            EXPECT_GT(painted.paints, 100);
            EXPECT_LT(painted.whole, 5);
        }
    }
}

TEST_F(TickerTest, AlertWaitsForTheTextThenFliesInBouncesAndRests)
{
    auto t = Make();
    t->AddItem("News");
    for (int i = 0; i < 10; ++i)
        t->Tick();
    // An alert does not interrupt the text on show; it waits in the queue until that text has
    // left.
    t->AddAlert("*** Buddy list alert: bob ***");
    EXPECT_EQ(t->CurrentText(), "News");
    ASSERT_GE(RunUntil(*t, [&] { return t->IsAlert(); }), 0);
    EXPECT_EQ(t->CurrentColor(), kAlert);
    EXPECT_EQ(t->Position().x, kWidth);
    t->Tick();
    // An alert flies in at 14 pixels a tick, where an ordinary text moves by one.
    EXPECT_EQ(t->Position().x, kWidth - 14);
    t->Tick();
    EXPECT_EQ(t->Position().x, kWidth - 28);
    ASSERT_GE(RunUntil(*t, [&] { return t->IsBouncing(); }), 0);
    // Steps of 14 from 200 would go from 18 to 4, past the edge, so the flight has to be stopped
    // at exactly 5.
    EXPECT_EQ(t->Position().x, 5);
    // Springs back from the edge, comes back to it, springs again.
    std::vector<int> xs;
    // The size limit keeps a bounce that never ends from hanging the test; the assertion after the
    // loop tells the two ways out apart.
    while (t->IsBouncing() && xs.size() < 200) {
        t->Tick();
        xs.push_back(t->Position().x);
    }
    ASSERT_FALSE(t->IsBouncing());
    EXPECT_GT(*std::max_element(xs.begin(), xs.end()), 5);
    EXPECT_GT(std::count(xs.begin(), xs.end(), 5), 0);
    EXPECT_EQ(t->Pause(), 55);
    const int rest = t->Position().x;
    for (int i = 0; i < 55; ++i)
        t->Tick();
    EXPECT_EQ(t->Position().x, rest);
    t->Tick();
    // Once it has rested, the alert leaves at the ordinary pace of one pixel a tick.
    EXPECT_EQ(t->Position().x, rest - 1);
}

TEST_F(TickerTest, EachSpeedSetsThePaceOnTheClock)
{
    struct Case {
        int32_t setting;
        uint32_t interval;
    };
    // Only 1 and 3 change the pace here; 0 and the out-of-range 7 both give the 30 ms of setting
    // 2.
    for (const Case c : {Case{0, 30}, Case{1, 60}, Case{2, 30}, Case{3, 10}, Case{7, 30}}) {
        platform::SetManualClock(12'000); // a whole number of every pace's steps
        SetGfxSettingInt("Ticker Speed", c.setting);
        auto t = Make();
        t->AddItem("Paced");
        EXPECT_FALSE(t->IsScrolling());
        // Timers are fired by hand, so no test has to wait for real time. The start timer runs
        // once and is gone afterwards.
        t->OnTimer(CQZTicker::kStartTimer);
        EXPECT_EQ(t->ScrollInterval(), c.interval) << c.setting;
        EXPECT_TRUE(t->IsScrolling());
        EXPECT_FALSE(t->HasTimer(CQZTicker::kStartTimer));
        // In 90 ms the paces of 60, 30 and 10 ms give 1, 3 and 9 steps, so the text stands at 199,
        // 197 and 191.
        platform::AdvanceManualClock(90);
        t->OnTimer(CQZTicker::kScrollTimer);
        EXPECT_EQ(t->Position().x, kWidth - int(90 / c.interval)) << c.setting;
    }
    // A long stall is not made up for.
    auto t = Make();
    t->AddItem("Stalled");
    t->OnTimer(CQZTicker::kStartTimer);
    // The setting is still 7 from the last case, so the pace is 30 ms and 2000 steps are due, but
    // no more than kMaxCatchUp are made at once.
    platform::AdvanceManualClock(60'000);
    t->OnTimer(CQZTicker::kScrollTimer);
    EXPECT_EQ(t->Position().x, kWidth - CQZTicker::kMaxCatchUp);
}

TEST_F(TickerTest, StripsWakeTogetherAndOnlyWhenThereIsSomethingToMove)
{
    platform::SetManualClock(12'000);
    auto a = Make();
    a->OnTimer(CQZTicker::kStartTimer);
    // Nothing to show: no wake-up at all, until a text comes; then it starts from now.
    EXPECT_EQ(a->NextStepMs(), CQZTicker::kNever);
    platform::AdvanceManualClock(10'007);
    a->AddItem("First");
    // Steps fall on whole multiples of the pace, not at a distance from the moment the text came:
    // the clock stands at 22,007, and the next multiple of 30 is 22,020.
    EXPECT_EQ(a->NextStepMs(), 22'020u);
    // A strip started at another moment steps at the same moments.
    platform::AdvanceManualClock(11);
    auto b = Make();
    // This strip starts at 22,018 and still steps at 22,020, so one wake-up can serve both.
    b->OnTimer(CQZTicker::kStartTimer);
    b->AddItem("Second");
    EXPECT_EQ(b->NextStepMs(), a->NextStepMs());

    // A pause is slept through in one wake-up and none of it is lost.
    ASSERT_GT(RunUntil(*a, [&] { return a->Pause() > 0; }), 0);
    const int32_t pause = a->Pause();
    const uint64_t wake = a->NextStepMs();
    const ui::Point held = a->Position();
    // Being woken one millisecond early must not end the pause: the next step still lies ahead.
    platform::SetManualClock(wake - 1);
    a->Step(platform::MonotonicMs());
    EXPECT_GT(a->NextStepMs(), platform::MonotonicMs());
    platform::SetManualClock(wake);
    a->Step(platform::MonotonicMs());
    EXPECT_EQ(a->Pause(), 0) << pause;
    // The step that ends the pause does not move the text; that happens one pace later.
    EXPECT_EQ(a->Position(), held);
    platform::AdvanceManualClock(30);
    a->Step(platform::MonotonicMs());
    EXPECT_EQ(a->Position().x, held.x - 1);

    // Out of sight (hidden, or its window minimised) it stands still and wakes nothing; back
    // in sight it goes on from where it stood.
    for (const bool minimise : {false, true}) {
        if (minimise)
            parent.setWindowState(Qt::WindowMinimized);
        else
            a->Show(false);
        EXPECT_FALSE(a->IsInSight()) << minimise;
        EXPECT_EQ(a->NextStepMs(), CQZTicker::kNever) << minimise;
        const ui::Point at = a->Position();
        // At 30 ms a step, about 166 steps would fall into these 5 seconds. None of them may be
        // made up when the strip is seen again.
        platform::AdvanceManualClock(5'000);
        if (minimise) {
            parent.setWindowState(Qt::WindowNoState);
            parent.show();
        } else {
            a->Show(true);
        }
        ASSERT_TRUE(a->IsInSight()) << minimise;
        a->Step(platform::MonotonicMs());
        EXPECT_EQ(a->Position(), at) << minimise;
        EXPECT_GT(a->NextStepMs(), platform::MonotonicMs()) << minimise;
    }
}

TEST_F(TickerTest, EveryPauseIsSleptThroughInOneWakeUp)
{
    struct Case {
        const char* what;
        int direction;
        std::vector<std::string> items;
        int32_t pause;
    };
    // The spacer's pause is rounded down to whole ticks: 2000 / 30 = 66.
    const Case cases[] = {
        {"text at the edge", CQZTicker::kLeft, {"Held"}, 55},
        {"text at the top", CQZTicker::kUp, {"Held"}, 190},
        {"text at the foot", CQZTicker::kDown, {"Held"}, 190},
        {"spacer", CQZTicker::kLeft, {"A", CQZTicker::kSpacer, "2", "B"}, 2000 / 30},
    };
    for (const Case& c : cases) {
        // The case before has moved the clock on, so each one starts again from the same moment.
        platform::SetManualClock(12'000);
        auto t = Make();
        t->SetDirection(c.direction);
        t->OnTimer(CQZTicker::kStartTimer);
        t->AddItems(c.items);
        // Woken by the clock only when it says a step is due, to the start of the pause (the
        // spacer's comes after its text's own).
        for (int n = 0; n < 5000 && t->Pause() != c.pause; ++n) {
            // The clock jumps straight to the time the strip names, so a strip naming a time at
            // which no step is due would never reach the pause.
            platform::SetManualClock(t->NextStepMs());
            t->Step(platform::MonotonicMs());
        }
        ASSERT_EQ(t->Pause(), c.pause) << c.what;
        const uint64_t began = platform::MonotonicMs();
        const uint64_t pace = t->ScrollInterval();
        // With a pace of 30 ms, the pause of 55 ticks must give a single wake-up 1650 ms later,
        // and that of 190 ticks one 5700 ms later.
        EXPECT_EQ(t->NextStepMs(), began + uint64_t(c.pause) * pace) << c.what;
        const ui::Point held = t->Position();
        const std::string text = t->CurrentText();
        platform::SetManualClock(t->NextStepMs());
        t->Step(platform::MonotonicMs());
        EXPECT_EQ(t->Pause(), 0) << c.what;
        EXPECT_EQ(t->Position(), held) << c.what;
        EXPECT_EQ(t->CurrentText(), text) << c.what;
        // Then a step each pace again.
        EXPECT_EQ(t->NextStepMs(), platform::MonotonicMs() + pace) << c.what;
    }
}

TEST_F(TickerTest, MenuChoicesApplyToEveryStripAndAreKept)
{
    SetGfxSettingInt("Ticker Direction", 1);
    auto lobby = Make();
    lobby->SetLobby(true);
    auto table = Make();
    std::vector<std::pair<std::string, bool>> shown;
    uint32_t choice = CQZTicker::kCmdScrollUp;
    // The hook stands in for the user: it notes the items with their check marks and returns the
    // command to carry out. It holds choice by reference, so a later click can pick something
    // else.
    ui::Menu::SetTrackHook([&](const ui::Menu& menu, ui::Point) {
        shown.clear();
        for (int i = 0; i < menu.ItemCount(); ++i)
            shown.emplace_back(menu.ItemText(i), menu.IsCommandChecked(menu.ItemId(i)));
        return choice;
    });
    QTest::mouseClick(table.get(), Qt::RightButton, {}, QPoint(10, 10));
    // The marks are noted before the choice takes effect, so the old direction is still the
    // checked one.
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, bool>>{{"Attach To Desktop", false},
                                                                {"Scroll Left", true},
                                                                {"Scroll Up", false},
                                                                {"Scroll Down", false},
                                                                {"Ticker Speed", false}}));
    // The click went to the table's strip, yet the lobby's must follow.
    EXPECT_EQ(lobby->Direction(), CQZTicker::kUp);
    EXPECT_EQ(table->Direction(), CQZTicker::kUp);
    EXPECT_EQ(GfxSettingInt("Ticker Direction"), 3);
    // A new strip starts in the kept direction.
    EXPECT_EQ(Make()->Direction(), CQZTicker::kUp);

    choice = CQZTicker::kCmdSpeedMax;
    QTest::mouseClick(lobby.get(), Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(lobby->ScrollInterval(), 10u);
    EXPECT_EQ(table->ScrollInterval(), 10u);
    EXPECT_EQ(GfxSettingInt("Ticker Speed"), 3);

    // No mask, no menu.
    auto bare = Make(0);
    // Without this the items noted at the click before would still be there, and the check for no
    // menu would fail.
    shown.clear();
    QTest::mouseClick(bare.get(), Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_TRUE(shown.empty());
}

TEST_F(TickerTest, HoveringShowsTheOptionsTipAfterASecond)
{
    auto t = Make();
    QTest::mouseMove(t.get(), QPoint(30, 10));
    EXPECT_TRUE(t->HasTimer(CQZTicker::kTipTimer));
    t->OnTimer(CQZTicker::kTipTimer);
    EXPECT_FALSE(t->HasTimer(CQZTicker::kTipTimer));
    EXPECT_TRUE(t->Tooltip().IsTipShown());
    EXPECT_EQ(t->Tooltip().Text(), "Right click for ticker options");
    // The tip goes when the pointer leaves, which is simulated by sending the event directly.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(t.get(), &leave);
    EXPECT_FALSE(t->Tooltip().IsTipShown());
}

TEST_F(TickerTest, RotationAlternatesForEver)
{
    auto t = Make();
    t->SetRotation({"A", "B"});
    std::vector<std::string> seen{t->CurrentText()};
    for (int n = 0; n < 6; ++n) {
        // A copy is needed, since push_back may move the elements while the old text is still in
        // use. An empty strip between two texts would show up as an entry of its own.
        const std::string now = seen.back();
        ASSERT_GE(RunUntil(*t, [&] { return t->CurrentText() != now; }), 0);
        seen.push_back(t->CurrentText());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "A", "B", "A", "B", "A"}));
}

TEST_F(TickerTest, AlertQueueIsBounded)
{
    auto t = Make();
    t->AddItem("Busy");
    for (int i = 0; i < 10000; ++i)
        t->AddAlert("alert " + std::to_string(i));
    EXPECT_EQ(t->QueuedAlerts(), CQZTicker::kMaxAlerts);
    ASSERT_GE(RunUntil(*t, [&] { return t->IsAlert(); }), 0);
    // A full queue drops its oldest alerts, so the first one shown is the oldest of the last
    // kMaxAlerts added.
    EXPECT_EQ(t->CurrentText(), "alert " + std::to_string(10000 - CQZTicker::kMaxAlerts));
}

TEST_F(TickerTest, BackdropComesFromTheGivenPictureAtTheGivenPointAndOutlivesAMove)
{
    TestImages images;
    SetGfxMainImages(&images.set);
    auto t = std::make_unique<CQZTicker>(&parent);
    t->Reposition(ui::Rect{0, 0, 4, 4});
    t->Create(&parent, 0, kNormal, kAlert);
    t->RenderStrip(kSpotFrame, ui::Point{3, 3}); // the frame's green centre only
    EXPECT_EQ(t->Grab().Pixel(0, 0), kGreen);
    EXPECT_EQ(t->Grab().Pixel(3, 3), kGreen);
    // The strip moves without a new RenderStrip(), and the backdrop has to move along with it.
    t->Reposition(ui::Rect{5, 5, 9, 9});
    EXPECT_EQ(t->Grab().Pixel(1, 1), kGreen);
    t->RenderStrip(kBlueFrame, ui::Point{0, 0});
    EXPECT_EQ(t->Grab().Pixel(2, 2), kBlue);
    SetGfxMainImages(nullptr);
}

TEST_F(TickerTest, FloatingStripIgnoresHidingAndDocksBack)
{
    auto t = Make();
    t->OnCommand(CQZTicker::kCmdToggleAttach);
    EXPECT_EQ(t->AttachState(), CQZTicker::kFloating);
    EXPECT_EQ(t->parentWidget(), nullptr);
    EXPECT_EQ(t->height(), kHeight);
    // Hiding has no effect on a floating strip, but being set to not running is remembered and
    // decides whether it shows once it is docked.
    t->ShowTicker(false);
    EXPECT_TRUE(t->isVisible());
    EXPECT_TRUE(t->SetRunning(false));
    t->OnCommand(CQZTicker::kCmdToggleAttach);
    EXPECT_EQ(t->AttachState(), CQZTicker::kDocked);
    EXPECT_EQ(t->parentWidget(), &parent);
    // Docking restores the rectangle the strip had before it was detached.
    EXPECT_EQ(t->geometry(), QRect(0, 0, kWidth, kHeight));
    EXPECT_FALSE(t->isVisible()); // docked back while not running
}

TEST_F(TickerTest, ControllerHandsNewsAndAlertsToEveryStrip)
{
    auto a = Make(), b = Make();
    CTickerController& controller = CTickerController::Instance();
    CDict news;
    news.Set(TString("M0"), TString("Freeroll at 8"));
    news.Set(TString("M1"), TString("New tables"));
    // Items are read from M0 upwards until a number is missing; there is no M2, so M3 is not
    // reached.
    news.Set(TString("M3"), TString("never read"));
    EXPECT_FALSE(controller.OnNews(news)); // not started

    SetGfxSettingInt("TickerOptions", 0);
    controller.StartTickerController();
    EXPECT_TRUE(controller.OnNews(news));
    const std::vector<std::string> expected{"Freeroll at 8", "New tables"};
    EXPECT_EQ(controller.News(), expected);
    // Neither strip was handed to the controller, and both were made before it started, yet both
    // get the news.
    for (CQZTicker* t : {a.get(), b.get()})
        EXPECT_EQ(t->CurrentText(), "Freeroll at 8");

    CDict alert;
    alert.Set(TString("M"), TString("Big hand at table 3"));
    EXPECT_TRUE(controller.OnAlert(alert));
    EXPECT_EQ(a->QueuedAlerts(), 1u);
    controller.AddBuddyAlert("bob"); // buddy alerts are off
    EXPECT_EQ(b->QueuedAlerts(), 1u);

    SetGfxSettingInt("TickerOptions", 2);
    // The controller is started again after the option changes, and only then do buddy alerts
    // reach the queues.
    controller.StartTickerController();
    controller.AddBuddyAlert("bob");
    EXPECT_EQ(b->QueuedAlerts(), 2u);
    ASSERT_GE(RunUntil(*b, [&] { return b->CurrentText() == "*** Buddy list alert: bob ***"; }), 0);
    // The controller is a single shared instance that outlives this test, so it must not be left
    // running.
    controller.StopTickerController();
}

} // namespace
