#pragma once
// The ring lists of the room's list server: a family's tables as a full list, or as an update
// of what moves (seated players and average pot).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "server/room/catalog.h"

namespace room::lists {

// What a table shows now: its live values where it plays, else its catalogue row.
struct RingRowState {
    int seated = 0;
    int64_t averagePotCents = 0;
};
using RingStates = std::map<uint32_t, RingRowState>;

// The rows the Holdem list holds with the big-list switch on.
inline constexpr uint32_t kBigListRows = 5000;

// The tables of a family's list; with bigList, the Holdem list is filled up to kBigListRows
// with tables that exist only in the list.
std::vector<CatalogTable> RingListTables(Family family, bool bigList);

// Bodies: a full list (flag 0), and an update (flag 1) of every table's seated count and
// average pot. states override the catalogue's values by table id.
std::string RingFullBody(const std::vector<CatalogTable>& tables, const RingStates& states);
std::string RingUpdateBody(const std::vector<CatalogTable>& tables, const RingStates& states);

// The average pot as the list shows it: "$12.50", or play chips as a bare number.
std::string PotText(int64_t cents, bool playMoney);

} // namespace room::lists
