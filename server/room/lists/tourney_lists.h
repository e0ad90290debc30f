#pragma once
// The tourney lists of the room's list server (single- and multi-table, full lists) and the
// registered tourneys the game server names (type 205, text form).
#include <string>
#include <vector>

#include "protocol/message.h"
#include "server/room/catalog.h"

namespace room::lists {

std::string SttFullBody(const std::vector<const CatalogTourney*>& tourneys);
std::string MttFullBody(const std::vector<const CatalogTourney*>& tourneys);

// The tourneys every player of the room is registered for: each family's freeroll.
std::vector<const CatalogTourney*> RegisteredTourneys();
// "I0", "I1", ... the ids of RegisteredTourneys.
CQZMessage RegisteredTourneysMessage();

} // namespace room::lists
