#pragma once
// The message that opens a table's window at a client: type 6 with the table's description.
#include "protocol/message.h"
#include "server/room/catalog.h"

namespace room {

// Named by the table id, as every later message about the table is. A tourney table opens as a
// multi-table tourney's, its rebuy at the tourney's price.
CQZMessage OpeningMessage(const CatalogTable& table, bool tourney = false);

} // namespace room
