/*
 * Keeps the buddies' last reported state and derives from it the alerts, hover texts and list
 * rows. Each status passes through Apply, which finds or creates the entry by its BuddyKey,
 * compares the old online state with the new, then overwrites the entry. Find and Remove use the
 * same key, so the letter case of a name does not matter to them.
 */
#include "community/core/buddy_book.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "framework/leading_number.h"
#include "protocol/message.h"

namespace {

bool GetText(const CQZMessage& message, const std::string& key, std::string& out)
{
    TString value;
    if (!message.Get(TString(key.c_str()), value))
        return false;
    out = ToStd(value);
    return true;
}

// Pairs (name key + n, id key + n) for n = 0, 1, ... while both keys are there.
std::vector<BuddyPlace> ReadPlaces(const CQZMessage& message, const char* nameKey, const char* idKey)
{
    std::vector<BuddyPlace> places;
    for (size_t n = 0;; ++n) {
        std::string name, id;
        // The first number lacking either key ends the list: with T0, I0 and T1 but no I1, one
        // place is read, even if T2 and I2 follow.
        if (!GetText(message, nameKey + std::to_string(n), name) || !GetText(message, idKey + std::to_string(n), id))
            break;
        places.push_back({std::move(name), LeadingInt(id)});
    }
    return places;
}

} // namespace

std::string BuddyKey(std::string_view name)
{
    std::string key(name);
    // The cast is needed because tolower is undefined for negative values, which a plain char
    // above 127 can have.
    for (char& c : key)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

std::string BuddyTip(const BuddyEntry& entry)
{
    std::string tip = "'" + entry.name + (entry.online ? "' is online" : "' is offline");
    // Places are told for online buddies only; an offline entry may still hold tourneys, but its
    // tip leaves them out.
    if (entry.online) {
        const size_t tables = entry.tables.size();
        if (tables == 1)
            tip += "\n -  Playing at a table";
        else if (tables >= 2)
            tip += "\n -  Playing at " + std::to_string(tables) + " tables";
        const size_t tourneys = entry.tourneys.size();
        if (tourneys == 1)
            tip += "\n -  Registered for a tournament";
        else if (tourneys >= 2)
            tip += "\n -  Registered for " + std::to_string(tourneys) + " tournaments";
    }
    return tip + "\n\nRight-click for more info...";
}

BuddyBook::Update BuddyBook::Apply(const CQZMessage& status, uint64_t nowMs)
{
    Update update;
    std::string name;
    if (!GetText(status, "N", name))
        return update;
    BuddyEntry& entry = m_entries[BuddyKey(name)];
    // The spelling of the first report is kept for the entry, while the alert below uses the
    // spelling of the current message.
    if (entry.name.empty())
        entry.name = name;
    std::string state;
    // A status without "S" counts as 0, which is offline.
    const int32_t s = GetText(status, "S", state) ? LeadingInt(state) : 0;
    // The limit itself is still quiet: with a start at 1000, a status at 6000 raises no alert and
    // one at 6001 can.
    if (m_quiet && nowMs - m_quietStart > kQuietMs)
        m_quiet = false;
    // This must come before entry.online is overwritten, as only the change from offline to online
    // alerts. A new entry starts offline, so a first status that is online alerts too.
    if (!entry.online && s >= 1 && !m_quiet)
        update.alert = "'" + name + "' is now online";
    entry.online = s >= 1;
    // Both lists are replaced, not merged, so a status without places clears them.
    entry.tables = ReadPlaces(status, "T", "I");
    entry.hasTables = !entry.tables.empty();
    entry.tourneys = ReadPlaces(status, "O", "Y");
    entry.hasTourneys = !entry.tourneys.empty();
    // Built last, because the tip reads the online state and both lists set above.
    entry.tip = BuddyTip(entry);
    // A map entry stays where it is when others are added, so the pointer holds until this buddy
    // is removed or the book is cleared.
    update.entry = &entry;
    return update;
}

void BuddyBook::MuteAfterLogin(uint64_t nowMs)
{
    m_quiet = true;
    m_quietStart = nowMs;
}

const BuddyEntry* BuddyBook::Find(std::string_view name) const
{
    const auto it = m_entries.find(BuddyKey(name));
    return it == m_entries.end() ? nullptr : &it->second;
}

bool BuddyBook::Remove(std::string_view name)
{
    return m_entries.erase(BuddyKey(name)) != 0;
}

std::vector<BuddyRow> BuddyBook::Rows() const
{
    // The map is ordered by the lower-cased name already.
    std::vector<BuddyRow> rows;
    // Both headers are there even when their group is empty. The rows point into the map, so they
    // must not outlive a Remove or Clear of their entries.
    rows.push_back({BuddyRow::kOnlineHeader, nullptr});
    for (const auto& [key, entry] : m_entries)
        if (entry.online)
            rows.push_back({BuddyRow::kBuddy, &entry});
    rows.push_back({BuddyRow::kOfflineHeader, nullptr});
    for (const auto& [key, entry] : m_entries)
        if (!entry.online)
            rows.push_back({BuddyRow::kBuddy, &entry});
    return rows;
}

bool BuddyBook::ChoosePrivacy(bool all)
{
    if (m_privacyAll == all)
        return false;
    m_privacyAll = all;
    return true;
}
