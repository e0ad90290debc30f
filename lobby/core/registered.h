#pragma once
// The player's registered tourneys (message 205): ids "I0", "I1" ... up to the first absent
// key, each copied from the first MTT list that holds it. The ids are kept apart from the
// rows so that the map can be built again when an MTT list arrives after the 205.
#include <cstdint>
#include <vector>

#include "lobby/core/row_maps.h"

class CQZMessage;

std::vector<int32_t> RegisteredTourneyIds(const CQZMessage& msg);
// Rebuilds the registered map under the MTT lock and returns its rows in tourney id order;
// ids no MTT list holds (yet) are left out.
std::vector<CLobbyRow> MergeRegisteredTourneys(const std::vector<int32_t>& ids, LobbyRowMaps& maps);
std::vector<CLobbyRow> MergeRegisteredTourneys(const CQZMessage& msg, LobbyRowMaps& maps);
