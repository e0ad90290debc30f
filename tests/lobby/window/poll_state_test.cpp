/*
 * Checks the timing rules of PollState against a clock the tests set by hand, so no test has to
 * wait. Refresh deadlines are kept in whole seconds, arming one slot cancels the rest, and
 * TakeDueSlot hands out a due slot and arms it again. Poll ticks that come while the lobby is
 * minimised or inactive are refused but remembered, so that a single catch-up poll follows.
 */
#include "lobby/window/poll_state.h"

#include <gtest/gtest.h>

#include "protocol/message.h"
#include "protocol/message_types.h"

namespace {

struct PollFixture : ::testing::Test {
    uint64_t now = 12345;
    // The callback reads now afresh at each call, so assigning to now is all it takes to move the
    // time.
    PollState poll{[this] { return now; }};
};

TEST_F(PollFixture, ArmingOneDeadlineCancelsEveryOtherInWholeSeconds)
{
    poll.MakeRefreshDeadline(3, 500);
    EXPECT_EQ(poll.Deadline(3), 12u); // (12345 + 500) / 1000
    poll.MakeRefreshDeadline(6);
    EXPECT_EQ(poll.Deadline(6), 17u); // the default 5000 ms
    for (int slot = 0; slot < PollState::kDeadlines; ++slot) {
        if (slot != 6) {
            EXPECT_EQ(poll.Deadline(slot), PollState::kNever) << slot;
        }
    }
    poll.ResetDeadlines();
    EXPECT_EQ(poll.Deadline(6), PollState::kNever);
}

TEST_F(PollFixture, DueSlotRunsOncePerTickAndRepeatsEveryDefaultDelay)
{
    poll.MakeRefreshDeadline(2, 500); // second 12: due from 12000 ms of the clock
    poll.MakeRefreshDeadline(1, 500); // and cancelled
    poll.MakeRefreshDeadline(2, 500);
    // 11999 / 1000 is 11, one second short of the deadline although only a millisecond is missing.
    now = 11999;
    EXPECT_EQ(poll.TakeDueSlot(), -1);
    now = 12000;
    EXPECT_EQ(poll.TakeDueSlot(), 2);
    // The slot was armed again from the current time: (12000 + 5000) / 1000 = 17.
    EXPECT_EQ(poll.Deadline(2), 17u);
    EXPECT_EQ(poll.TakeDueSlot(), -1);
    now = 17000;
    poll.OnActivate(false);
    EXPECT_EQ(poll.TakeDueSlot(), -1); // not while polling is off
    poll.OnActivate(true);
    EXPECT_EQ(poll.TakeDueSlot(), 2);
    // Slots 9-11 never run.
    poll.MakeRefreshDeadline(10, 0);
    // Arming slot 10 also cancelled slot 2, so even this late no slot is due.
    now = 99000;
    EXPECT_EQ(poll.TakeDueSlot(), -1);
}

TEST_F(PollFixture, PollingMessageKeepsBadPeriodsAndRaisesShortOnes)
{
    struct Case {
        const char* l;
        const char* p;
        int interval;
        int delay;
        bool restart;
    };
    // Zero, negative and non-numeric values leave the old period in place, while positive ones
    // below 1000 are raised to it, as 500 and 300 show. The restart result is true only when L
    // changes the interval: 10000 equals the starting value and gives false, and P alone never
    // asks for a restart.
    const Case cases[] = {
        {"x", nullptr, 10000, 5000, false},     {"500", nullptr, 1000, 5000, true},
        {"0", "0", 10000, 5000, false},         {"-20", "x", 10000, 5000, false},
        {"20000", "300", 20000, 1000, true},    {nullptr, "7000", 10000, 7000, false},
        {"10000", nullptr, 10000, 5000, false},
    };
    for (const Case& c : cases) {
        PollState fresh([this] { return now; });
        CQZMessage message(msgtype::kListPollInterval);
        if (c.l)
            message.Set("L", c.l);
        if (c.p)
            message.Set("P", c.p);
        EXPECT_EQ(fresh.OnListPollInterval(message), c.restart) << c.l;
        EXPECT_EQ(fresh.PollInterval(), c.interval) << c.l;
        EXPECT_EQ(fresh.DefaultRefreshDelay(), c.delay) << c.l;
    }
    CQZMessage message(msgtype::kListPollInterval);
    message.Set("P", "2000");
    poll.OnListPollInterval(message);
    poll.MakeRefreshDeadline(0);
    EXPECT_EQ(poll.Deadline(0), 14u); // (12345 + 2000) / 1000
}

TEST_F(PollFixture, MinimisedLobbyPollsNothingAndCatchesUpOnceWhenRestored)
{
    poll.OnListLinkUp();
    poll.OnSize(true);
    EXPECT_FALSE(poll.OnPollTimer(2));
    EXPECT_FALSE(poll.OnPollTimer(2));
    EXPECT_FALSE(poll.OnKeepAliveTimer());
    EXPECT_TRUE(poll.PollPending());
    // Two missed polls are made up by one: the first restore reports what is owed and clears it,
    // so the second reports nothing.
    const PollState::Resumed resumed = poll.OnSize(false);
    EXPECT_TRUE(resumed.poll);
    EXPECT_TRUE(resumed.keepAlive);
    const PollState::Resumed again = poll.OnSize(false);
    EXPECT_FALSE(again.poll);
    EXPECT_FALSE(again.keepAlive);
    EXPECT_TRUE(poll.OnPollTimer(2));
    EXPECT_TRUE(poll.OnKeepAliveTimer());
}

TEST_F(PollFixture, InactiveLobbyKeepsTheMissedPollForTheNextTick)
{
    poll.OnListLinkUp();
    poll.OnActivate(false);
    EXPECT_FALSE(poll.OnPollTimer(2));
    EXPECT_TRUE(poll.OnKeepAliveTimer()); // keep-alive follows the size only
    poll.OnActivate(true);
    EXPECT_TRUE(poll.PollPending());
    EXPECT_TRUE(poll.OnPollTimer(2));
    EXPECT_FALSE(poll.PollPending());
}

TEST_F(PollFixture, ListTimersActOnEveryTabUntilTheListLinkFirstComesUp)
{
    poll.OnTabSelected(0);
    EXPECT_TRUE(poll.ListTimersActive(0));
    EXPECT_FALSE(poll.OnPollTimer(0)); // polling is off away from the tables page
    EXPECT_TRUE(poll.PollPending());
    // True only for the first link-up; from then on tab 0 no longer counts as active for the list
    // timers.
    EXPECT_TRUE(poll.OnListLinkUp());
    EXPECT_FALSE(poll.OnListLinkUp());
    EXPECT_FALSE(poll.ListTimersActive(0));
    poll.OnTabSelected(2);
    EXPECT_TRUE(poll.PollingEnabled());
    EXPECT_TRUE(poll.OnPollTimer(2));
}

TEST(RefreshSlot, RingViewsShareTheirGamesSlot)
{
    EXPECT_EQ(RefreshSlotOfView(0), 0);
    EXPECT_EQ(RefreshSlotOfView(18), 5);
    EXPECT_EQ(RefreshSlotOfView(7), 7);
    EXPECT_EQ(RefreshSlotOfView(9), -1);
    EXPECT_EQ(RefreshSlotOfView(12), -1);
}

} // namespace
