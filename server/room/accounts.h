#pragma once
// The room's players, read from a plain text file, one account a line:
//
//   # screen name, password, cash balance, play chips (optional, 0 when left out)
//   demo   demo123   1250.00   5000
//
// Fields are separated by blanks or tabs, so names and passwords hold none. Amounts are
// decimal with up to two decimals ("1250", "1250.5", "1250.50"). Blank lines and lines
// starting with '#' are skipped. Screen names compare without regard to ASCII case; a name
// listed twice is an error.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace room {

struct Account {
    std::string name;
    std::string password;
    int32_t cashCents = 0;
    int32_t chipCents = 0;
};

class Accounts {
public:
    // Throws std::runtime_error naming the origin and line of the first bad line.
    static Accounts Parse(std::string_view text, const std::string& origin);
    static Accounts Load(const std::string& path);

    // The account of that screen name, or null.
    const Account* Find(std::string_view name) const;
    size_t Size() const { return m_accounts.size(); }
    template <typename F>
    void ForEach(F f) const
    {
        for (const Account& a : m_accounts)
            f(a);
    }

private:
    std::vector<Account> m_accounts;
};

// "1250.50" -> 125050; false for anything else, negative amounts and amounts past 32 bits.
bool ParseCents(std::string_view text, int32_t& cents);

} // namespace room
