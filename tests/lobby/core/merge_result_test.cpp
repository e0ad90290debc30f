/*
 * Checks the hand-over of merge results to a slower reader, and the rule for which view a refresh
 * reaches. Put keeps one waiting result for each family and list and says whether a redraw must be
 * requested; Take hands that result out once. A newer result replaces the waiting rows only if it
 * has rows itself, but tree values from both are kept.
 */
#include "lobby/core/merge_result.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<const MergeResult> Result(MergeFamily family, int list, int rows, const char* treeValue,
                                          bool hasRows = true)
{
    auto r = std::make_shared<MergeResult>();
    r->family = family;
    r->list = list;
    r->hasRows = hasRows;
    r->realRowCount = rows;
    // One tree value per result, so the number of values taken later shows how many results were
    // joined.
    r->treeValues.push_back({0, list, TString("HNL"), TString(treeValue)});
    return r;
}

TEST(PendingMergeResults, NewerRowsShowWithBothResultsTreeValues)
{
    PendingMergeResults pending;
    EXPECT_TRUE(pending.Put(Result(MergeFamily::kRing, 2, 1, "$1/$2")));
    // The reader is busy: the second result waits in the first one's place, no second redraw.
    EXPECT_FALSE(pending.Put(Result(MergeFamily::kRing, 2, 2, "$2/$4")));
    // List 2 of another family has its own slot, so this asks for a redraw although ring list 2 is
    // still waiting.
    EXPECT_TRUE(pending.Put(Result(MergeFamily::kStt, 2, 0, "x")));

    const auto r = pending.Take(MergeFamily::kRing, 2);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->realRowCount, 2);
    ASSERT_EQ(r->treeValues.size(), 2u);
    EXPECT_EQ(ToStd(r->treeValues[0].value), "$1/$2");
    EXPECT_EQ(ToStd(r->treeValues[1].value), "$2/$4");
    EXPECT_FALSE(pending.Take(MergeFamily::kRing, 2));
    EXPECT_TRUE(pending.Take(MergeFamily::kStt, 2));
}

TEST(PendingMergeResults, ResultWithoutRowsKeepsTheWaitingRows)
{
    PendingMergeResults pending;
    pending.Put(Result(MergeFamily::kRing, 0, 3, "a"));
    // Its row count of 0 must not replace the waiting 3, because hasRows is false; only its tree
    // value is added.
    pending.Put(Result(MergeFamily::kRing, 0, 0, "b", false));
    const auto r = pending.Take(MergeFamily::kRing, 0);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->hasRows);
    EXPECT_EQ(r->realRowCount, 3);
    EXPECT_EQ(r->treeValues.size(), 2u);
}

TEST(RefreshApplies, SameViewOrTheGamesPlayMoneyView)
{
    struct Case {
        int current;
        int view;
        bool alsoPlayMoney;
        bool applies;
    };
    // With alsoPlayMoney, a refresh of view 2 also reaches view 15 but not 7, and it doesn't work
    // backwards from 15 to 2. View -1 applies although the current view is 7.
    const Case cases[] = {{2, 2, false, true}, {15, 2, true, true},  {15, 2, false, false},
                          {7, 2, true, false}, {7, -1, false, true}, {2, 15, true, false}};
    for (const Case& c : cases)
        EXPECT_EQ(RefreshApplies(c.current, c.view, c.alsoPlayMoney), c.applies)
            << c.current << " " << c.view << " " << c.alsoPlayMoney;
}

} // namespace
