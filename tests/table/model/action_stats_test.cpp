#include "table/model/action_stats.h"

#include <gtest/gtest.h>

namespace {

using Stats = std::vector<GameStat>;

ActionStats::Action Act(const char* text, const char* hand = "H1", int32_t round = 0, bool raised = false)
{
    ActionStats::Action a;
    a.text = text;
    a.handId = hand;
    a.seated = true;
    a.raisedThisRound = raised;
    a.dealRound = round;
    return a;
}

TEST(ActionStats, EachActionCountsItsKindAndTheHandOnce)
{
    ActionStats stats;
    EXPECT_EQ(stats.OnAction(Act("Post $1")), Stats{});
    EXPECT_EQ(stats.OnAction(Act("Sit Out")), Stats{});
    EXPECT_EQ(stats.OnAction(Act("Call 1.00")), (Stats{GameStat::Call, GameStat::Hand}));
    EXPECT_EQ(stats.OnAction(Act("Check")), Stats{GameStat::Check});
    EXPECT_EQ(stats.OnAction(Act("Bet 2.00")), Stats{GameStat::Bet});
    // A raise after a raise in the round is a re-raise only: it is one action.
    EXPECT_EQ(stats.OnAction(Act("Raise 4.00", "H1", 3, true)), Stats{GameStat::ReRaise});
    EXPECT_EQ(stats.OnAction(Act("Raise 8.00", "H1", 3, false)), Stats{GameStat::Raise});
    EXPECT_EQ(stats.OnAction(Act("Fold", "H1", 4)), (Stats{GameStat::Fold, GameStat::FoldRound4}));
    // Nothing after the fold in that hand; a new hand counts again.
    EXPECT_EQ(stats.OnAction(Act("Check")), Stats{});
    EXPECT_EQ(stats.OnAction(Act("Fold", "H2", 9)), (Stats{GameStat::Fold, GameStat::FoldLate, GameStat::Hand}));
    ActionStats watching;
    ActionStats::Action a = Act("Check", "H3");
    a.seated = false;
    EXPECT_EQ(watching.OnAction(a), Stats{GameStat::Check});
}

// The hand's end tells once whether the player played it without folding.
TEST(ActionStats, AHandPlayedToItsEndIsTakenOnce)
{
    struct Case {
        const char* name;
        std::vector<const char*> actions;
        bool notFolded;
    };
    const Case cases[] = {
        {"called and stayed", {"Call 1.00", "Check"}, true},
        {"folded", {"Call 1.00", "Fold"}, false},
        {"only posted", {"Post $1"}, false},
        {"no action", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionStats stats;
        for (const char* action : c.actions)
            stats.OnAction(Act(action));
        EXPECT_EQ(stats.TakeHandNotFolded(), c.notFolded);
        EXPECT_FALSE(stats.TakeHandNotFolded());
    }
    // The next hand starts afresh.
    ActionStats stats;
    stats.OnAction(Act("Check", "H1"));
    EXPECT_TRUE(stats.TakeHandNotFolded());
    stats.OnAction(Act("Check", "H2"));
    EXPECT_TRUE(stats.TakeHandNotFolded());
}

} // namespace
