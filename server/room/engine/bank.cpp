/*
 * Keeps each account's available money and the amount it has taken to tables, with cash and play
 * chips apart. BuyIn moves cents from one to the other, CashOut returns a stack, and each access
 * takes the lock and finds the account by its lower-cased name.
 */
#include "server/room/engine/bank.h"

#include <algorithm>

namespace room {
namespace {

std::string Key(const std::string& name)
{
    std::string key = name;
    std::transform(key.begin(), key.end(), key.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return key;
}

} // namespace

Bank::Bank(const Accounts& accounts)
{
    accounts.ForEach([this](const Account& a) { Add(a); });
}

void Bank::Add(const Account& a)
{
    std::lock_guard<std::mutex> hold(m_lock);
    // Replaces any earlier entry, amounts in play included.
    m_balances[Key(a.name)] = {a.cashCents, 0, a.chipCents, 0};
}

bool Bank::BuyIn(const std::string& account, bool playMoney, int64_t cents)
{
    std::lock_guard<std::mutex> hold(m_lock);
    const auto it = m_balances.find(Key(account));
    if (it == m_balances.end() || cents <= 0)
        return false;
    int64_t& available = playMoney ? it->second.chips : it->second.cash;
    int64_t& inPlay = playMoney ? it->second.chipsInPlay : it->second.cashInPlay;
    if (available < cents)
        return false;
    available -= cents;
    inPlay += cents;
    return true;
}

void Bank::CashOut(const std::string& account, bool playMoney, int64_t stack, int64_t boughtIn)
{
    std::lock_guard<std::mutex> hold(m_lock);
    const auto it = m_balances.find(Key(account));
    if (it == m_balances.end())
        return;
    (playMoney ? it->second.chips : it->second.cash) += stack;
    int64_t& inPlay = playMoney ? it->second.chipsInPlay : it->second.cashInPlay;
    // The whole stack became available, but only the buy-ins leave play: after buying in for 1000
    // and leaving with 1500, available gains 1500 and in play drops by 1000, stopping at zero.
    inPlay = std::max<int64_t>(0, inPlay - boughtIn);
}

Balance Bank::Of(const std::string& account) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    const auto it = m_balances.find(Key(account));
    return it == m_balances.end() ? Balance{} : it->second;
}

bool Bank::Has(const std::string& account) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_balances.count(Key(account)) != 0;
}

} // namespace room
