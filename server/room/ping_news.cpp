#include "server/room/ping_news.h"

#include "protocol/message_types.h"

namespace room {

CQZMessage PingTimeMessage()
{
    CQZMessage ping(msgtype::kPingTime);
    ping.Set("PINGTIME", "1 ms"); // the room is on this machine
    return ping;
}

std::optional<CQZMessage> PingNews::TakeDue(uint64_t nowMs)
{
    if (nowMs < m_next)
        return std::nullopt;
    m_next = nowMs + kEveryMs;
    return PingTimeMessage();
}

} // namespace room
