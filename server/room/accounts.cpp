/*
 * Keeps the room's account book: Load reads a file and Parse turns each line into an Account,
 * stopping with an exception at the first bad one. After that, lookups, sign-ups and password
 * changes from several threads go through one mutex. The public methods take it and then search
 * with FindLocked or their own loop; the mutex is not recursive, so code that holds it must not
 * call Find or another locking method.
 */
#include "server/room/accounts.h"

#include <stdexcept>

#include "platform/sys/file_io.h"

namespace room {
namespace {

// Folds only A-Z, so "Demo" equals "demo" whatever the locale, while bytes outside ASCII must
// match exactly.
bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// Runs of blanks and tabs count as one separator, so no field is ever empty; a blank line gives no
// fields. The views point into the line and are good only as long as its text.
std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

} // namespace

// Works in 64 bits and writes cents only on success. The largest amount accepted is "21474836.47",
// which gives 2147483647.
bool ParseCents(std::string_view text, int32_t& cents)
{
    const size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view part = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    // Refuses ".50", "12." and "1.234": digits are needed before the dot, and one or two after it
    // if there is one.
    if (whole.empty() || part.size() > 2 || (dot != std::string_view::npos && part.empty()))
        return false;
    int64_t value = 0;
    for (char c : whole) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
        // Checking at each digit keeps a long run of digits from overflowing the 64-bit value.
        if (value > INT32_MAX)
            return false;
    }
    int64_t fraction = 0;
    for (size_t i = 0; i < 2; ++i) {
        // A missing decimal counts as 0, so "1250.5" gives fraction 50 and 1250 * 100 + 50 =
        // 125050.
        const char c = i < part.size() ? part[i] : '0';
        if (c < '0' || c > '9')
            return false;
        fraction = fraction * 10 + (c - '0');
    }
    value = value * 100 + fraction;
    if (value > INT32_MAX)
        return false;
    cents = static_cast<int32_t>(value);
    return true;
}

Accounts Accounts::Parse(std::string_view text, const std::string& origin)
{
    Accounts accounts;
    int number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack its newline; text then becomes empty and the loop ends.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::vector<std::string_view> fields = Fields(line);
        // Only a '#' at the start of the first field makes a comment, so a password may begin with
        // one.
        if (fields.empty() || fields[0].front() == '#')
            continue;
        auto fail = [&](const std::string& why) {
            throw std::runtime_error(origin + ":" + std::to_string(number) + ": " + why);
        };
        // fail always throws, so past this check fields[0] to fields[2] exist.
        if (fields.size() < 3 || fields.size() > 4)
            fail("expected: name password cash [chips]");
        Account account{std::string(fields[0]), std::string(fields[1]), 0, 0};
        if (!ParseCents(fields[2], account.cashCents))
            fail("bad cash amount '" + std::string(fields[2]) + "'");
        if (fields.size() == 4 && !ParseCents(fields[3], account.chipCents))
            fail("bad chip amount '" + std::string(fields[3]) + "'");
        // Compares without regard to case, so "Demo" after "demo" is refused as well.
        if (accounts.Find(account.name))
            fail("screen name '" + account.name + "' listed twice");
        accounts.m_accounts.push_back(std::move(account));
    }
    return accounts;
}

Accounts Accounts::Load(const std::string& path)
{
    std::string text;
    if (platform::ReadFile(path, text) != 0)
        throw std::runtime_error(path + ": cannot read the accounts file");
    return Parse(text, path);
}

const Account* Accounts::Find(std::string_view name) const
{
    std::lock_guard<std::mutex> hold(*m_lock);
    return FindLocked(name);
}

size_t Accounts::Size() const
{
    std::lock_guard<std::mutex> hold(*m_lock);
    return m_accounts.size();
}

// The check and the insertion happen under one lock, so two sign-ups for the same name cannot both
// succeed. Adding at the end of a deque leaves pointers to earlier accounts valid.
bool Accounts::SignUp(const Account& account) const
{
    std::lock_guard<std::mutex> hold(*m_lock);
    if (FindLocked(account.name))
        return false;
    m_accounts.push_back(account);
    return true;
}

bool Accounts::PasswordMatches(std::string_view name, std::string_view password) const
{
    std::lock_guard<std::mutex> hold(*m_lock);
    const Account* account = FindLocked(name);
    return account && account->password == password;
}

// The old password is checked and replaced under the same lock, so no other change can come in
// between.
bool Accounts::ChangePassword(std::string_view name, std::string_view current, std::string_view next) const
{
    std::lock_guard<std::mutex> hold(*m_lock);
    for (Account& account : m_accounts) {
        if (!SameName(account.name, name))
            continue;
        if (account.password != current)
            return false;
        account.password = next;
        return true;
    }
    return false;
}

// The caller must hold m_lock. Names are unique in the book, so the first match is the only one.
const Account* Accounts::FindLocked(std::string_view name) const
{
    for (const Account& account : m_accounts)
        if (SameName(account.name, name))
            return &account;
    return nullptr;
}

} // namespace room
