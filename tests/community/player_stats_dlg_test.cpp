// The statistics window on the generated skin.
#include "community/stats/player_stats_dlg.h"

#include <gtest/gtest.h>

#include "community/core/stats_file.h"
#include "community_fixture.h"
#include "gfx/sheet_table.h"
#include "gfx/skin_colors.h"
#include "platform/sys/folders.h"
#include "platform/ui/combo_box.h"
#include "shell/skin_look.h"

namespace {

using communitytest::CommunityTest;
using communitytest::CountNear;
using communitytest::ExpectPicture;
using communitytest::ExpectSkinButton;
using communitytest::Shot;

// A fixed time for the statistics file, so the "since" text can be compared exactly. Minutes and
// seconds stay zero from the initializer.
platform::SystemTime Noon()
{
    platform::SystemTime t{};
    t.year = 2026;
    t.month = 1;
    t.day = 5;
    t.hour = 12;
    return t;
}

// Puts the window on a statistics file with a fixed clock. Tests count events under a game code
// and then read what the window shows for it.
class StatsWindowTest : public CommunityTest {
protected:
    StatsWindowTest() : file([] { return Noon(); })
    {
        // Made before anything is saved, since a later test writes the file into this folder.
        EXPECT_TRUE(platform::MakeFolders(m_dir / "data/ferrowpoker/system/PlayerStats"));
        file.Load("demo", StatsPath("demo"));
    }
    void Count(const std::string& code, std::initializer_list<GameStat> stats)
    {
        for (GameStat stat : stats)
            file.Count(stat, code);
    }
    // Reads the selected entry's text, as the player would see it, and not its index.
    std::string Shown(StatsList list) { return dialog.List(list).ItemText(dialog.List(list).CurSel()); }

    // Declared before the dialog, which is built on it and so must be destroyed first.
    CGameStatsFile file;
    CPlayerStatsDlg dialog{file, false, false};
};

TEST_F(StatsWindowTest, ATablesGameShowsItsFiguresOnTheSkin)
{
    // Three hands with one win give 33 %. The code is taken apart for the lists: R is Real Money,
    // H Holdem, N No Limit and 9 the seats.
    Count("RHN9N", {GameStat::Hand, GameStat::Hand, GameStat::Hand, GameStat::Fold, GameStat::Check, GameStat::Call,
                    GameStat::Win, GameStat::FlopSeen});
    dialog.ShowForGame("RHN9N", true);
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_EQ(dialog.Title(), "Player Statistics For demo");
    EXPECT_EQ(Shown(kMoneyList), "Real Money");
    EXPECT_EQ(Shown(kGameList), "Holdem");
    EXPECT_EQ(Shown(kStructureList), "No Limit");
    EXPECT_EQ(Shown(kSeatsList), "9 Seat");
    EXPECT_EQ(dialog.ValueText(CPlayerStatsDlg::kHands), "Stats for 3 hands.");
    EXPECT_EQ(dialog.ValueText(CPlayerStatsDlg::kSince), "Jan 5, 2026  12:00:00");
    EXPECT_EQ(dialog.ValueText(CPlayerStatsDlg::kGamesWon), "33 %");
    // These two figures are 32 and 34, not 33 twice, so they pin down the window's own rounding.
    EXPECT_EQ(dialog.ValueText(CPlayerStatsDlg::kFirstAction), "32 %");
    EXPECT_EQ(dialog.ValueText(CPlayerStatsDlg::kFirstAction + 1), "34 %");
    EXPECT_EQ(dialog.ValueText(CPlayerStatsDlg::kFirstAction + 5), "0 %");

    const QImage shot = Shot(dialog);
    shot.save(FP_SHOT_DIR "/stats.png");
    ExpectPicture(shot, SkinFrame(kSheetStatistics, 0), {QPoint(3, 3), QPoint(355, 332), QPoint(175, 140)});
    ExpectSkinButton(shot, {239, 300}, 0x7B);
    EXPECT_GT(CountNear(shot, QRect(16, 10, 100, 20), SkinColors::Get(kSkinPsHeader)), 20);
    // The figures in the skin's value colour, right-aligned in their column.
    EXPECT_GT(CountNear(shot, QRect(310, 96, 33, 16), SkinColors::Get(kSkinPsDynamic)), 10);
    EXPECT_GT(CountNear(shot, QRect(130, 192, 43, 96), SkinColors::Get(kSkinPsDynamic)), 40);
}

TEST_F(StatsWindowTest, AGameTheListsDoNotHoldKeepsTheirChoiceButShowsItsOwnFigures)
{
    Count("PBL6N", {GameStat::Hand});
    // Sets the lists to Omaha first. The second game then changes money, structure and seats, but
    // finds no Badugi entry, so Omaha stays selected.
    dialog.ShowForGame("ROP2N", true);
    dialog.ShowForGame("PBL6N", true);
    EXPECT_EQ(Shown(kMoneyList), "Play Money");
    EXPECT_EQ(Shown(kGameList), "Omaha") << "Badugi is not offered";
    EXPECT_EQ(Shown(kStructureList), "Limit");
    EXPECT_EQ(Shown(kSeatsList), "6 Seat");
    // One hand was counted for PBL6N and none for what the lists spell out, so the figures follow
    // the game's code and not the selection.
    EXPECT_EQ(dialog.ValueText(CPlayerStatsDlg::kHands), "Stats for 1 hand.");
}

// The window is made before the deployment's switches are read: the games they offer come into
// its lists once they are, and a table's game then shows in them.
TEST_F(StatsWindowTest, GamesOfferedLaterComeIntoTheLists)
{
    ASSERT_EQ(dialog.List(kGameList).Count(), 3);
    // Both kinds of extra games are switched on in a window that already exists, and its lists
    // must grow in place.
    dialog.OfferGames(true, true);
    EXPECT_EQ(dialog.List(kGameList).Count(), 6);
    EXPECT_EQ(dialog.List(kStructureList).Count(), 4);
    EXPECT_EQ(dialog.List(kSeatsList).Count(), 4);
    dialog.ShowForGame("PBH8N", true);
    EXPECT_EQ(Shown(kGameList), "Badugi");
    EXPECT_EQ(Shown(kStructureList), "1/2 Pot Limit");
    EXPECT_EQ(Shown(kSeatsList), "8 Seat");
}

TEST_F(StatsWindowTest, AChosenEntryIsKeptInTheFileAndComesBackAfterTheNextLogIn)
{
    dialog.ShowForPlayer(true);
    dialog.List(kSeatsList).SetCurSel(2);
    // Setting the selection in code stands in for the click but does not tell the dialog, so the
    // test sends the notification itself.
    dialog.Notify(CPlayerStatsDlg::kSeats, ui::kNotifySelChange);
    // Option 3 holds the seats list's choice as an index. Entry 2 is "9 Seat", which the second
    // window below must show again.
    EXPECT_EQ(file.GetOption(3), 2);
    EXPECT_EQ(dialog.ValueText(CPlayerStatsDlg::kHands), "Stats for 0 hands.");
    ASSERT_TRUE(file.Save());

    // A second file object reads from disk, so the choice can only come back through what was
    // saved.
    CGameStatsFile again;
    again.Load("demo", StatsPath("demo"));
    CPlayerStatsDlg restored(again, false, false);
    restored.RestoreSelections();
    EXPECT_EQ(restored.List(kSeatsList).ItemText(restored.List(kSeatsList).CurSel()), "9 Seat");
    // Restoring the choices after a log-in must not bring the window up.
    EXPECT_FALSE(restored.IsShown());
}

TEST_F(StatsWindowTest, ResetAsksAndOnlyYesZeroesTheGame)
{
    // This code matches the entries the lists start with, so ShowForPlayer shows the game just
    // counted.
    Count("RHL2N", {GameStat::Hand});
    dialog.ShowForPlayer(true); // Real Money, Holdem, Limit, 2 Seat
    Answer({ui::Answer::No});
    dialog.Command(CPlayerStatsDlg::kReset);
    // After No, the hand must still be there.
    EXPECT_EQ(dialog.ValueText(CPlayerStatsDlg::kHands), "Stats for 1 hand.");
    Answer({ui::Answer::Yes});
    dialog.Command(CPlayerStatsDlg::kReset);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Reset Stats...", "Reset Stats..."}));
    EXPECT_EQ(dialog.ValueText(CPlayerStatsDlg::kHands), "Stats for 0 hands.");
    // A reset zeroes the figures but keeps the record under its code.
    EXPECT_EQ(file.GetRecord("RHL2N").Code(), "RHL2N");

    dialog.Command(CPlayerStatsDlg::kClose);
    EXPECT_FALSE(dialog.IsShown());
}

} // namespace
