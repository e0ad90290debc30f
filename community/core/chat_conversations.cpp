/*
 * Tracks the open chat conversations by name and which one is current, and decides whether a typed
 * line may go out.
 */
#include "community/core/chat_conversations.h"

bool ChatConversations::Open(std::string_view name, int tableClass)
{
    // An existing conversation keeps its title, but its table class is updated either way.
    auto [it, added] = m_titles.try_emplace(std::string(name));
    it->second.tableClass = tableClass;
    return added;
}

bool ChatConversations::Select(std::string_view name)
{
    // The name becomes current even when it has no conversation; Gate then answers kNothing.
    m_current = std::string(name);
    return Has(name);
}

std::optional<std::string> ChatConversations::Close(std::string_view name)
{
    const auto it = m_titles.find(name);
    if (it != m_titles.end())
        m_titles.erase(it);
    if (m_titles.empty())
        return std::nullopt;
    // Offers the first one left as the next to show, without changing m_current; that takes a
    // Select.
    return m_titles.begin()->first;
}

std::string ChatConversations::Caption(std::string_view name) const
{
    const auto it = m_titles.find(name);
    return (it == m_titles.end() ? std::string() : it->second.title) + " Options";
}

ChatConversations::SendGate ChatConversations::Gate(bool loggedIn, bool realMoneyAccount) const
{
    const auto it = m_titles.find(m_current);
    if (!loggedIn || it == m_titles.end())
        return SendGate::kNothing;
    const int tableClass = it->second.tableClass;
    // Without a real money account, only a conversation of class kPlayMoney may send.
    if (!realMoneyAccount && tableClass != kPlayMoney)
        return SendGate::kRefused;
    return SendGate::kSend;
}
