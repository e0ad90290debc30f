#pragma once
// The buddies the server reports (type 187), keyed by lower-cased name, with the texts the
// list shows for them, the order of its rows, the player's privacy choice and the quiet time
// after a log-in in which buddies coming online raise no alert. Qt-free; GUI thread.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class CQZMessage;

struct BuddyPlace {
    std::string name;
    int32_t id = 0;
};

struct BuddyEntry {
    std::string name;
    std::string tip;
    bool online = false;
    bool hasTables = false;
    bool hasTourneys = false;
    std::vector<BuddyPlace> tables; // in message order
    std::vector<BuddyPlace> tourneys;
};

// A row of the list: a group header or a buddy.
struct BuddyRow {
    enum Kind : int { kOnlineHeader = -1, kOfflineHeader = -2, kBuddy = 0 };
    Kind kind = kBuddy;
    const BuddyEntry* entry = nullptr; // buddies only
};

class BuddyBook {
public:
    // Buddies coming online this long after a log-in (monotonic ms) raise no alert, so a log-in
    // does not flood the news strips with everybody already there.
    static constexpr uint64_t kQuietMs = 5000;

    struct Update {
        const BuddyEntry* entry = nullptr; // null: the message named nobody
        std::string alert; // "'N' is now online", or empty
    };
    // Takes a buddy status; the entry is created when the name is new.
    Update Apply(const CQZMessage& status, uint64_t nowMs);
    // Starts the quiet time (each log-in starts a new one).
    void MuteAfterLogin(uint64_t nowMs);

    const BuddyEntry* Find(std::string_view name) const;
    // False when the name was not a buddy.
    bool Remove(std::string_view name);
    void Clear() { m_entries.clear(); }
    const std::map<std::string, BuddyEntry>& Entries() const { return m_entries; }
    // "Online", its buddies, "Offline", its buddies; each group by lower-cased name.
    std::vector<BuddyRow> Rows() const;

    // The login reply's choice: true lets every user see the player online.
    void SetPrivacy(bool all) { m_privacyAll = all; }
    bool PrivacyAll() const { return m_privacyAll; }
    // The player's choice from the menu: true when it changed, and so must reach the server.
    bool ChoosePrivacy(bool all);

private:
    std::map<std::string, BuddyEntry> m_entries;
    bool m_quiet = false;
    uint64_t m_quietStart = 0;
    bool m_privacyAll = true;
};

std::string BuddyKey(std::string_view name);
// The hover text of an entry as it stands.
std::string BuddyTip(const BuddyEntry& entry);
