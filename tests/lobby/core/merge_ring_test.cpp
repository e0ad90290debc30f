#include "lobby/core/merge_ring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/lobby/core/list_messages.h"

namespace {

using namespace lobbytest;

// The stored table ids of one money kind, in id order.
std::vector<std::string> Ids(const RingGameRows& game, bool playMoney)
{
    std::vector<std::string> ids;
    for (const auto& [id, row] : game.rows)
        if ((row.playMoney != 0) == playMoney)
            ids.push_back(ToStd(id));
    return ids;
}

// Two real-money rows and a play-money row of Omaha.
std::unique_ptr<CQZMessage> FullList()
{
    auto m = ListMessage(208, {{"R", "3"}});
    RingRow(*m, 0, "20", "OPL", "$1/$2");
    RingRow(*m, 1, "10", "ONL", "$0.50/$1", 1, 6);
    RingRow(*m, 2, "30", "OPL", "100/200");
    return m;
}

TEST(MergeRingList, FullListFillsRowsCodesGroupsAndTree)
{
    RingGameRows game;
    const MergeResult r = MergeRingList(*FullList(), game, 1, 15);
    EXPECT_TRUE(r.full);
    EXPECT_TRUE(r.hasRows);
    EXPECT_TRUE(r.alsoPlayMoney);
    EXPECT_TRUE(r.emptyCache);
    EXPECT_EQ(r.list, 1);
    EXPECT_EQ(r.view, 15);
    EXPECT_EQ(r.realRowCount, 2);
    EXPECT_EQ(r.playRowCount, 1);
    EXPECT_EQ(Ids(game, false), (std::vector<std::string>{"10", "20"}));
    EXPECT_EQ(Ids(game, true), (std::vector<std::string>{"30"}));
    EXPECT_EQ(game.rows.size(), 3u);
    EXPECT_EQ(game.realCodes, (TextSet{TString("ONL"), TString("OPL")}));
    EXPECT_EQ(game.playCodes, (TextSet{TString("OPL")}));
    EXPECT_EQ(game.groups[TString("R_OPL")], (TextSet{TString("$1/$2")}));
    EXPECT_EQ(game.groups[TString("P_OPL")], (TextSet{TString("100/200")}));
    ASSERT_EQ(r.treeValues.size(), 3u);
    EXPECT_EQ(r.treeValues[1], (TreeValue{0, 1, TString("ONL"), TString("$0.50/$1")}));
    EXPECT_EQ(r.treeValues[2], (TreeValue{3, 1, TString("OPL"), TString("100/200")}));
}

TEST(MergeRingList, UpdatesAndEmptyLists)
{
    struct Case {
        const char* name;
        Keys keys;
        bool hasRows;
        int real; // real-money rows read
        size_t stored; // rows in the map afterwards
    };
    const Case cases[] = {
        // An update keeps only its rows in the lists; the others stay stored.
        {"update", {{"U", "1"}, {"R", "2"}, {"0_1", "30"}, {"0_5", "5"}, {"1_1", "10"}, {"1_5", "0"}}, true, 1, 3},
        {"update without rows", {{"U", "1"}, {"R", "0"}}, false, 0, 3},
        {"update without count", {{"U", "1"}}, false, 0, 3},
        {"negative update", {{"U", "1"}, {"R", "-2"}, {"0_1", "30"}}, false, 0, 3},
        // A full list without rows empties the game, and the lists with it.
        {"full without rows", {{"R", "0"}}, true, 0, 0},
        {"full without count", {{"U", ""}}, true, 0, 0},
        {"row without id skipped", {{"U", "1"}, {"R", "3"}, {"0_5", "1"}, {"1_1", "20"}, {"2_1", "99"}}, true, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RingGameRows game;
        MergeRingList(*FullList(), game, 1, 1);
        const MergeResult r = MergeRingList(*ListMessage(208, c.keys), game, 1, 1);
        EXPECT_EQ(r.hasRows, c.hasRows);
        EXPECT_TRUE(r.emptyCache);
        EXPECT_EQ(r.realRowCount, c.real);
        EXPECT_EQ(game.rows.size(), c.stored);
        if (c.stored == 0) {
            EXPECT_TRUE(game.realCodes.empty());
            EXPECT_TRUE(game.playCodes.empty());
            EXPECT_TRUE(game.groups.empty());
        }
    }
}

// An update names every row that stays listed: the result lists exactly those rows, once
// each, as the map's own records; the rows it leaves out stay in the map.
TEST(MergeRingList, UpdateListsOnlyItsRowsAndTheMapKeepsTheRest)
{
    RingGameRows game;
    const MergeResult full = MergeRingList(*FullList(), game, 1, 1);
    EXPECT_TRUE(full.listsAll);
    const uint64_t generation = game.generation;
    auto update = ListMessage(208, {{"U", "1"}, {"R", "4"}});
    RingRow(*update, 0, "30", "OPL", "100/200");
    RingRow(*update, 1, "40", "OPL", "$1/$2");
    RingRow(*update, 2, "10", "ONL", "$0.50/$1"); // out of order, then named again
    RingRow(*update, 3, "30", "OPL", "100/200");
    const MergeResult r = MergeRingList(*update, game, 1, 1);
    EXPECT_FALSE(r.listsAll);
    EXPECT_EQ(game.generation, generation); // no row left the map
    EXPECT_EQ(r.generation, generation);
    EXPECT_EQ(Ids(game, false).size() + Ids(game, true).size(), 4u);
    std::vector<std::string> listed;
    for (const LobbyListRecord* row : r.listed) {
        EXPECT_EQ(row, &game.rows[row->tableId]);
        listed.push_back(ToStd(row->tableId));
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"30", "40", "10"}));

    // A full list may drop rows: results pointing into the map before it are out of date.
    MergeRingList(*FullList(), game, 1, 1);
    EXPECT_NE(game.generation, generation);
}

TEST(MergeRingList, UpdateRowsKeepTheirStoredFields)
{
    RingGameRows game;
    MergeRingList(*FullList(), game, 1, 1);
    const MergeResult r = MergeRingList(
        *ListMessage(208, {{"U", "1"}, {"R", "1"}, {"0_1", "10"}, {"0_5", "4"}, {"0_6", "$9"}}), game, 1, 1);
    EXPECT_EQ(r.realRowCount, 1);
    const LobbyListRecord& row = game.rows[TString("10")];
    EXPECT_EQ(ToStd(row.tableName), "Table 10");
    EXPECT_EQ(ToStd(row.players), "4 / 6");
    EXPECT_EQ(ToStd(row.text6), "$9");
    EXPECT_EQ(row.amount7, 1640);
    EXPECT_EQ(row.lowStake, 50);
}

// An update meets the tree again only where a row is new or changes its game, stakes or money
// kind; the others' values are in the tree since the list that made them.
TEST(MergeRingList, AnUpdateMeetsOnlyWhatItChangesOrAdds)
{
    RingGameRows game;
    MergeRingList(*FullList(), game, 1, 1);
    auto update = ListMessage(208, {{"U", "1"},
                                    {"R", "4"},
                                    {"0_1", "10"},
                                    {"0_6", "$9"},
                                    {"1_1", "20"},
                                    {"1_4", "$2/$4"},
                                    {"2_1", "30"},
                                    {"2_12", "real"}});
    RingRow(*update, 3, "40", "ONL", "$5/$10");
    const MergeResult r = MergeRingList(*update, game, 1, 1);
    EXPECT_EQ(r.treeValues, (std::vector<TreeValue>{{0, 1, TString("OPL"), TString("$2/$4")},
                                                    {0, 1, TString("OPL"), TString("100/200")},
                                                    {0, 1, TString("ONL"), TString("$5/$10")}}));
    EXPECT_EQ(game.groups[TString("R_OPL")], (TextSet{TString("$1/$2"), TString("$2/$4"), TString("100/200")}));
    EXPECT_EQ(game.groups[TString("R_ONL")], (TextSet{TString("$0.50/$1"), TString("$5/$10")}));
}

// A full list over a game that holds rows reads its rows as new ones: fields a row lacks take
// a new row's values, not the stored row's, and rows it does not name go.
TEST(MergeRingList, FullListOverStoredRowsEqualsOneIntoAnEmptyGame)
{
    auto first = ListMessage(208, {{"R", "3"},
                                   {"0_8", "5"},
                                   {"0_9", "6"},
                                   {"0_10", "7"},
                                   {"0_12", "REAL"},
                                   {"0_13", "2.50"},
                                   {"0_14", "1"},
                                   {"2_14", "1"}});
    RingRow(*first, 0, "10", "OPL", "$1/$2");
    RingRow(*first, 1, "20", "ONL", "$0.50/$1", 4, 6);
    RingRow(*first, 2, "30", "OPL", "100/200");
    // Row 10 lacks all but its id, 40 is new, 20 changes game and stakes, 30 is gone, and 20
    // comes twice (the second reads over the first).
    auto second = ListMessage(208, {{"R", "4"}, {"0_1", "40"}, {"0_4", "5/10"}, {"1_1", "10"}});
    RingRow(*second, 2, "20", "OPL", "$5", 1, 2);
    Set(*second, "3_1", "20");
    Set(*second, "3_6", "$7");

    RingGameRows fresh, reused;
    MergeRingList(*first, reused, 1, 1);
    const MergeResult want = MergeRingList(*second, fresh, 1, 1);
    const MergeResult got = MergeRingList(*second, reused, 1, 1);
    EXPECT_EQ(reused.rows, fresh.rows);
    EXPECT_EQ(got.realRowCount, want.realRowCount);
    EXPECT_EQ(got.playRowCount, want.playRowCount);
    EXPECT_EQ(got.treeValues, want.treeValues);
    EXPECT_EQ(reused.realCodes, fresh.realCodes);
    EXPECT_EQ(reused.playCodes, fresh.playCodes);
    EXPECT_EQ(reused.groups, fresh.groups);
    EXPECT_EQ(Ids(reused, true), (std::vector<std::string>{"10", "40"}));
    EXPECT_EQ(Ids(reused, false), (std::vector<std::string>{"20"}));
    EXPECT_EQ(got.playRowCount, 2);
    EXPECT_EQ(got.realRowCount, 2);
    EXPECT_EQ(ToStd(reused.rows[TString("20")].text6), "$7");
    EXPECT_EQ(reused.rows.count(TString("30")), 0u);
}

// Whatever order a full list names the stored rows in (ahead of the stored order, behind it,
// twice, past the last, not at all), it leaves what it leaves in an empty game.
TEST(MergeRingList, FullListInAnyOrderOverStoredRows)
{
    const std::vector<std::vector<std::string>> orders = {{"10", "20", "30", "40", "50"},
                                                          {"20", "10", "40", "30"},
                                                          {"50", "10"},
                                                          {"30", "30", "05", "60", "20"},
                                                          {"60", "70"},
                                                          {"40"},
                                                          {"05", "10", "50", "45", "20"}};
    for (const auto& order : orders) {
        auto stored = ListMessage(208, {{"R", "5"}, {"0_8", "5"}, {"2_13", "2.50"}, {"4_14", "1"}});
        for (int i = 0; i < 5; ++i)
            RingRow(*stored, i, std::to_string(10 * (i + 1)), i % 2 ? "ONL" : "OPL", i % 3 ? "$1/$2" : "5/10");
        auto list = ListMessage(208, {{"R", std::to_string(order.size())}});
        for (size_t i = 0; i < order.size(); ++i)
            RingRow(*list, int(i), order[i], "OPL", i % 2 ? "$0.50/$1" : "$1/$2");
        RingGameRows fresh, reused;
        MergeRingList(*stored, reused, 0, 0);
        const MergeResult want = MergeRingList(*list, fresh, 0, 0);
        const MergeResult got = MergeRingList(*list, reused, 0, 0);
        EXPECT_EQ(reused.rows, fresh.rows) << order.size();
        EXPECT_EQ(got.realRowCount, want.realRowCount);
        EXPECT_EQ(got.playRowCount, want.playRowCount);
        EXPECT_EQ(reused.groups, fresh.groups);
    }
}

TEST(MergeRingList, AtMostFiveThousandRows)
{
    auto m = ListMessage(147, {{"R", "6000"}});
    for (int i = 0; i < 6000; ++i)
        RingRow(*m, i, std::to_string(i), "HNL", "$1/$2");
    RingGameRows game;
    const MergeResult r = MergeRingList(*m, game, 0, 0);
    EXPECT_EQ(r.realRowCount, 5000);
    EXPECT_EQ(game.rows.size(), 5000u);
    EXPECT_EQ(game.rows.count(TString("4999")), 1u);
    EXPECT_EQ(game.rows.count(TString("5000")), 0u);
}

} // namespace
