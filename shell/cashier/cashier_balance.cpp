/*
 * Copies balance fields out of a reply into display texts; the amounts stay strings and are not
 * turned into numbers. ReadRealMoney settles the error first, then the currency code, which picks
 * the mode, and the mode decides whether the account-currency rows are filled.
 */
#include "shell/cashier/cashier_balance.h"

#include "shell/cashier/currency_names.h"
#include "protocol/message_field.h"

namespace cashier {
std::optional<PlayChips> ReadPlayChips(const CQZMessage& message)
{
    const std::optional<std::string> available = FindField(message, "AVAIL");
    if (!available)
        return std::nullopt;
    return PlayChips{*available, FindField(message, "INPLAY").value_or(""), FindField(message, "TOTAL").value_or("")};
}

std::string PointsText(const std::string& value)
{
    // A second point ends in the last branch, as do signs and blanks: "1.2.3" and "-5" give "0".
    // "0.50" passes unchanged, while "0.00" and "." give "0" for want of a digit above zero.
    bool digit = false, nonZero = false, point = false;
    for (char c : value) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            digit = true;
            nonZero = nonZero || c != '0';
        } else {
            return "0";
        }
    }
    return digit && nonZero ? value : "0";
}

RealMoney ReadRealMoney(const CQZMessage& message)
{
    RealMoney money;
    money.error = FindField(message, "ERRORDESC").value_or("");
    if (!money.error.empty())
        return money;
    // A missing code and an empty one both count as USD, which leads to mode 0.
    std::string code = FindField(message, "CURRENCYCODE").value_or("");
    if (code.empty())
        code = "USD";
    money.mode = IsBaseCurrency(code) ? kModeBaseCurrency : kModeAccountCurrency;
    const auto dollars = [&](const char* key) -> std::optional<std::string> {
        if (const std::optional<std::string> value = FindField(message, key))
            return "$" + *value;
        return std::nullopt;
    };
    money.available = dollars("DOLLARBALANCE");
    money.inPlay = dollars("INPLAY");
    money.total = dollars("TOTAL");
    money.points = PointsText(FindField(message, "PCPGLOBAL").value_or(""));
    const std::string promo = FindField(message, "PCPPROMO").value_or("");
    if (!promo.empty())
        money.promoPoints = promo;
    if (money.mode == kModeAccountCurrency) {
        money.currencyName = GetCurrencyName(code);
        // A code without a symbol stands in for it: EUR with 12.50 reads "EUR12.50".
        money.nativeBalance = GetCurrencySymbol(code) + FindField(message, "NATIVEBALANCE").value_or("");
        money.exchangeRate = FindField(message, "EXCHANGERATE").value_or("");
    }
    return money;
}

} // namespace cashier
