#include "server/room/table_opening.h"

#include <string>

#include "framework/amount.h"
#include "protocol/message_types.h"
#include "server/room/engine/table.h"

namespace room {

CQZMessage OpeningMessage(const CatalogTable& table, bool tourney)
{
    CQZMessage m(msgtype::kOpenTable, TString(std::to_string(table.id)));
    m.Set("N", TString(table.name));
    m.Set("M", TString(std::to_string(table.seats)));
    m.Set("ET", TString(table.gameCode));
    m.Set("S", TString(table.stakes));
    // Any text but the three tourney and real-money words makes a play-chip table.
    m.Set("QZ", tourney ? "MULTITOURNEY" : table.playMoney ? "PLAY" : "REAL");
    m.Set("NS", FormatCents(table.minBuyInCents));
    m.Set("XS", FormatCents(table.maxBuyInCents));
    // Adding chips: at least one big blind (big bet), up to the table's most.
    m.Set("NR",
          tourney ? TString("$" + ToStd(FormatCents(int32_t(kTourneyPriceCents)))) : FormatCents(table.highCents));
    m.Set("XR", FormatCents(table.maxBuyInCents));
    m.Set("RT", FormatCents(table.maxBuyInCents));
    m.Set("VIP", table.privateTable ? "1" : "0");
    m.Set("TRNID", "0");
    return m;
}

} // namespace room
