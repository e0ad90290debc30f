/*
 * Checks how a 205 message of tourney ids becomes rows by looking the ids up in the MTT maps of
 * LobbyRowMaps. The same maps serve three merges in turn, which shows that maps.registered is
 * rebuilt by a merge and not added to.
 */
#include "lobby/core/registered.h"

#include <gtest/gtest.h>

#include "tests/lobby/core/list_messages.h"

namespace {

using namespace lobbytest;

TEST(RegisteredTourneys, CopiedFromTheFirstMttListThatHoldsThem)
{
    LobbyRowMaps maps;
    CLobbyRow a;
    a.tourneyId = 7;
    a.name = TString("in list 2");
    maps.mtt[2][7] = a;
    a.name = TString("in list 0");
    maps.mtt[0][8] = a;
    maps.mtt[1][8] = a;
    maps.mtt[1][8].name = TString("in list 1");
    maps.registered[99] = a;

    // Id 55 is in no map and gives no row. Id 7 comes out ahead of 8 although the message names 8
    // first.
    const std::vector<CLobbyRow> rows =
        MergeRegisteredTourneys(*ListMessage(205, {{"I0", "8"}, {"I1", "7"}, {"I2", "55"}, {"I4", "1"}}), maps);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(ToStd(rows[0].name), "in list 2");
    EXPECT_EQ(ToStd(rows[1].name), "in list 0");
    EXPECT_EQ(maps.registered.size(), 2u);

    // An absent I1 ends the list even with I2 present.
    EXPECT_EQ(MergeRegisteredTourneys(*ListMessage(205, {{"I0", "7"}, {"I2", "8"}}), maps).size(), 1u);
    EXPECT_TRUE(MergeRegisteredTourneys(*ListMessage(205, {}), maps).empty());
    EXPECT_TRUE(maps.registered.empty());
}

} // namespace
