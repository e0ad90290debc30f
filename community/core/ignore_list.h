#pragma once
// The players whose chat the player does not want to see: lower-cased names to the names as
// entered, kept as "BanList" (names joined by ",") on the client's settings key of the user
// hive. A list found only in the read-only machine hive is copied to the user hive once and
// the move recorded ("BanListMoved"), so the machine's copy never returns after the player
// emptied the list.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class ConfigStore;
}

class IgnoreList {
public:
    static constexpr size_t kMaxNames = 100;
    static constexpr const char* kValueName = "BanList";
    static constexpr const char* kMovedName = "BanListMoved";

    enum class AddResult { kAdded, kAlreadyListed, kFull, kNotSaved, kBadName };

    IgnoreList(platform::ConfigStore& user, platform::ConfigStore& machine, std::string key);

    // Reads the stored list into the map; when nothing can be read the map stays as it was.
    void Load();
    // Writes the names (last to first) as the stored list; an empty list removes it. False
    // when the store could not be written (the old file is then left as it was).
    bool Save(const std::vector<std::string>& names);

    // Loads first, so that another client's changes are kept.
    AddResult AddPlayer(std::string_view name);
    bool RemovePlayer(std::string_view name);
    // Empties the map and removes the stored list.
    bool AllowAll();

    bool IsPlayerIgnored(std::string_view name) const;
    // The names as entered or read, in the map's order.
    std::vector<std::string> GetIgnoredNames() const;
    size_t Size() const { return m_names.size(); }

private:
    bool SaveKeys();

    platform::ConfigStore& m_user;
    platform::ConfigStore& m_machine;
    std::string m_key;
    std::map<std::string, std::string> m_names;
};

std::string LowerAscii(std::string_view text);
