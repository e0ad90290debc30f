/*
 * Builds a buddy's context menu as plain data, leaving the display and the commands to the caller.
 * Names, stakes and types pass through DoubleAmpersands, and the place commands are numbered by
 * position in the entry's lists, so a chosen id leads back to its table or tourney only while
 * those lists are unchanged.
 */
#include "community/core/buddy_menu.h"

#include <algorithm>

#include "community/core/buddy_book.h"

std::string DoubleAmpersands(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // "A&B" becomes "A&&B".
    for (char c : text) {
        out += c;
        if (c == '&')
            out += '&';
    }
    return out;
}

std::vector<BuddyMenuLine> BuildBuddyMenu(const BuddyEntry& entry, const RingStakesLookup& stakes)
{
    std::vector<BuddyMenuLine> lines;
    const std::string name = DoubleAmpersands(entry.name);
    lines.push_back({kBuddyRemoveCommand, "Remove '" + name + "' from buddy list", false, false});
    // The singular text carries its own number: 1 gives "1 table: ", while 3 gives "3" followed by
    // " tables: ".
    const auto count = [](size_t n, const char* one, const char* many) {
        return n == 1 ? std::string(one) : std::to_string(n) + many;
    };
    // Tables are listed only for an online buddy; the tourneys below do not depend on that.
    if (entry.online && entry.hasTables) {
        lines.push_back({0, {}, true, false});
        lines.push_back(
            {0, name + " is playing at " + count(entry.tables.size(), "1 table: ", " tables: "), false, true});
        // Seven tables give a heading that says 7 and five lines below it.
        for (size_t i = 0; i < std::min(entry.tables.size(), kBuddyMenuPlaces); ++i) {
            const BuddyPlace& table = entry.tables[i];
            std::string text = "Watch table '" + DoubleAmpersands(table.name) + "'";
            std::string stake, type;
            // With no lookup, or when it finds nothing, the line stays without the bracketed
            // stakes.
            if (stakes && stakes(table.id, stake, type))
                text += " (" + DoubleAmpersands(stake) + " " + DoubleAmpersands(type) + ")";
            // The index is at most 4, so these ids end at 193, short of the tourney range.
            lines.push_back({kBuddyFirstWatchCommand + uint32_t(i), std::move(text), false, false});
        }
    }
    if (entry.hasTourneys) {
        lines.push_back({0, {}, true, false});
        lines.push_back({0, name + " is registered for " + count(entry.tourneys.size(), "1 tourney: ", " tourneys: "),
                         false, true});
        for (size_t i = 0; i < std::min(entry.tourneys.size(), kBuddyMenuPlaces); ++i)
            lines.push_back({kBuddyFirstTourneyCommand + uint32_t(i),
                             "View tourney '" + DoubleAmpersands(entry.tourneys[i].name) + "'", false, false});
    }
    return lines;
}
