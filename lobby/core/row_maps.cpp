/*
 * Empties a ring game's rows and looks up one table's texts by its id.
 */
#include "lobby/core/row_maps.h"

void RingGameRows::Clear()
{
    rows.clear();
    realCodes.clear();
    playCodes.clear();
    groups.clear();
    // Counts on, not back to 0, so an older result can tell its row pointers are stale.
    ++generation;
}

bool FindRingStakes(LobbyRowMaps& maps, int game, int32_t tableId, std::string& stakes, std::string& type)
{
    if (game < 0 || game >= kRingGames)
        return false;
    CListSync sync(maps.locks.ring);
    const LobbyListMap& rows = maps.ring[size_t(game)].rows;
    const auto found = rows.find(TString(std::to_string(tableId)));
    if (found == rows.end())
        return false;
    // Copied under the lock.
    stakes = ToStd(found->second.stakes);
    type = ToStd(found->second.typeText);
    return true;
}
