// The lobby's background and clock panel: the panel's texts as a table, and what the paint
// puts where, drawn from the generated skin.
#include <gtest/gtest.h>

#include <cstdlib>

#include "gfx/skin_colors.h"
#include "lobby/background/lobby_background.h"
#include "lobby/background/stt_satellite_overlay.h"
#include "lobby/background/server_clock.h"
#include "platform/sys/folders.h"
#include "protocol/message.h"

namespace {

TEST(ClockTexts, BeforeAnyTimeLocalGmtAndPlayers)
{
    // The local rows of the table need a fixed zone, and tzset makes the C library take up the
    // changed TZ. New York is five hours behind GMT on Mar 22 2004, before summer time starts, so
    // 00:00:01 GMT reads 19:00:01 the day before.
    setenv("TZ", "America/New_York", 1);
    tzset();
    struct Case {
        int64_t time;
        int players;
        bool local;
        const char* caption;
        const char* clock;
        const char* line;
    };
    // Time 1079913600 still counts as no time, and one second later the clock shows. A count of -1
    // reads as not yet known, while 0 is a real count with its own line.
    const Case cases[] = {
        {0, -1, false, "Retrieving...", "", "Retrieving..."},
        {1079913600, 12, false, "Retrieving...", "", "12  Players Online"},
        {1079913601, 0, false, "Server Clock (GMT)", "Mar 22 00:00:01", "0  Players Online"},
        {1079913601, 0, true, "Server Clock (Local)", "Mar 21 19:00:01", "0  Players Online"},
        {1765544709, 1234, false, "Server Clock (GMT)", "Dec 12 13:05:09", "1234  Players Online"},
    };
    for (const Case& c : cases) {
        const lobby::ClockTexts t = lobby::MakeClockTexts(c.time, c.players, c.local);
        EXPECT_EQ(t.caption, c.caption) << c.time;
        EXPECT_EQ(t.time, c.clock) << c.time;
        EXPECT_EQ(t.players, c.line) << c.time;
    }
    // The year counts from 1900 and the month from zero, as in struct tm: 125 is 2025 and 11 is
    // December.
    const lobby::ClockTexts t = lobby::MakeClockTexts(1765544709, 1, false);
    EXPECT_EQ(t.yearsSince1900, 125);
    EXPECT_EQ(t.month, 11);
    // TZ belongs to the whole process, so without this later tests would still run on New York
    // time.
    unsetenv("TZ");
    tzset();
}

class BackgroundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before Load, which gets a skin name but no folder. A failed load is fatal here, so
        // the test body does not run on missing pictures.
        platform::SetProgramFolder(FP_SKIN_DIR);
        std::string error;
        ASSERT_EQ(images.Load(error, "Generic", g_gfxSheetTable, kGfxSheetCount), 0) << error;
    }
    void TearDown() override { platform::SetProgramFolder(""); }
    GfxImageSet images;
};

TEST_F(BackgroundTest, PaintDrawsHeaderClockPictureAndVisibleOverlays)
{
    LobbyBackgroundSet set(&images);
    CSTTSatelliteOverlay overlay(&images, nullptr, 0xFFFFFF);
    overlay.SetText("Win a seat in the Sunday final");
    EXPECT_TRUE(set.AddEntry(MakeImageId(kSheetBackgrounds, 0)));
    EXPECT_TRUE(set.AddEntry(MakeImageId(kSheetBackgrounds, 3), 0, {&overlay, nullptr, nullptr}));
    // Two entries are in already, so this fills the set to kMaxEntries and the next add is the
    // first one refused.
    for (int i = 2; i < LobbyBackgroundSet::kMaxEntries; ++i)
        EXPECT_TRUE(set.AddEntry(MakeImageId(kSheetBackgrounds, 0)));
    EXPECT_FALSE(set.AddEntry(MakeImageId(kSheetBackgrounds, 0)));
    EXPECT_FALSE(set.SetCurrent(11));
    ASSERT_TRUE(set.SetCurrent(1));
    // The picture starts right under the 121 pixel header and ends at 554, the height of the
    // window.
    EXPECT_EQ(set.PictureRect(), (ui::Rect{0, 121, 791, 121 + 433}));

    const ui::Rect all{0, 0, 791, 554};
    ui::Bitmap window(791, 554, 0xFF00FF);
    {
        ui::Dc dc(window);
        set.Paint(dc, all, 1765544709, 42);
    }
    // Nothing of the window is left unpainted.
    for (int y = 0; y < 554; y += 37)
        for (int x = 0; x < 791; x += 41)
            ASSERT_NE(window.Pixel(x, y), 0xFF00FFu) << x << "," << y;

    // The clock panel sits at (610, 12): its picture's corner there, the header's beside it.
    ui::Bitmap panelPicture(166, 64, 0);
    ui::Bitmap header(791, 121, 0);
    {
        ui::Dc p(panelPicture);
        // Reference copies drawn at 0,0 let the expected colours come from the skin itself. Window
        // pixel (775, 75) is then panel pixel (165, 63), its last one.
        images.DrawFrameAt(p, LobbyBackgroundSet::kClockPicture, 0, 0);
        ui::Dc h(header);
        images.DrawFrameAt(h, LobbyBackgroundSet::kHeaderPicture, 0, 0);
    }
    EXPECT_EQ(window.Pixel(610, 12), panelPicture.Pixel(0, 0));
    EXPECT_EQ(window.Pixel(610 + 165, 12 + 63), panelPicture.Pixel(165, 63));
    EXPECT_EQ(window.Pixel(609, 12), header.Pixel(609, 12));
    // Its three lines are written in the skin's clock colour.
    int texted = 0;
    for (int y = 12; y < 12 + 64; ++y)
        for (int x = 610; x < 610 + 166; ++x)
            texted += window.Pixel(x, y) == SkinColors::Get(kSkinLbyServerClock);
    EXPECT_GT(texted, 100);

    // The overlay's picture where it belongs, only while it is enabled.
    ui::Bitmap box(195, 145, 0);
    {
        ui::Dc b(box);
        images.DrawFrameAt(b, CSTTSatelliteOverlay::kPicture, 0, 0);
    }
    EXPECT_EQ(overlay.Rect(), (ui::Rect{573, 354, 573 + 195, 354 + 145}));
    EXPECT_EQ(window.Pixel(574, 355), box.Pixel(1, 1));
    overlay.SetEnabled(false);
    // A fresh bitmap, so the overlay left from the first paint cannot be mistaken for a new one.
    ui::Bitmap again(791, 554, 0xFF00FF);
    {
        ui::Dc dc(again);
        set.Paint(dc, all, 1765544709, 42);
    }
    EXPECT_NE(again.Pixel(574, 355), box.Pixel(1, 1));
}

TEST_F(BackgroundTest, ClockPanelWithoutTargetOnlyTells)
{
    LobbyBackgroundSet set(&images);
    const lobby::ClockTexts t = set.PaintClockPanel(nullptr, 0, -1);
    EXPECT_EQ(t.caption, "Retrieving...");
    EXPECT_FALSE(t.hasTime);
}

} // namespace

namespace {

TEST(ServerClock, RunsOnBetweenMessagesAndReadsAMissingCountAsNone)
{
    lobby::ServerClock clock;
    EXPECT_EQ(clock.ServerTime(5000), 0);
    EXPECT_EQ(clock.PlayersOnline(), -1);
    CQZMessage m(144);
    m.Set(TString("L"), TString("57"));
    m.Set(TString("T"), TString("1765544709"));
    clock.OnPlayersOnline(m, 10000);
    EXPECT_EQ(clock.PlayersOnline(), 57);
    // The argument is a local millisecond count. The message at 10000 fixes the start, so 999 ms
    // later is still the same second and 2000 ms later is two on.
    EXPECT_EQ(clock.ServerTime(10999), 1765544709);
    EXPECT_EQ(clock.ServerTime(12000), 1765544711);
    // No count: 0 players, never "unknown" again; a bad time keeps the running one.
    CQZMessage bare(144);
    bare.Set(TString("T"), TString("junk"));
    clock.OnPlayersOnline(bare, 13000);
    EXPECT_EQ(clock.PlayersOnline(), 0);
    // Still counted from the first message: 3000 ms after 10000 gives 1765544709 + 3.
    EXPECT_EQ(clock.ServerTime(13000), 1765544712);
}

TEST(ServerClock, NextSecondIsWhenTheShownTimeMovesOn)
{
    lobby::ServerClock clock;
    EXPECT_EQ(clock.NextSecondMs(5000), 6000u) << "no time yet: a second from now";
    CQZMessage m(144);
    m.Set(TString("T"), TString("1765544709"));
    clock.OnPlayersOnline(m, 10250);
    // Seconds turn 250 ms past each thousand, as the message came at 10250: from 10300 the next is
    // 11250, from 11250 itself 12250, and from 20000 it is 20250.
    for (const uint64_t now : {10250u, 10300u, 11249u, 11250u, 20000u}) {
        const uint64_t next = clock.NextSecondMs(now);
        EXPECT_GT(next, now);
        EXPECT_EQ(clock.ServerTime(next - 1), clock.ServerTime(now)) << now;
        EXPECT_EQ(clock.ServerTime(next), clock.ServerTime(now) + 1) << now;
    }
}

} // namespace
