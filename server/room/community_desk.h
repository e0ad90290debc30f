#pragma once
// The room's chat, shared by every game link: the lobby chat (258 subscribes a link, 49 goes
// to every subscribed link) with its house players talking while anyone listens, and the
// manager's desk (91 opens, 87 is echoed and answered, 90 closes). What it says goes out
// through the links' outboxes; one lock guards it all, and the clock is the caller's.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string>

#include "protocol/message.h"
#include "server/room/engine/table.h"

namespace room {

class CommunityDesk {
public:
    using Deliver = std::function<void(PersonId, const CQZMessage&)>;
    using LogLine = std::function<void(const std::string&)>;

    static constexpr size_t kMaxLine = 255;
    static constexpr uint64_t kNever = UINT64_MAX;
    static constexpr const char* kManagerName = "Manager Mia";

    CommunityDesk(Deliver deliver, LogLine log, uint32_t seed = 7);

    // A game link's message; false when it is not the desk's. account: the link's logged-in
    // screen name (empty before log-in).
    bool Take(PersonId person, const std::string& account, const CQZMessage& message, uint64_t nowMs);
    void Drop(PersonId person);
    // Says the house lines due at nowMs; returns when the next one is due (kNever while
    // nobody listens).
    uint64_t Tick(uint64_t nowMs);

private:
    void Broadcast(const CQZMessage& message);
    void HouseLine();
    static CQZMessage ManagerLine(const std::string& admin, const std::string& text);

    Deliver m_deliver;
    LogLine m_log;
    std::mutex m_lock;
    std::set<PersonId> m_subscribed;
    std::mt19937 m_random;
    uint64_t m_nextHouse = kNever;
    uint32_t m_houseCount = 0;
    uint32_t m_sayings = 0;
};

} // namespace room
