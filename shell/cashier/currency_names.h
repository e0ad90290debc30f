#pragma once
// Currency symbols and names by currency code, for the balances and the deposit result.
// Texts are Windows-1252: the pound sign is the byte 0xA3.
#include <string>
#include <string_view>

// Fills the tables; later calls do nothing. The lookups fill them too when called first.
void InitCurrencyNames();
// The table's text, or the code itself for a code it does not hold.
std::string GetCurrencySymbol(std::string_view code);
std::string GetCurrencyName(std::string_view code);
// The base currency ("usd"): true for "USD" in any case, and for no code at all.
bool IsBaseCurrency(std::string_view code);
