/*
 * Turns the ids of a registration message into rows by looking them up in the stored MTT lists.
 * The found rows fill the registered map and go back as copies, so the caller can read them
 * without the lock.
 */
#include "lobby/core/registered.h"

#include "protocol/message_field.h"

std::vector<int32_t> RegisteredTourneyIds(const CQZMessage& msg)
{
    std::vector<int32_t> ids;
    TString text;
    for (int i = 0;; ++i) {
        const TString key = TString::CStrConcat("I", TString::FromInt(i));
        if (!msg.Get(key, text))
            break;
        // A garbled id names no tourney.
        if (const std::optional<int32_t> id = ReadInt(msg, key, INT32_MIN, INT32_MAX))
            ids.push_back(*id);
    }
    return ids;
}

std::vector<CLobbyRow> MergeRegisteredTourneys(const std::vector<int32_t>& ids, LobbyRowMaps& maps)
{
    CListSync sync(maps.locks.mtt);
    maps.registered.clear();
    // An id held by lists 0 and 2 takes list 0's row. An id named twice writes the same entry
    // twice, so it still gives one row.
    for (const int32_t id : ids) {
        for (const TourneyRowMap& list : maps.mtt) {
            const auto it = list.find(id);
            if (it != list.end()) {
                maps.registered[id] = it->second;
                break;
            }
        }
    }
    std::vector<CLobbyRow> rows;
    rows.reserve(maps.registered.size());
    for (const auto& [id, row] : maps.registered)
        rows.push_back(row);
    return rows;
}

std::vector<CLobbyRow> MergeRegisteredTourneys(const CQZMessage& msg, LobbyRowMaps& maps)
{
    return MergeRegisteredTourneys(RegisteredTourneyIds(msg), maps);
}
