/*
 * Builds the frame with the player count and the time, and sends it on a link whenever the
 * caller's clock reaches the due time.
 */
#include "server/room/clock_news.h"

#include <ctime>

#include "protocol/message_types.h"
#include "server/room/catalog.h"
#include "server/room/link.h"
#include "server/wire.h"

namespace room {

std::string ClockNewsFrame(int64_t now, uint32_t playersOnline)
{
    return server::BinaryFrame(msgtype::kPlayersOnline,
                               server::BigEndian32(playersOnline) + server::BigEndian32(uint32_t(now)));
}

uint32_t PlayersOnline()
{
    uint32_t seated = 0;
    for (const CatalogTable& t : RingTables())
        seated += uint32_t(t.players.size());
    return seated;
}

bool ClockNews::SendDue(Link& link, uint64_t nowMs, uint32_t timeoutMs)
{
    if (nowMs < m_next)
        return true;
    // Counted from now rather than from the missed due time, so a late call sends one frame, not a
    // backlog.
    m_next = nowMs + kEveryMs;
    return link.Send(ClockNewsFrame(int64_t(std::time(nullptr)), PlayersOnline()), timeoutMs);
}

} // namespace room
