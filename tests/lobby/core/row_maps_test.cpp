#include "lobby/core/row_maps.h"

#include <gtest/gtest.h>

#include <string>

#include "lobby/core/merge_ring.h"
#include "tests/lobby/core/list_messages.h"

namespace {

using namespace lobbytest;

// The stakes and type a buddy's menu shows beside a table come from the row of the game shown.
TEST(FindRingStakes, TheRowOfTheGameShown)
{
    LobbyRowMaps maps;
    auto m = ListMessage(208, {{"R", "2"}});
    RingRow(*m, 0, "20", "OPL", "$1/$2");
    RingRow(*m, 1, "30", "OPL", "100/200");
    MergeRingList(*m, maps.ring[1], 1, 1);

    std::string stakes, type;
    ASSERT_TRUE(FindRingStakes(maps, 1, 20, stakes, type));
    EXPECT_EQ(stakes, "$1/$2");
    EXPECT_EQ(type, ToStd(maps.ring[1].rows.at(TString("20")).typeText));
    EXPECT_FALSE(type.empty());
    ASSERT_TRUE(FindRingStakes(maps, 1, 30, stakes, type));
    EXPECT_EQ(stakes, "100/200");

    struct Case {
        int game;
        int32_t id;
    };
    // Another game, no game (a tourney view), an id the list does not hold.
    for (const Case c : {Case{0, 20}, Case{-1, 20}, Case{kRingGames, 20}, Case{1, 21}})
        EXPECT_FALSE(FindRingStakes(maps, c.game, c.id, stakes, type)) << c.game << "/" << c.id;
}

} // namespace
