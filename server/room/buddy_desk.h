#pragma once
// The room's side of the buddy lists, profiles and password changes. It keeps each account's
// buddies, privacy choice and profile in memory, knows which links are logged in as whom, and
// tells the other links when a buddy comes or goes. With the demo seeds, "demo" starts with
// three buddies: Ann at the demo table, Bert who comes online a while after each log-in of
// the demo and leaves with it, and Cleo who stays away. Safe to call from every client thread.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "protocol/message.h"
#include "server/room/accounts.h"
#include "server/room/engine/table.h"
#include "server/room/game_desk.h"

namespace room {

struct BuddyDeskOptions {
    bool demoSeeds = false;
    uint32_t arrivalDelayMs = 10000; // Bert's, after the demo's log-in
    // With the demo seeds: Dot, online at seven tables and registered for six tourneys, more
    // than a buddy's menu lists.
    bool busyBuddy = false;
};

inline constexpr size_t kProfileValueMax = 255;
inline constexpr size_t kBusyBuddyTables = 7;
inline constexpr size_t kBusyBuddyTourneys = 6;

class BuddyDesk {
public:
    using Deliver = std::function<void(PersonId, const CQZMessage&)>;

    // deliver reaches another link (its mailbox); it is called without the desk's lock held.
    BuddyDesk(const Accounts& accounts, BuddyDeskOptions options, Deliver deliver);

    // An accepted log-in on the link: the reply gets the privacy choice ("BA"), the answer one
    // buddy status per buddy, and the accounts listing this one hear of it.
    void LogIn(PersonId person, const std::string& account, uint64_t nowMs, DeskAnswer& answer);
    // A new account: the location given at sign-up starts its profile.
    void SignedUp(const std::string& account, const std::string& location);
    // The link ended or logged out; when it was the account's last, those listing it hear it
    // went.
    void LogOut(PersonId person);
    // Buddy list (184-186), profile (71, 72) and password (81) requests of a logged-in link;
    // false for other types and before a log-in.
    bool Answer(PersonId person, const CQZMessage& request, DeskAnswer& answer);
    // Seeded arrivals due for the link by nowMs, and when the next one is (UINT64_MAX: none).
    void Due(PersonId person, uint64_t nowMs, DeskAnswer& answer);
    uint64_t NextMs(PersonId person) const;

private:
    struct Book {
        std::map<std::string, std::string> buddies; // lower-cased name -> name as added
        bool privacyAll = true;
        std::map<std::string, std::string> profile; // by the save's keys
    };
    struct Presence { // a seeded buddy that no link plays
        bool online = false;
        std::vector<std::pair<std::string, uint32_t>> tables, tourneys;
    };
    struct Arrival {
        uint64_t dueMs;
        std::string name;
    };
    using Outbox = std::vector<std::pair<PersonId, CQZMessage>>;

    // The status of name as viewer sees it.
    CQZMessage StatusLocked(const std::string& name, const std::string& viewer) const;
    bool OnlineLocked(const std::string& key) const;
    // Every other link whose account lists name hears its status.
    void TellListersLocked(const std::string& name, Outbox& out) const;
    void Send(Outbox& out);

    const Accounts& m_accounts;
    const BuddyDeskOptions m_options;
    Deliver m_deliver;
    mutable std::mutex m_lock;
    std::map<std::string, Book> m_books; // by lower-cased account
    std::map<PersonId, std::string> m_links; // logged-in links and their accounts
    std::map<std::string, Presence> m_seeded; // by lower-cased name
    std::map<PersonId, std::vector<Arrival>> m_arrivals;
};

} // namespace room
