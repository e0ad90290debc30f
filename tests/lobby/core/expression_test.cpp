/*
 * Pins how a filter decides whether a row of text columns is shown. A CExpItem holds an operator
 * code, a text operand and two numbers and tests one text against them, and a table runs the codes
 * through both forms of Matches. A CExpression pairs its terms with the columns by index, and one
 * refusing term hides the row.
 */
#include "lobby/core/expression.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ExpItem, Operations)
{
    struct Case {
        int op;
        const char* operand;
        int first;
        int second;
        const char* text;
        bool accepts;
    };
    const std::string long129(129, 'a');
    // 128 characters is the longest text code 7 searches; one more is refused.
    const std::string long128(128, 'a');
    // Codes 4 to 9 compare text without regard to case, for equal, not equal, starts with,
    // contains, does not contain and ends with. Codes 11 to 16 compare the text's leading number,
    // with 15 taking both bounds in and 16 accepting what lies outside them. Code 0 accepts even
    // null and overlong text, while 1, 3, 10, 17 and -1 refuse what they are given.
    const Case cases[] = {
        {0, nullptr, 0, 0, nullptr, true},
        {0, nullptr, 0, 0, long129.c_str(), true},
        {4, "Holdem", 0, 0, "HOLDEM", true},
        {4, "Holdem", 0, 0, "Holdem Limit", false},
        {5, "holdem", 0, 0, "Omaha", true},
        {5, "holdem", 0, 0, "holdEM", false},
        {6, "Hold", 0, 0, "holdem", true},
        {6, "dem", 0, 0, "holdem", false},
        {7, "turbo", 0, 0, "Turbo Holdem", true},
        {7, "TURBO", 0, 0, "Holdem", false},
        {8, "rebuy", 0, 0, "Freeroll", true},
        {8, "rebuy", 0, 0, "Big REBUY", false},
        {9, "Limit", 0, 0, "Holdem LIMIT", true},
        {9, "Pot Limit", 0, 0, "Limit", false}, // shorter than the operand
        {7, "a", 0, 0, long128.c_str(), true},
        {7, "a", 0, 0, long129.c_str(), false},
        {7, "a", 0, 0, "", false},
        {7, "a", 0, 0, nullptr, false},
        {7, "", 0, 0, "abc", false}, // no operand
        {11, nullptr, 6, 0, "6/10", true},
        {11, nullptr, 0, 0, "$6", true}, // no leading number reads 0
        {12, nullptr, 6, 0, "7", true},
        {13, nullptr, 5, 0, "4", true},
        {13, nullptr, 5, 0, "5", false},
        {14, nullptr, 5, 0, "5", false},
        {14, nullptr, 5, 0, "6", true},
        {14, nullptr, 5, 0, "6/10", true},
        {14, nullptr, -5, 0, "-4", true},
        {14, nullptr, 5, 0, "99999999999999", true}, // held at the largest int
        {15, nullptr, 2, 6, "2", true},
        {15, nullptr, 2, 6, "6", true},
        {15, nullptr, 2, 6, "7", false},
        {16, nullptr, 2, 6, "1", true},
        {16, nullptr, 2, 6, "4", false},
        {1, "a", 0, 0, "a", false},
        {3, "a", 0, 0, "a", false},
        {10, "a", 0, 0, "a", false},
        {17, nullptr, 0, 0, "0", false},
        {-1, nullptr, 0, 0, "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "op " << c.op << " operand " << (c.operand ? c.operand : "(null)")
                                        << " text " << (c.text ? std::string(c.text).substr(0, 20) : "(null)"));
        // A new item for each row, since a null operand would keep the one from the row before.
        CExpItem item;
        item.Set(c.op, c.operand, c.first, c.second);
        EXPECT_EQ(item.Matches(c.text), c.accepts);
        if (c.text) {
            EXPECT_EQ(item.Matches(TString(c.text)), c.accepts);
        }
    }
}

TEST(ExpItem, NullOperandKeepsTheStoredOneAndEmptyClearsIt)
{
    CExpItem item;
    item.Set(7, "Turbo", 0, 0);
    // Code 8 now works on the kept "Turbo", so the text with turbo in it is refused.
    item.Set(8, nullptr, 0, 0);
    EXPECT_FALSE(item.Matches("turbo holdem"));
    EXPECT_TRUE(item.Matches("holdem"));
    item.Set(7, "", 0, 0);
    EXPECT_FALSE(item.Matches("turbo holdem"));
}

TEST(Expression, TermsTestTheirColumnsInOrder)
{
    CExpression filter;
    const std::vector<TString> row = {TString("Holdem"), TString("NL"), TString("$1/$2")};
    EXPECT_TRUE(filter.Matches(row)); // an empty filter shows every row

    filter.Term(1).Set(4, "nl", 0, 0);
    EXPECT_TRUE(filter.Matches(row));
    filter.Term(2).Set(11, nullptr, 2, 0);
    EXPECT_FALSE(filter.Matches(row)); // "$1/$2" reads 0
    // Terms past the columns given are not tested.
    EXPECT_TRUE(filter.Matches(std::span<const TString>(row.data(), 2)));
    // kTerms is one past the last valid index.
    EXPECT_THROW(filter.Term(CExpression::kTerms), std::out_of_range);
}

} // namespace
