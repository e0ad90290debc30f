#pragma once
// The lines of a buddy's context menu: remove, then up to five tables to watch and five
// tourneys to view, each group under a greyed line with the full count.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct BuddyEntry;

inline constexpr uint32_t kBuddyRemoveCommand = 188;
inline constexpr uint32_t kBuddyFirstWatchCommand = 189; // to 193
inline constexpr uint32_t kBuddyFirstTourneyCommand = 196; // to 200
inline constexpr size_t kBuddyMenuPlaces = 5;

struct BuddyMenuLine {
    uint32_t id = 0; // 0 for separators and greyed lines
    std::string text; // with "&" doubled, ready for the menu
    bool separator = false;
    bool disabled = false;
};

// A ring table's stakes and type texts by table id; false when the lobby holds no such row.
using RingStakesLookup = std::function<bool(int32_t tableId, std::string& stakes, std::string& type)>;

std::vector<BuddyMenuLine> BuildBuddyMenu(const BuddyEntry& entry, const RingStakesLookup& stakes);
// Menus take "&" as the mark of a shortcut letter; a name shows it as it stands.
std::string DoubleAmpersands(std::string_view text);
