/*
 * Keeps the ignored names in a map from lower-cased key to spelling and mirrors it to a
 * comma-separated value in the configuration store. Load rebuilds the map from the user store, or
 * from the machine store when the user store has no list and no recorded move. Lookups use the map
 * alone, so they see what the last Load or edit left there. An edit changes the map before it is
 * written, so a failed write leaves the change in memory.
 */
#include "community/core/ignore_list.h"

#include <utility>

#include "platform/sys/config_store.h"

namespace {

bool ReadList(platform::ConfigStore& store, const std::string& key, std::string& out)
{
    platform::ConfigKey handle;
    return handle.Open(store, key, false) == 0 && handle.QueryValue(IgnoreList::kValueName, out) == 0;
}

} // namespace

std::string LowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return out;
}

IgnoreList::IgnoreList(platform::ConfigStore& user, platform::ConfigStore& machine, std::string key)
    : m_user(user), m_machine(machine), m_key(std::move(key))
{}

void IgnoreList::Load()
{
    std::string text;
    bool fromMachine = false;
    if (!ReadList(m_user, m_key, text)) {
        std::string moved;
        platform::ConfigKey handle;
        // The mark matters because an emptied list has no stored value either: without it, the
        // machine's names would come back at the next Load.
        const bool wasMoved =
            handle.Open(m_user, m_key, false) == 0 && handle.QueryValue(kMovedName, moved) == 0 && moved == "1";
        handle.Close();
        if (wasMoved || !ReadList(m_machine, m_key, text))
            return;
        fromMachine = true;
    }
    m_names.clear();
    size_t end = text.size();
    // From the end towards the start; empty pieces (",,") name nobody.
    while (true) {
        // For "ab,,c" the passes take "c", then an empty piece, then "ab". The test for end == 0
        // is needed when the text starts with a comma: end - 1 would wrap round, rfind would find
        // that same comma again and the loop would not end.
        const size_t comma = end == 0 ? std::string::npos : text.rfind(',', end - 1);
        const size_t start = comma == std::string::npos ? 0 : comma + 1;
        if (end > start) {
            std::string piece = text.substr(start, end - start);
            m_names.emplace(LowerAscii(piece), std::move(piece));
        }
        if (comma == std::string::npos)
            break;
        end = comma;
    }
    if (fromMachine) {
        // The machine hive cannot be written: the user hive takes the list and remembers the move.
        std::vector<std::string> names;
        for (const auto& [key, name] : m_names)
            names.push_back(name);
        // The mark is written only after the list itself is saved, so a failed copy is tried again
        // at the next Load.
        if (Save(names)) {
            platform::ConfigKey handle;
            if (handle.Create(m_user, m_key) == 0) {
                handle.SetValue(kMovedName, "1");
                handle.Flush();
            }
        }
    }
}

bool IgnoreList::Save(const std::vector<std::string>& names)
{
    std::string joined;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!joined.empty())
            joined += ',';
        joined += *it;
    }
    platform::ConfigKey handle;
    if (handle.Create(m_user, m_key) != 0)
        return false;
    if (joined.empty()) {
        const uint32_t rc = handle.DeleteValue(kValueName);
        if (rc != 0 && rc != 2)
            return false;
    } else if (handle.SetValue(kValueName, joined) != 0) {
        return false;
    }
    return handle.Flush() == 0;
}

bool IgnoreList::SaveKeys()
{
    // The lower-cased keys are stored, not the spellings, so a later Load gives the names in lower
    // case.
    std::vector<std::string> keys;
    keys.reserve(m_names.size());
    for (const auto& entry : m_names)
        keys.push_back(entry.first);
    return Save(keys);
}

IgnoreList::AddResult IgnoreList::AddPlayer(std::string_view name)
{
    // The stored list is comma-separated: such a name would come back as other names, or none.
    if (name.empty() || name.find(',') != std::string_view::npos)
        return AddResult::kBadName;
    Load();
    // The limit is tested before the duplicate, so a full list answers kFull even for a name
    // already on it.
    if (m_names.size() >= kMaxNames)
        return AddResult::kFull;
    if (!m_names.emplace(LowerAscii(name), std::string(name)).second)
        return AddResult::kAlreadyListed;
    return SaveKeys() ? AddResult::kAdded : AddResult::kNotSaved;
}

bool IgnoreList::RemovePlayer(std::string_view name)
{
    if (m_names.erase(LowerAscii(name)) == 0)
        return true;
    return SaveKeys();
}

bool IgnoreList::AllowAll()
{
    m_names.clear();
    return Save({});
}

bool IgnoreList::IsPlayerIgnored(std::string_view name) const
{
    return !name.empty() && m_names.count(LowerAscii(name)) != 0;
}

std::vector<std::string> IgnoreList::GetIgnoredNames() const
{
    std::vector<std::string> names;
    names.reserve(m_names.size());
    for (const auto& entry : m_names)
        names.push_back(entry.second);
    return names;
}
