#include "lobby/core/registered.h"

#include "framework/leading_number.h"
#include "protocol/message.h"

std::vector<int32_t> RegisteredTourneyIds(const CQZMessage& msg)
{
    std::vector<int32_t> ids;
    TString text;
    for (int i = 0; msg.Get(TString::CStrConcat("I", TString::FromInt(i)), text); ++i)
        ids.push_back(LeadingInt(text));
    return ids;
}

std::vector<CLobbyRow> MergeRegisteredTourneys(const std::vector<int32_t>& ids, LobbyRowMaps& maps)
{
    CListSync sync(maps.locks.mtt);
    maps.registered.clear();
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
