#include "lobby/background/server_clock.h"

#include <climits>

#include "protocol/message_field.h"

namespace lobby {

void ServerClock::OnPlayersOnline(const CQZMessage& message, uint64_t nowMs)
{
    m_players = ReadInt(message, "L", 0, INT_MAX).value_or(0);
    if (const std::optional<int64_t> time = ReadInt<int64_t>(message, "T", 1, INT64_MAX)) {
        m_serverTime = *time;
        m_receivedMs = nowMs;
    }
}

int64_t ServerClock::ServerTime(uint64_t nowMs) const
{
    if (m_serverTime == 0)
        return 0;
    return m_serverTime + int64_t((nowMs >= m_receivedMs ? nowMs - m_receivedMs : 0) / 1000);
}

uint64_t ServerClock::NextSecondMs(uint64_t nowMs) const
{
    if (m_serverTime == 0 || nowMs < m_receivedMs)
        return nowMs + 1000;
    return m_receivedMs + ((nowMs - m_receivedMs) / 1000 + 1) * 1000;
}

} // namespace lobby
