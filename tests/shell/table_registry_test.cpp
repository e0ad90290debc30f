/*
 * Tests who owns table windows and when a further table may be opened. Closing takes a window out
 * of the map but keeps the object until DestroyClosed(), and the join check weighs open windows
 * against requests and waiting lists.
 */
#include "shell/table_registry.h"

#include <gtest/gtest.h>

#include "dispatch_fakes.h"

namespace {

using dispatchtest::FakeTable;
using dispatchtest::Log;

// Says when it is freed, so a test sees when the registry lets go of it.
class CountedTable : public FakeTable {
public:
    // Keeps a reference to the flag, so the flag must outlive the table.
    CountedTable(Log& log, std::string name, bool& freed) : FakeTable(log, std::move(name)), m_freed(freed) {}
    ~CountedTable() override { m_freed = true; }

private:
    bool& m_freed;
};

TEST(TableRegistryTest, AClosedWindowLeavesTheMapAtOnceAndIsFreedOnlyWhenAsked)
{
    Log log;
    TableRegistry tables;
    bool freedA = false, freedB = false;
    auto a = std::make_unique<CountedTable>(log, "A", freedA);
    const TableView* viewA = a.get();
    tables.Add("A", std::move(a));
    tables.Add("B", std::make_unique<CountedTable>(log, "B", freedB));

    // Has the name of a registered table but is another object: Close() goes by address, not by
    // name.
    FakeTable stranger(log, "A");
    EXPECT_FALSE(tables.Close(&stranger).owned);
    EXPECT_EQ(tables.Map().Find("A"), viewA);

    const TableRegistry::Closed closed = tables.Close(viewA);
    EXPECT_TRUE(closed.owned);
    EXPECT_TRUE(closed.named);
    EXPECT_EQ(closed.name, TString("A"));
    EXPECT_FALSE(tables.Map().Contains("A"));
    // Still alive after leaving the map, so code running inside the window can finish before
    // DestroyClosed() frees it.
    EXPECT_FALSE(freedA);
    EXPECT_FALSE(tables.Close(viewA).owned); // a second close post changes nothing
    tables.DestroyClosed();
    EXPECT_TRUE(freedA);
    EXPECT_FALSE(freedB);
    tables.Clear();
    EXPECT_TRUE(freedB);
    EXPECT_EQ(tables.Map().Count(), 0);
}

TEST(TableRegistryTest, TheLimitCountsWindowsRequestsAndBothWaitingLists)
{
    // The four numbers are added up: 3 still allows a request, while 3 + 0 + 1 + 0 = 4 reports a
    // full waiting list. Four open windows alone give kTooManyTables instead.
    struct Case {
        int open, inFlight, waiting, waiting2;
        TableJoin expected;
    } const cases[] = {
        {0, 0, 0, 0, TableJoin::kRequest},         {3, 0, 0, 0, TableJoin::kRequest},
        {3, 0, 1, 0, TableJoin::kWaitingListFull}, {2, 1, 0, 1, TableJoin::kWaitingListFull},
        {1, 3, 0, 0, TableJoin::kWaitingListFull}, {4, 0, 0, 0, TableJoin::kTooManyTables},
    };
    Log log;
    for (const Case& c : cases) {
        TableRegistry tables;
        for (int i = 0; i < c.open; ++i)
            tables.Add(TString::FromInt(i), std::make_unique<FakeTable>(log, "t"));
        tables.Map().Places() = {c.inFlight, c.waiting, c.waiting2};
        EXPECT_EQ(tables.Map().CheckJoin("new"), c.expected) << c.open << c.inFlight << c.waiting << c.waiting2;
        if (c.open > 0) {
            // The first table was added under "0". An open table is reported as such even in the
            // row where the limit is already reached.
            EXPECT_EQ(tables.Map().CheckJoin("0"), TableJoin::kAlreadyOpen);
        }
    }
    TableWindowMap map;
    map.SetWaitingListCount(-5);
    EXPECT_EQ(map.Places().waitingListCount, 0);
    // Far beyond 32 bits, where a plain narrowing to int would give 0; the count has to be clamped
    // to the maximum instead, as -5 is to 0.
    map.SetWaitingListCount(1L << 40);
    EXPECT_EQ(map.Places().waitingListCount, TableWindowMap::kMaxTables);
}

} // namespace
