#pragma once
// Small readings of list texts that the lobby lists' orders share.
#include <cstdint>
#include <string>
#include <string_view>

namespace lobby {

inline char LowerChar(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
std::string Lowered(std::string_view text);
// The leading decimal number (blanks, a sign, digits, '.', digits; a comma ends it) times
// 100, cut to an integer and held within 64 bits; 0 when there is none.
int64_t LeadingCents(std::string_view text);
// The leading decimal number with every "$" removed first; 0 when there is none.
double DollarFreeNumber(std::string_view text);
// Orders of plain numbers and byte texts, -1, 0 or 1.
template <class T>
int Order(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace lobby
