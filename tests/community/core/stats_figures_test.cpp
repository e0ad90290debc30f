/*
 * Tests the percentages worked out from one record's counters, and the lists whose selected
 * entries spell the five-character code of a record. ComputeStatsFigures is a plain calculation,
 * checked by table. StatsChoices keeps a position in each list, turns codes into positions and
 * back, and passes the positions through the options of CGameStatsFile with Store and Restore.
 * That round trip needs a real file, so its test works in a temporary folder.
 */
#include "community/core/stats_figures.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "community/core/stats_choices.h"
#include "community/core/stats_file.h"
#include "note_fixture.h"
#include "temp_folder.h"

namespace {

CGameStatsRecord Record(std::initializer_list<std::pair<StatsCounter, uint32_t>> counts)
{
    CGameStatsRecord r;
    for (const auto& [c, n] : counts)
        r.counters[c] = n;
    return r;
}

using Actions = std::array<int, 6>;
using Folds = std::array<int, 5>;

TEST(StatsFigures, SharesAreRoundedUpAndEvenedOutToAHundred)
{
    struct Case {
        const char* what;
        CGameStatsRecord record;
        // Folds, checks and calls are slots 0 to 2. One of three rounds up to 34, three such
        // shares make 102, and the first gives up the extra 2, hence 32, 34, 34.
        Actions actions;
        // Shares of the hands played, pre-flop folds first and no-folds last. One fold in three
        // hands gives 34, and the last slot shows 66, which fills the hundred. When counts exceed
        // the hands, the first slot ends at 0 and not below.
        Folds folds;
    } cases[] = {
        {"1/1/1 of 3 actions",
         Record({{kHandsPlayed, 1}, {kActions, 3}, {kFolds, 1}, {kChecks, 1}, {kCalls, 1}, {kFoldsPreFlop, 1}}),
         {32, 34, 34, 0, 0, 0},
         {100, 0, 0, 0, 0}},
        {"nothing", Record({}), {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {"one pre-flop fold",
         Record({{kHandsPlayed, 1}, {kActions, 1}, {kFolds, 1}, {kFoldsPreFlop, 1}}),
         {100, 0, 0, 0, 0, 0},
         {100, 0, 0, 0, 0}},
        {"folds on three streets in three hands",
         Record({{kHandsPlayed, 3}, {kActions, 3}, {kFolds, 3}, {kFoldsPreFlop, 1}, {kFoldsFlop, 1}, {kFoldsTurn, 1}}),
         {100, 0, 0, 0, 0, 0},
         {32, 34, 34, 0, 0}},
        {"the hand in play is not yet a no-fold",
         Record({{kHandsPlayed, 3}, {kFoldsPreFlop, 1}, {kNoFold, 1}}),
         {0, 0, 0, 0, 0, 0},
         {34, 0, 0, 0, 66}},
        {"7 of 100 is 7, not 8",
         Record({{kHandsPlayed, 100}, {kActions, 100}, {kChecks, 7}}),
         {0, 7, 0, 0, 0, 0},
         {0, 0, 0, 0, 0}},
        {"counts past the hands",
         Record({{kHandsPlayed, 1}, {kFoldsPreFlop, 2}, {kFoldsFlop, 2}}),
         {0, 0, 0, 0, 0, 0},
         {0, 200, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The case of 7 in 100 guards the rounding: 0.07 * 100 in doubles lands just above 7, and
        // rounding that up would give 8.
        const StatsFigures f = ComputeStatsFigures(c.record);
        EXPECT_EQ(f.actions, c.actions) << c.what;
        EXPECT_EQ(f.folds, c.folds) << c.what;
    }
}

TEST(StatsFigures, SummaryAndTexts)
{
    // Pots won and flops seen are shares of the hands, 2 of 3 being 66.7 and shown as 67. Wins
    // after the flop are a share of the flops seen, 1 of 2. With no showdowns the divisor is zero
    // and the text is still "0 %".
    const StatsFigures f = ComputeStatsFigures(Record(
        {{kHandsPlayed, 3}, {kPotsWon, 2}, {kShowdowns, 0}, {kShowdownWins, 0}, {kFlopsSeen, 2}, {kWinsAfterFlop, 1}}));
    EXPECT_EQ(PercentText(f.gamesWon), "67 %");
    EXPECT_EQ(PercentText(f.showdownsWon), "0 %");
    EXPECT_EQ(PercentText(f.flopsSeen), "67 %");
    EXPECT_EQ(PercentText(f.winsIfFlopSeen), "50 %");
    EXPECT_EQ(HandsText(0), "Stats for 0 hands.");
    EXPECT_EQ(HandsText(1), "Stats for 1 hand.");
    // This count does not fit a signed 32-bit int, so it has to stay unsigned all the way into the
    // text.
    EXPECT_EQ(HandsText(3000000000u), "Stats for 3000000000 hands.");
}

TEST(StatsChoices, TheListsFollowTheSwitches)
{
    const auto texts = [](const StatsChoices& c, StatsList list) {
        std::string out;
        for (const StatsChoice& e : c.Entries(list))
            out += std::string(e.text) + ";";
        return out;
    };
    const StatsChoices off(false, false);
    EXPECT_EQ(texts(off, kGameList), "Holdem;Omaha;Omaha H/L;");
    EXPECT_EQ(texts(off, kStructureList), "Limit;Pot Limit;No Limit;");
    EXPECT_EQ(texts(off, kSeatsList), "2 Seat;6 Seat;9 Seat;");
    // Before any selection each list stands on its first entry: H for Holdem, L for Limit, 2 for
    // two seats.
    EXPECT_EQ(off.SelectedCode(), "RHL2N");
    const StatsChoices on(true, true);
    EXPECT_EQ(texts(on, kGameList), "Holdem;Omaha;Omaha H/L;Badugi;7 Card;7 Card H/L;");
    EXPECT_EQ(texts(on, kStructureList), "Limit;1/2 Pot Limit;Pot Limit;No Limit;");
    EXPECT_EQ(texts(on, kSeatsList), "2 Seat;6 Seat;8 Seat;9 Seat;");
}

TEST(StatsChoices, ATableCodeSelectsWhatMatchesAndLeavesTheRest)
{
    StatsChoices choices(false, false);
    // Each character is matched on its own, so O, P and the final S take effect although the seat
    // character fits nothing.
    choices.SelectGameCode("MOPNS");
    EXPECT_EQ(choices.SelectedCode(), "MOP2S") << "no 'N' seat entry: the seats list stays";
    choices.SelectGameCode("RHN9N");
    EXPECT_EQ(choices.SelectedCode(), "RHN9N");
    choices.SelectGameCode("PBL6N");
    EXPECT_EQ(choices.SelectedCode(), "PHL6N") << "Badugi is not offered: the game list stays";
    // Too short for a code, so the selection stays as it was.
    choices.SelectGameCode("PB");
    EXPECT_EQ(choices.SelectedCode(), "PHL6N");
}

TEST(StatsChoices, ThePositionsSurviveASaveAndALoad)
{
    TempFolder dir;
    CGameStatsFile stats(FixedClock(), [](const std::string&) {});
    ASSERT_TRUE(stats.Load("demo", dir / "demo.sts"));
    StatsChoices choices(false, false);
    choices.SelectGameCode("SLN6S");
    choices.Store(stats);
    // Save returns false when there is no record. Copying a code not yet held adds one, so the
    // stored positions have a file to go into.
    stats.CopyRecord(choices.SelectedCode());
    ASSERT_TRUE(stats.Save());

    CGameStatsFile again(FixedClock(), [](const std::string&) {});
    ASSERT_TRUE(again.Load("demo", dir / "demo.sts"));
    StatsChoices restored(false, false);
    restored.Restore(again);
    EXPECT_EQ(restored.SelectedCode(), "SLN6S");
    EXPECT_EQ(again.Records().count("SLN6S"), 1u) << "the code looked at was stored";

    // Positions from a build with both switches on that this one's lists do not have.
    again.SetOption(kGameList, 5);
    restored.Restore(again);
    // Position 5 exists in the six-entry game list, but this one has three entries, so Restore
    // falls back to the first.
    EXPECT_EQ(restored.Position(kGameList), 0u);
}

} // namespace
