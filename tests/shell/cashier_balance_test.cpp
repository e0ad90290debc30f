// What the cashier page reads from the balance replies: the currency's mode and rows, the
// dollar fields, the points and the error.
#include "shell/cashier/cashier_balance.h"

#include <gtest/gtest.h>

#include "protocol/message_types.h"

namespace {

// Builds replies field by field and checks what the cashier's readers make of them: texts ready to
// show, not numbers. Amounts a reply may lack come back as optionals, so a missing one stays apart
// from a zero. The readers are called directly, without a page.
CQZMessage Reply(std::initializer_list<std::pair<const char*, const char*>> fields)
{
    CQZMessage m(msgtype::kDepositResult);
    for (const auto& [key, value] : fields)
        m.Set(key, value);
    return m;
}

TEST(CashierBalanceTest, TheCurrencyCodePicksTheModeAndTheAccountRows)
{
    struct Case {
        const char* code; // null: no "CURRENCYCODE"
        int mode;
        const char* name;
        const char* native;
    };
    // The pound sign is the single byte A3. Its literal is split from "80.10" because a hex escape
    // takes in all hex digits that follow, and would swallow the 8 and the 0.
    const Case cases[] = {
        {"USD", cashier::kModeBaseCurrency, "", ""},
        {"usd", cashier::kModeBaseCurrency, "", ""},
        {"", cashier::kModeBaseCurrency, "", ""},
        {nullptr, cashier::kModeBaseCurrency, "", ""},
        // The euro has no symbol: its code stands in front.
        {"EUR", cashier::kModeAccountCurrency, "Euro", "EUR80.10"},
        {"GBP", cashier::kModeAccountCurrency, "Pounds Sterling",
         "\xA3"
         "80.10"},
        {"XYZ", cashier::kModeAccountCurrency, "XYZ", "XYZ80.10"},
    };
    for (const Case& c : cases) {
        CQZMessage m = Reply({{"DOLLARBALANCE", "100.50"}, {"NATIVEBALANCE", "80.10"}, {"EXCHANGERATE", "1.2547"}});
        // A null code leaves the key out, which must read the same as an empty one: the base
        // currency.
        if (c.code)
            m.Set("CURRENCYCODE", c.code);
        const cashier::RealMoney money = cashier::ReadRealMoney(m);
        SCOPED_TRACE(c.code ? c.code : "(none)");
        EXPECT_EQ(money.mode, c.mode);
        EXPECT_EQ(money.currencyName, c.name);
        EXPECT_EQ(money.nativeBalance, c.native);
        // In base-currency mode the rate is left empty although the reply carries one.
        EXPECT_EQ(money.exchangeRate, c.mode == cashier::kModeAccountCurrency ? "1.2547" : "");
        EXPECT_EQ(money.available, "$100.50");
    }
}

TEST(CashierBalanceTest, DollarFieldsOnlyWhereTheReplyHasThem)
{
    const cashier::RealMoney money = cashier::ReadRealMoney(Reply({{"INPLAY", "1,234.56"}, {"PCPPROMO", "25"}}));
    EXPECT_FALSE(money.available);
    EXPECT_EQ(money.inPlay, "$1,234.56");
    EXPECT_FALSE(money.total);
    EXPECT_EQ(money.points, "0");
    EXPECT_EQ(money.promoPoints, "25");
    EXPECT_FALSE(cashier::ReadRealMoney(Reply({{"PCPPROMO", ""}})).promoPoints);

    // With an error in the reply, the TOTAL beside it is ignored.
    const cashier::RealMoney error = cashier::ReadRealMoney(Reply({{"ERRORDESC", "Cage closed"}, {"TOTAL", "5"}}));
    EXPECT_EQ(error.error, "Cage closed");
    EXPECT_FALSE(error.total);
}

// The number is checked but its text is kept: "0.5" stays "0.5", while "1.2.3" and "00" become
// "0".
TEST(CashierBalanceTest, PointsThatAreNoPositiveNumberReadZero)
{
    const std::pair<const char*, const char*> cases[] = {
        {"-1", "0"},    {"0", "0"},   {"abc", "0"},   {"", "0"},        {"00", "0"},
        {"1.2.3", "0"}, {"12", "12"}, {"0.5", "0.5"}, {"1500", "1500"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(cashier::PointsText(in), out) << in;
}

TEST(CashierBalanceTest, PlayChipsNeedAvail)
{
    CQZMessage m(msgtype::kPlayMoneyBalance);
    m.Set("INPLAY", "10");
    EXPECT_FALSE(cashier::ReadPlayChips(m));
    // The same message, still with its INPLAY, is accepted once AVAIL is there.
    m.Set("AVAIL", "4,990");
    m.Set("TOTAL", "5,000");
    const std::optional<cashier::PlayChips> chips = cashier::ReadPlayChips(m);
    ASSERT_TRUE(chips);
    EXPECT_EQ(chips->available, "4,990");
    EXPECT_EQ(chips->inPlay, "10");
    EXPECT_EQ(chips->total, "5,000");
}

} // namespace
