#include "shell/cashier/cashier_balance.h"

#include "shell/cashier/currency_names.h"

namespace cashier {
namespace {

std::optional<std::string> Field(const CQZMessage& message, const char* key)
{
    TString value;
    if (!message.Get(key, value))
        return std::nullopt;
    return ToStd(value);
}

} // namespace

std::optional<PlayChips> ReadPlayChips(const CQZMessage& message)
{
    const std::optional<std::string> available = Field(message, "AVAIL");
    if (!available)
        return std::nullopt;
    return PlayChips{*available, Field(message, "INPLAY").value_or(""), Field(message, "TOTAL").value_or("")};
}

std::string PointsText(const std::string& value)
{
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
    money.error = Field(message, "ERRORDESC").value_or("");
    if (!money.error.empty())
        return money;
    std::string code = Field(message, "CURRENCYCODE").value_or("");
    if (code.empty())
        code = "USD";
    money.mode = IsBaseCurrency(code) ? kModeBaseCurrency : kModeAccountCurrency;
    const auto dollars = [&](const char* key) -> std::optional<std::string> {
        if (const std::optional<std::string> value = Field(message, key))
            return "$" + *value;
        return std::nullopt;
    };
    money.available = dollars("DOLLARBALANCE");
    money.inPlay = dollars("INPLAY");
    money.total = dollars("TOTAL");
    money.points = PointsText(Field(message, "PCPGLOBAL").value_or(""));
    const std::string promo = Field(message, "PCPPROMO").value_or("");
    if (!promo.empty())
        money.promoPoints = promo;
    if (money.mode == kModeAccountCurrency) {
        money.currencyName = GetCurrencyName(code);
        money.nativeBalance = GetCurrencySymbol(code) + Field(message, "NATIVEBALANCE").value_or("");
        money.exchangeRate = Field(message, "EXCHANGERATE").value_or("");
    }
    return money;
}

} // namespace cashier
