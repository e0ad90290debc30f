/*
 * Reads numbers and lower-cased ASCII letters out of list texts, independent of the locale. Both
 * number readers take the leading number and ignore what follows: LeadingCents returns whole
 * hundredths, DollarFreeNumber a double. A comma ends the number, so "1,500" reads as one.
 */
#include "lobby/lists/sort_text.h"

#include <limits>

namespace lobby {

std::string Lowered(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

int64_t LeadingCents(std::string_view t)
{
    size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        negative = t[i++] == '-';
    constexpr int64_t kLimit = std::numeric_limits<int64_t>::max() / 1000;
    int64_t whole = 0;
    // Past the limit further digits no longer count but are still stepped over, so the times 100
    // below fits and the point is still found.
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
        whole = whole < kLimit ? whole * 10 + (t[i] - '0') : whole;
    int64_t cents = whole * 100;
    if (i < t.size() && t[i] == '.') {
        int64_t scale = 10;
        // scale runs 10, 1, 0, so two decimals count: "1.239" gives 100 + 20 + 3 = 123.
        for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9' && scale > 0; ++i, scale /= 10)
            cents += (t[i] - '0') * scale;
    }
    return negative ? -cents : cents;
}

double DollarFreeNumber(std::string_view text)
{
    std::string s;
    // A "$" goes wherever it stands, so "-$5" reads as -5.
    for (char c : text)
        if (c != '$')
            s += c;
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    double value = 0, scale = 1;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (s[i] == '.' && !point) {
            point = true;
            continue;
        }
        if (s[i] < '0' || s[i] > '9')
            break;
        if (point) {
            scale /= 10;
            value += (s[i] - '0') * scale;
        } else {
            value = value * 10 + (s[i] - '0');
        }
    }
    return negative ? -value : value;
}

} // namespace lobby
