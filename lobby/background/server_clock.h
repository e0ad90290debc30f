#pragma once
// What the lobby knows of the server's clock and of the players online, from message 144
// ("L" players, "T" seconds since 1970). The time runs on between two messages by the local
// monotonic clock, so the panel shows every second.
#include <cstdint>

class CQZMessage;

namespace lobby {

class ServerClock {
public:
    // A message without "L" counts 0 players; one without a usable "T" keeps the time.
    void OnPlayersOnline(const CQZMessage& message, uint64_t nowMs);

    // The server's time now; 0 before any message told it.
    int64_t ServerTime(uint64_t nowMs) const;
    // When ServerTime next moves on (a second after now while no time is known).
    uint64_t NextSecondMs(uint64_t nowMs) const;
    // -1 until a message told it.
    int PlayersOnline() const { return m_players; }

private:
    int64_t m_serverTime = 0;
    uint64_t m_receivedMs = 0;
    int m_players = -1;
};

} // namespace lobby
