/*
 * Runs DecideClear over a table of settings, answers and archive outcomes, with callbacks that
 * record whether they were called. It checks the decision as well as which steps were taken to
 * reach it.
 */
#include "community/core/clear_decision.h"

#include <gtest/gtest.h>

namespace {

TEST(ClearDecision, EmptiesOnlyAfterAGoodArchiveOrADelete)
{
    const struct {
        bool archiving;
        ClearAnswer answer;
        bool written;
        bool asked;
        bool archiveTried;
        // With archiving on, the question is skipped and the answer column has no effect. A failed
        // archive stops the clear, whether it was automatic or chosen. Delete clears without
        // trying the archive, so its written value does not matter.
        ClearResult result;
    } cases[] = {
        {true, ClearAnswer::Cancel, true, false, true, ClearResult::Clear},
        {true, ClearAnswer::Cancel, false, false, true, ClearResult::ArchiveFailed},
        {false, ClearAnswer::ArchiveAndClear, true, true, true, ClearResult::Clear},
        {false, ClearAnswer::ArchiveAndClear, false, true, true, ClearResult::ArchiveFailed},
        {false, ClearAnswer::DeleteAndClear, true, true, false, ClearResult::Clear},
        {false, ClearAnswer::DeleteAndClear, false, true, false, ClearResult::Clear},
        {false, ClearAnswer::Cancel, true, true, false, ClearResult::Cancelled},
        {false, ClearAnswer::Cancel, false, true, false, ClearResult::Cancelled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.archiving << " " << static_cast<int>(c.answer) << " " << c.written);
        bool asked = false;
        bool tried = false;
        const ClearResult result = DecideClear(
            c.archiving,
            [&] {
                asked = true;
                return c.answer;
            },
            [&] {
                tried = true;
                return c.written;
            });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(tried, c.archiveTried);
    }
}

} // namespace
