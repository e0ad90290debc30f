#include "lobby/background/server_clock.h"

#include "framework/leading_number.h"
#include "protocol/message.h"

namespace lobby {

void ServerClock::OnPlayersOnline(const CQZMessage& message, uint64_t nowMs)
{
    TString text;
    m_players = message.Get(TString("L"), text) ? LeadingInt(text) : 0;
    if (m_players < 0)
        m_players = 0;
    if (message.Get(TString("T"), text)) {
        const int64_t time = LeadingInt(text);
        if (time > 0) {
            m_serverTime = time;
            m_receivedMs = nowMs;
        }
    }
}

int64_t ServerClock::ServerTime(uint64_t nowMs) const
{
    if (m_serverTime == 0)
        return 0;
    return m_serverTime + int64_t((nowMs >= m_receivedMs ? nowMs - m_receivedMs : 0) / 1000);
}

} // namespace lobby
