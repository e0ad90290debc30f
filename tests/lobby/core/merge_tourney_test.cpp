#include "lobby/core/merge_tourney.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/lobby/core/list_messages.h"

namespace {

using namespace lobbytest;

// The listed tourneys in id order, each stored under its own id.
std::vector<int32_t> Ids(const TourneyRowMap& rows)
{
    std::vector<int32_t> ids;
    for (const auto& [id, row] : rows) {
        EXPECT_EQ(row.tourneyId, id);
        ids.push_back(id);
    }
    return ids;
}

TEST(MergeSttList, RowsWithoutRequiredKeysAreSkipped)
{
    auto m = ListMessage(195, {{"R", "9"}});
    for (int i = 0; i < 9; ++i)
        TourneyRow(*m, i, 100 - i, "Sit " + std::to_string(i));
    CDict::iterator it = m->Fields().Find(TString("7I"));
    m->Fields().Erase(it);
    TourneyRowMap rows;
    const MergeResult r = MergeSttList(*m, rows, 1, 7);
    EXPECT_EQ(Ids(rows), (std::vector<int32_t>{92, 94, 95, 96, 97, 98, 99, 100})); // id order, row 7 gone
    EXPECT_EQ(r.family, MergeFamily::kStt);
    EXPECT_TRUE(r.emptyCache);
    EXPECT_FALSE(r.alsoPlayMoney);
    ASSERT_EQ(r.treeValues.size(), 1u); // every row has the same value
    EXPECT_EQ(r.treeValues[0], (TreeValue{1, 1, TString("NL"), TString("$5+$0.50")}));
}

TEST(MergeSttList, FullUpdateAndMissingCount)
{
    TourneyRowMap rows;
    auto full = ListMessage(210, {{"R", "2"}});
    TourneyRow(*full, 0, 5, "Turbo");
    TourneyRow(*full, 1, 3, "Feeder");
    MergeSttList(*full, rows, 0, 6);

    // An update completes its rows; the others stay listed.
    const MergeResult u =
        MergeSttList(*ListMessage(210, {{"U", "1"}, {"R", "1"}, {"0I", "5"}, {"0D", "9"}, {"0U", "4"}}), rows, 0, 6);
    EXPECT_TRUE(u.hasRows);
    EXPECT_EQ(Ids(rows), (std::vector<int32_t>{3, 5}));
    EXPECT_EQ(ToStd(rows[5].name), "Turbo");
    EXPECT_EQ(ToStd(rows[5].textU), "4");
    EXPECT_EQ(rows[5].entryId, 9);

    // Without a count nothing changes and the details stay cached.
    const MergeResult none = MergeSttList(*ListMessage(210, {{"0I", "8"}, {"0D", "8"}}), rows, 0, 6);
    EXPECT_EQ(Ids(rows), (std::vector<int32_t>{3, 5}));
    EXPECT_FALSE(none.emptyCache);

    // A full list of no rows empties the list.
    const MergeResult empty = MergeSttList(*ListMessage(210, {{"R", "0"}}), rows, 0, 6);
    EXPECT_TRUE(empty.full);
    EXPECT_TRUE(empty.hasRows);
    EXPECT_TRUE(rows.empty());
}

// A full list over stored rows reads its rows as new ones: fields a row lacks take a new
// row's values, and rows it does not name go.
TEST(MergeMttList, FullListOverStoredRowsEqualsOneIntoAnEmptyList)
{
    auto first = ListMessage(219, {{"R", "2"},
                                   {"0T", "MULTITOURNEY"},
                                   {"0C", "Jan 5, 14:30"},
                                   {"0V", "v"},
                                   {"0R", "r"},
                                   {"0F", "f"},
                                   {"0Sk", "ZKT"},
                                   {"0O", "7"},
                                   {"0A", "a"},
                                   {"0U", "3"}});
    TourneyRow(*first, 0, 42, "Sunday Freeroll");
    TourneyRow(*first, 1, 43, "Rebuy");
    auto second = ListMessage(219, {{"R", "2"}, {"0I", "42"}, {"0D", "1"}, {"1I", "44"}, {"1D", "2"}});
    TourneyRowMap fresh, reused;
    MergeMttList(*first, reused, 0, 9);
    const MergeResult want = MergeMttList(*second, fresh, 0, 9);
    const MergeResult got = MergeMttList(*second, reused, 0, 9);
    EXPECT_EQ(reused, fresh);
    EXPECT_EQ(got.treeValues, want.treeValues);
    EXPECT_EQ(Ids(reused), (std::vector<int32_t>{42, 44}));
    EXPECT_EQ(reused[42].kind, 1);
}

TEST(MergeMttList, MttFieldsAndTree)
{
    TourneyRowMap rows;
    auto m = ListMessage(219, {{"R", "1"}});
    TourneyRow(*m, 0, 42, "Sunday Freeroll");
    Set(*m, "0C", "Jan 5, 14:30");
    Set(*m, "0Sk", "ZKT");
    const MergeResult r = MergeMttList(*m, rows, 2, 11);
    EXPECT_EQ(r.family, MergeFamily::kMtt);
    EXPECT_FALSE(r.emptyCache);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(ToStd(rows[42].textC), "Jan 5, 14:30");
    EXPECT_EQ(ToStd(rows[42].skin), "ZKT");
    EXPECT_EQ(r.treeValues, (std::vector<TreeValue>{{2, 2, TString("NL"), TString("$5+$0.50")}}));
}

} // namespace
