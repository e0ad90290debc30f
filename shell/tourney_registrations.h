#pragma once
// Tourney registrations in progress: a second request for the same tourney is refused until
// the server answers or a minute has passed. Times are clock milliseconds.
#include <cstdint>
#include <map>

class TourneyRegistrations {
public:
    static constexpr uint64_t kPatienceMs = 60000;

    // False when a registration for this tourney is already in progress.
    bool Begin(int32_t id, uint64_t now) { return m_deadlines.emplace(id, now + kPatienceMs).second; }
    void End(int32_t id) { m_deadlines.erase(id); }
    // Drops every registration whose minute has passed.
    void Expire(uint64_t now)
    {
        std::erase_if(m_deadlines, [now](const auto& entry) { return entry.second <= now; });
    }

private:
    std::map<int32_t, uint64_t> m_deadlines;
};
