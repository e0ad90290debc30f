/*
 * Runs the link supervisor against hooks that write down what it asks for. A started timer becomes
 * an id in a set and a stopped one leaves it, so no timer fires by itself: a test plays the tick
 * by calling OnTimer. Notices are counted and link states listed in the order they were reported.
 */
#include "shell/link_supervisor.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "dispatch_fakes.h"

namespace {

// Counts the loss notes, so a test can tell one note for each table from none or two.
class NotingTable : public dispatchtest::FakeTable {
public:
    using FakeTable::FakeTable;
    void LogDisconnected() override { ++disconnects; }
    int disconnects = 0;
};

// Drives the supervisor with recording hooks and no window or link thread.
struct SupervisorTest : ::testing::Test {
    LinkSupervisor supervisor{{[this](uint32_t id, uint32_t) { timers.insert(id); },
                               [this](uint32_t id) { timers.erase(id); }, [this] { ++notices; },
                               [this](bool game, bool list) {
                                   states.push_back({game, list});
                               }},
                              tables};
    TableWindowMap tables;
    std::set<uint32_t> timers;
    int notices = 0;
    std::vector<std::pair<bool, bool>> states;
};

TEST_F(SupervisorTest, ALossNotesEveryTableAndTheNoticeComesOnceUntilTheLinkIsBack)
{
    dispatchtest::Log log;
    NotingTable a(log, "A"), b(log, "B");
    tables.Set("A", &a);
    tables.Set("B", &b);
    supervisor.OnLinkLost();
    EXPECT_EQ(a.disconnects, 1);
    EXPECT_EQ(b.disconnects, 1);
    EXPECT_TRUE(timers.count(LinkSupervisor::kLinkLossTimer));
    // True means the id was the supervisor's own. The tick gives the notice and stops its timer,
    // which keeps a single loss from being announced again.
    EXPECT_TRUE(supervisor.OnTimer(LinkSupervisor::kLinkLossTimer));
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(timers.count(LinkSupervisor::kLinkLossTimer));

    supervisor.OnLinkLost();
    supervisor.StopLinkLossTimer(); // back before the notice was due
    EXPECT_FALSE(timers.count(LinkSupervisor::kLinkLossTimer));
    EXPECT_FALSE(supervisor.OnTimer(218));
}

TEST_F(SupervisorTest, TheLinkStateIsReportedWhenItChangesAndToANewListener)
{
    supervisor.Start();
    EXPECT_TRUE(timers.count(LinkSupervisor::kLinkStateTimer));
    supervisor.OnTimer(LinkSupervisor::kLinkStateTimer);
    supervisor.Refresh();
    // Start, a tick and a plain Refresh add up to one report, because the state stayed down on
    // both links; the forced Refresh below repeats it for a new listener.
    EXPECT_EQ(states, (std::vector<std::pair<bool, bool>>{{false, false}}));
    supervisor.Refresh(true);
    EXPECT_EQ(states.size(), 2u);
    supervisor.StartKeepAlive();
    supervisor.Stop();
    EXPECT_TRUE(timers.empty());
}

} // namespace
