#pragma once
// The message that opens a table's window at a client: type 6 with the table's description.
#include "protocol/message.h"
#include "server/room/catalog.h"

namespace room {

// Named by the table id, as every later message about the table is.
CQZMessage OpeningMessage(const CatalogTable& table);

} // namespace room
