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
#include <deque>
#include <memory>
#include <mutex>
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

    // The account of that screen name, or null. Accounts never move or go while the room
    // runs, so the pointer stays good.
    const Account* Find(std::string_view name) const;
    size_t Size() const;
    template <typename F>
    void ForEach(F f) const
    {
        std::lock_guard<std::mutex> hold(*m_lock);
        for (const Account& a : m_accounts)
            f(a);
    }

    // A new account from the sign-up: false, and nothing added, when the name is taken. The
    // one change the book takes while the links share it, under its lock.
    bool SignUp(const Account& account) const;
    // Passwords change while the links read them, so both go through the lock. False for an
    // unknown name.
    bool PasswordMatches(std::string_view name, std::string_view password) const;
    // The password becomes next when current is the account's; false (nothing changed) else.
    bool ChangePassword(std::string_view name, std::string_view current, std::string_view next) const;

private:
    const Account* FindLocked(std::string_view name) const;

    mutable std::deque<Account> m_accounts;
    std::unique_ptr<std::mutex> m_lock = std::make_unique<std::mutex>();
};

// "1250.50" -> 125050; false for anything else, negative amounts and amounts past 32 bits.
bool ParseCents(std::string_view text, int32_t& cents);

} // namespace room
