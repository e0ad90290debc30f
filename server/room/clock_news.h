#pragma once
// Players online and the server's time (message 144), which the list server sends when a
// list link comes up and every 30 seconds after.
#include <cstdint>
#include <string>

namespace room {

class Link;

// The frame: "L" players online, "T" seconds since 1970.
std::string ClockNewsFrame(int64_t now, uint32_t playersOnline);
// The computer players seated at the catalogue's ring tables.
uint32_t PlayersOnline();

class ClockNews {
public:
    static constexpr uint64_t kEveryMs = 30000;

    // Only list links get the news; the first is due at once.
    ClockNews(bool listLink, uint64_t nowMs) : m_next(listLink ? nowMs : UINT64_MAX) {}

    uint64_t NextMs() const { return m_next; }
    // Sends the news when it is due; false when the link failed.
    bool SendDue(Link& link, uint64_t nowMs, uint32_t timeoutMs);

private:
    uint64_t m_next;
};

} // namespace room
