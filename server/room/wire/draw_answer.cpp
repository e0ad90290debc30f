/*
 * Collects the card places a draw answer names, refusing the whole answer on one bad card key, so
 * a partly read draw never comes out.
 */
#include "server/room/wire/draw_answer.h"

#include <algorithm>

namespace room {

std::optional<std::vector<int>> ReadDraw(const std::vector<std::pair<std::string, std::string>>& fields)
{
    std::vector<int> places;
    for (const auto& [key, value] : fields) {
        // A card key is "C" and digits only; "C7" and "C10" therefore count as bad card keys
        // below, not as keys to skip.
        if (key.size() < 2 || key[0] != 'C' ||
            !std::all_of(key.begin() + 1, key.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        if (key.size() != 2 || key[1] > '3' || value != "1")
            return std::nullopt;
        const int place = key[1] - '0';
        // A repeated key would otherwise count one card twice.
        if (std::find(places.begin(), places.end(), place) != places.end())
            return std::nullopt;
        places.push_back(place);
    }
    std::sort(places.begin(), places.end());
    return places;
}

} // namespace room
