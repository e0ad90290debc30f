#include "lobby/core/registered.h"

#include "lobby/core/leading_number.h"
#include "protocol/message.h"

std::vector<CLobbyRow> MergeRegisteredTourneys(const CQZMessage& msg, LobbyRowMaps& maps)
{
    CListSync sync(maps.locks.mtt);
    maps.registered.clear();
    TString text;
    for (int i = 0; msg.Get(TString::CStrConcat("I", TString::FromInt(i)), text); ++i) {
        const int32_t id = LeadingInt(text);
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
