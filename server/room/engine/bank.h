#pragma once
// Balances of the room's accounts while it runs: buy-ins take from them, leaving a table pays
// the stack back. Shared by the link threads (balance replies) and the room loop (tables).
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "server/room/accounts.h"

namespace room {

struct Balance {
    int64_t cash = 0; // available, cents
    int64_t cashInPlay = 0;
    int64_t chips = 0; // play chips, cents
    int64_t chipsInPlay = 0;
};

class Bank {
public:
    Bank() = default;
    explicit Bank(const Accounts& accounts);
    void Add(const Account& account);

    // Moves an amount from the account to a table; false (and nothing moves) when it does
    // not hold that much or is unknown.
    bool BuyIn(const std::string& account, bool playMoney, int64_t cents);
    // A stack back from a table; boughtIn is what the seat took from the account in all.
    void CashOut(const std::string& account, bool playMoney, int64_t stack, int64_t boughtIn);
    Balance Of(const std::string& account) const;
    // False for an account that signed up after the room opened: it has no bank entry yet.
    bool Has(const std::string& account) const;

private:
    mutable std::mutex m_lock;
    std::map<std::string, Balance> m_balances; // by lower-cased screen name
};

} // namespace room
