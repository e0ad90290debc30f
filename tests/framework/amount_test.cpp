/*
 * Checks the conversion between decimal text and whole cents in both directions. One table of
 * texts runs through the C-string, TString and view parsers, so the three must agree on each row.
 * The table is used twice, once under the locale in force and once under a decimal-comma locale if
 * the machine has one. Formatting has its own table, with and without thousands grouping.
 */
#include "framework/amount.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

namespace {

// Digits past the second decimal are cut, not rounded (1.239 gives 123), and parsing stops at the
// first character that cannot continue the number (1e3 gives 100). A value outside int32_t gives
// 0: 21474836.48 would be 2147483648 cents, one above the maximum, while the same amount with a
// minus sign just fits.
const struct ParseRow {
    const char* text;
    int32_t cents;
} kParseRows[] = {
    {"0.29", 29},
    {"2.55", 255},
    {"1.15", 115},
    {"1,234.56", 123456},
    {"1.239", 123},
    {"abc", 0},
    {"inf", 0},
    {"nan", 0},
    {"12", 1200},
    {"", 0},
    {"  7.5", 750},
    {"-3.07", -307},
    {".5", 50},
    {"5.", 500},
    {"-", 0},
    {".", 0},
    {"12abc", 1200},
    {"1e3", 100},
    {"0x10", 0},
    {"21474836.47", 2147483647},
    {"21474836.48", 0},
    {"-21474836.48", INT32_MIN},
    {"99999999999999999999", 0},
    {"1,000,000", 100000000},
};

void ExpectParseTable()
{
    for (const ParseRow& r : kParseRows) {
        EXPECT_EQ(ParseAmountCStr(r.text), r.cents) << '"' << r.text << '"';
        EXPECT_EQ(ParseAmountStr(TString(r.text)), r.cents) << '"' << r.text << '"';
        // A view ends where it ends, with the next text's digits right behind it.
        const std::string joined = std::string(r.text) + "99";
        // Reading past the view would turn "12" into 1299 and give 129900 instead of 1200.
        EXPECT_EQ(ParseAmountView(std::string_view(joined).substr(0, std::strlen(r.text))), r.cents)
            << '"' << r.text << '"';
    }
}

TEST(Amount, ParsesDecimalTextExactly)
{
    ExpectParseTable();
    EXPECT_EQ(MakeAmount(TString("3.10")), 310);
    EXPECT_EQ(ParseAmountCStr(nullptr), 0);
    EXPECT_EQ(ParseAmountStr(TString("4.5\0"
                                     "9",
                                     5)),
              450); // a zero byte ends the number
}

TEST(Amount, ParsingIgnoresADecimalCommaLocale)
{
    const char* const candidates[] = {"de_DE.UTF-8", "de_DE.utf8",  "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8",
                                      "ru_RU.UTF-8", "es_ES.UTF-8", "it_IT.UTF-8", "pt_BR.UTF-8"};
    // The name is copied because a later setlocale call may overwrite the string it returned.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    const char* found = nullptr;
    for (const char* name : candidates)
        if (std::setlocale(LC_ALL, name)) {
            found = name;
            break;
        }
    // A setlocale call that fails changes nothing, so skipping here needs no restore.
    if (!found)
        GTEST_SKIP() << "no decimal-comma locale installed";
    ExpectParseTable();
    EXPECT_EQ(std::string(FormatCents(123456, true).c_str()), "1,234.56");
    // The locale belongs to the whole process, so later tests would inherit it.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(Amount, FormatsCentsWithOptionalGrouping)
{
    // Whole amounts drop their decimals, others keep both digits (250 gives 2.50). INT32_MIN has
    // no positive int32_t counterpart, so its sign cannot be removed by a 32-bit negation.
    const struct {
        int32_t cents;
        bool grouping;
        const char* text;
    } rows[] = {
        {0, false, "0"},
        {5, false, "0.05"},
        {123456, false, "1234.56"},
        {123456, true, "1,234.56"},
        {100000000, true, "1,000,000"},
        {250, false, "2.50"},
        {99999, true, "999.99"},
        {-105, false, "-1.05"},
        {-123456, true, "-1,234.56"},
        {INT32_MIN, true, "-21,474,836.48"},
    };
    for (const auto& r : rows)
        EXPECT_STREQ(FormatCents(r.cents, r.grouping).c_str(), r.text) << r.cents;
}

} // namespace
