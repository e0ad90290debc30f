#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "server/room/room_loop.h"

namespace room {
namespace {

// A room with one account, "ann", and computer players that act at once.
class RoomLoopTest : public ::testing::Test {
protected:
    static TableSettings NoBotDelay()
    {
        TableSettings settings;
        settings.botDelayMinMs = settings.botDelayMaxMs = 0;
        return settings;
    }
    RoomLoopTest() { bank.Add({"ann", "pw", 0, 100000}); }

    Bank bank;
    std::vector<std::pair<PersonId, CQZMessage>> sent;
    TableSettings settings = NoBotDelay();
    RoomLoop loop{settings, bank, [this](PersonId p, const CQZMessage& m) { sent.emplace_back(p, m); },
                  [](const std::string&) {}};
};

TEST_F(RoomLoopTest, LiveRowsFollowTheTablesThatWoke)
{
    EXPECT_TRUE(loop.LiveRows().empty());

    loop.Open(7, "ann", kDemoTableId);
    loop.RunDue(0);
    ASSERT_EQ(loop.LiveRows().count(kDemoTableId), 1u);
    const TableRow before = loop.LiveRows().at(kDemoTableId);
    EXPECT_EQ(before.seated, int(FindTable(kDemoTableName)->players.size()));

    CQZMessage buy(8, "10001");
    buy.Set("D", "8");
    buy.Set("A", "100");
    loop.Take(7, buy);
    // A message for a table the person never opened goes nowhere.
    loop.Take(7, CQZMessage(8, "10002"));
    loop.RunDue(1);
    const TableRow after = loop.LiveRows().at(kDemoTableId);
    EXPECT_EQ(after.seated, before.seated + 1);
    EXPECT_EQ(after.players.back(), (std::pair<std::string, int64_t>{"ann", 10000}));
    EXPECT_EQ(loop.LiveRows().count(10002), 0u);
    EXPECT_EQ(bank.Of("ann").chips, 90000);

    // The link goes: the seat stays, disconnected, until the account comes back.
    loop.Drop(7);
    loop.RunDue(2);
    EXPECT_EQ(loop.LiveRows().at(kDemoTableId).seated, before.seated + 1);
}

// A seat a waiting list offered is bought before its table is opened: the account is seated,
// and the table's window, opened after, finds it seated.
TEST_F(RoomLoopTest, ABuyInBeforeItsTableIsOpenSeatsTheAccount)
{
    const int before = int(FindTable(kDemoTableName)->players.size());
    CQZMessage buy(8, "10001");
    buy.Set("D", "-1");
    buy.Set("A", "100");
    loop.Take(7, buy, "ann");
    loop.RunDue(0);
    ASSERT_EQ(loop.LiveRows().count(kDemoTableId), 1u);
    EXPECT_EQ(loop.LiveRows().at(kDemoTableId).seated, before + 1);
    EXPECT_EQ(bank.Of("ann").chips, 90000);

    sent.clear();
    loop.Open(7, "ann", kDemoTableId);
    loop.RunDue(1);
    EXPECT_EQ(loop.LiveRows().at(kDemoTableId).seated, before + 1);
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](const auto& s) { return s.second.Type() == 55; }))
        << "the window opened after the buy-in is not told its seat";
}

} // namespace
} // namespace room
