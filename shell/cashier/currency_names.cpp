/*
 * Finds display texts by currency code in two tables that are built once and only read afterwards.
 * Fewer codes have a symbol than a name, so a code can miss in one table and be found in the
 * other. IsBaseCurrency uses neither table.
 */
#include "shell/cashier/currency_names.h"

#include <cctype>
#include <map>

namespace {

struct Tables {
    // With std::less<>, find takes a string_view without building a string for it.
    std::map<std::string, std::string, std::less<>> symbols;
    std::map<std::string, std::string, std::less<>> names;
};

const Tables& CurrencyTables()
{
    // A local static is built at the first call, and just once even when several threads arrive
    // together.
    static const Tables tables = [] {
        Tables t;
        t.symbols = {{"GBP", "\xA3"}, {"USD", "$"}, {"AUS", "AUS$"}, {"HKD", "HK$"},
                     {"SGD", "$"},    {"TB", "#"},  {"CYP", "\xA3"}};
        t.names = {
            {"TWD", "New Taiwanese Dollar"},
            {"KRW", "Korean Won"},
            {"JPY", "Japanese Yen"},
            {"GBP", "Pounds Sterling"},
            {"USD", "US Dollars"},
            {"ESP", "Spanish Pesetas"},
            {"AUS", "Australian Dollars"},
            {"HKD", "Hong Kong Dollars"},
            {"IEP", "Irish Punts"},
            {"SGD", "Singapore Dollars"},
            {"TB", "Thai Baht"},
            {"DEM", "D-Mark"},
            {"GRD", "Greek Drachma"},
            {"CYP", "Cypriot Pounds"},
            {"KelP", "KelPoints"},
            {"EUR", "Euro"},
            {"FRF", "French francs"},
            {"CHF", "Swiss francs"},
            {"PTE", "Portugeuse escudos"},
            {"NLG", "Dutch guilders"},
            {"ITL", "Italian lira"},
            {"MR", "Malaysian Ringitt"},
            {"CNY", "Renminbi"},
        };
        return t;
    }();
    return tables;
}

std::string Lookup(const std::map<std::string, std::string, std::less<>>& table, std::string_view code)
{
    // Keys match exactly, case included: "usd" is not found and comes back as "usd", although
    // IsBaseCurrency accepts it.
    const auto it = table.find(code);
    return it != table.end() ? it->second : std::string(code);
}

} // namespace

void InitCurrencyNames()
{
    CurrencyTables();
}

std::string GetCurrencySymbol(std::string_view code)
{
    return Lookup(CurrencyTables().symbols, code);
}

std::string GetCurrencyName(std::string_view code)
{
    return Lookup(CurrencyTables().names, code);
}

bool IsBaseCurrency(std::string_view code)
{
    if (code.empty())
        return true;
    std::string lower(code);
    // tolower is undefined for negative values other than EOF, hence the cast for bytes above
    // 0x7F.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "usd";
}
