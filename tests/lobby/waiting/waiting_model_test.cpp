#include "lobby/waiting/waiting_model.h"

#include <gtest/gtest.h>

#include "tests/protocol/recording_sink.h"

namespace {

LobbyListRecord Ring(const char* id, const char* name, const char* code, const char* stakes, int playMoney)
{
    LobbyListRecord r;
    r.tableId = id;
    r.tableName = name;
    r.gameCode = code;
    r.typeText = "NL";
    r.stakes = stakes;
    r.playMoney = playMoney;
    return r;
}

} // namespace

TEST(WaitingModel, StatusRowsNameTablesGamesAndPlayers)
{
    const LobbyListRecord known = Ring("10001", "Local Hold'em", "HNL", "$1/$2", 0);
    const RingRowLookup lookup = [&](const std::string& id) { return id == "10001" ? &known : nullptr; };
    CQZMessage m(83);
    m.Set("R", "3");
    m.Set("W0_I", "10001");
    m.Set("W0_T", "HNL");
    m.Set("W0_S", "$1/$2");
    m.Set("W1_T", "HNL");
    m.Set("W1_S", "$0.50/$1");
    m.Set("W1_P", "0");
    m.Set("W2_I", "999");
    m.Set("W2_T", "XYZ");
    const auto entries = ReadWaitingStatus(m);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 3u);
    const WaitingRowTexts first = WaitingRow((*entries)[0], lookup);
    EXPECT_EQ(first.table, "Local Hold'em (NL $1/$2)");
    EXPECT_EQ(first.gameType, "Holdem no limit");
    EXPECT_EQ(first.players, "");
    const WaitingRowTexts second = WaitingRow((*entries)[1], lookup);
    EXPECT_EQ(second.table, "");
    EXPECT_EQ(second.gameType, "Holdem no limit");
    EXPECT_EQ(second.stakes, "$0.50/$1");
    EXPECT_EQ(second.players, "Any");
    const WaitingRowTexts third = WaitingRow((*entries)[2], lookup);
    EXPECT_EQ(third.table, "Table 999");
    EXPECT_EQ(third.gameType, "XYZ");
    EXPECT_EQ(WaitingListGameName("THL"), "7 Card H/L 1/2 pot limit");
}

TEST(WaitingModel, StatusBoundsTheServersCount)
{
    CQZMessage none(83);
    EXPECT_FALSE(ReadWaitingStatus(none));
    CQZMessage zero(83);
    zero.Set("R", "0");
    EXPECT_TRUE(ReadWaitingStatus(zero)->empty());
    // A huge count stops at the first index with none of the keys, and at 100 at most.
    CQZMessage huge(83);
    huge.Set("R", "2000000000");
    huge.Set("W0_P", "3");
    huge.Set("W2_I", "5");
    EXPECT_EQ(ReadWaitingStatus(huge)->size(), 1u);
    for (int i = 0; i < 150; ++i)
        huge.Set(TString(("W" + std::to_string(i) + "_I").c_str()), "7");
    EXPECT_EQ(ReadWaitingStatus(huge)->size(), size_t(kMaxWaitingEntries));
}

TEST(WaitingModel, RequestsCarryTheirKeys)
{
    RecordingSink sink;
    sink.Send(JoinTableRequest("10001", 0));
    sink.Send(JoinAnyTableRequest(3, "HNL", "$1/$2"));
    sink.Send(LeaveListsRequest({{"10001", "HNL", "$1/$2", ""}, {"", "OPL", "$2/$4", "2"}}));
    sink.Send(LeaveListsRequest({}));
    sink.Send(LeaveAllRequest());
    sink.Send(WaitingListQuery());
    EXPECT_EQ(sink.Take({"M", "T", "S", "R", "W0_I", "W0_T", "W1_I", "W1_T", "W1_S"}),
              (std::vector<std::string>{"79/10001/M=0", "79/M=3/T=HNL/S=$1/$2", "84/R=2/W0_I=10001/W1_T=OPL/W1_S=$2/$4",
                                        "84/R=0", "82", "83"}));
}

TEST(WaitingModel, AddMeLimits)
{
    EXPECT_EQ(CheckAddMe(4, 0), AddMeRefusal::kTooManyTables);
    EXPECT_EQ(CheckAddMe(3, 1), AddMeRefusal::kTablesAndLists);
    EXPECT_EQ(CheckAddMe(3, 0), AddMeRefusal::kNone);
    EXPECT_EQ(CheckAddMe(0, 3), AddMeRefusal::kNone);
}

TEST(WaitingModel, ChoicesComeFromTheRowsOfOneMoneyKind)
{
    const LobbyListRecord rows[] = {Ring("1", "A", "HNL", "$1/$2", 0), Ring("2", "B", "HST", "$2/$4", 0),
                                    Ring("3", "C", "HNL", "$1/$2", 0), Ring("4", "D", "HNL", "$5/$10", 0),
                                    Ring("5", "E", "OPL", "100/200", 1)};
    std::vector<const LobbyListRecord*> all;
    for (const auto& r : rows)
        all.push_back(&r);
    const GameChoices real = CollectGameChoices(all, false);
    EXPECT_EQ(real.codes, (std::vector<std::string>{"HNL", "HST"}));
    EXPECT_EQ(real.StakesOf("HNL"), (std::vector<std::string>{"$1/$2", "$5/$10"}));
    EXPECT_EQ(CollectGameChoices(all, true).codes, (std::vector<std::string>{"OPL"}));
    EXPECT_EQ(PreferredIndex(real.codes, "HST"), 1);
    EXPECT_EQ(PreferredIndex(real.codes, "BNL"), 0);
    EXPECT_EQ(PreferredIndex({}, "BNL"), -1);
    EXPECT_EQ(OneTableCaption("NL", "Local Hold'em"), "NL table 'Local Hold'em'");
}
