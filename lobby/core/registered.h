#pragma once
// The player's registered tourneys (message 205): ids "I0", "I1" ... up to the first absent
// key, each copied from the first MTT list that holds it.
#include <vector>

#include "lobby/core/row_maps.h"

class CQZMessage;

// Rebuilds the registered map under the MTT lock and returns its rows in tourney id order.
std::vector<CLobbyRow> MergeRegisteredTourneys(const CQZMessage& msg, LobbyRowMaps& maps);
