/*
 * Writes tourney rows as full list bodies and picks the tourneys that count as registered for
 * every player. The list server passes in the rows, possibly with live registration counts; the
 * registered ones come straight from the catalogue and go out as a text message of ids.
 */
#include "server/room/lists/tourney_lists.h"

#include <algorithm>
#include <string_view>

#include "protocol/message_types.h"
#include "server/room/lists/list_body.h"

namespace room::lists {
namespace {

// Clamped to the 16-bit field: 70000 goes out as 65535 and a negative count as 0.
uint16_t Word(int value)
{
    return uint16_t(std::clamp(value, 0, 0xFFFF));
}

// One non-zero digit is enough: "$500" counts as guaranteed, "$0.00" and an empty text do not.
bool Guaranteed(const std::string& guarantee)
{
    return guarantee.find_first_of("123456789") != std::string::npos;
}

} // namespace

std::string SttFullBody(const std::vector<const CatalogTourney*>& tourneys)
{
    ListBody body;
    body.U8(0).U32(uint32_t(tourneys.size()));
    for (const CatalogTourney* t : tourneys) {
        body.Str(t->kind).Str(t->gameCode).Str(t->buyIn).U16(Word(t->registered)).U32(t->id).U32(t->entryId);
        body.Str(t->prize).Str(std::to_string(t->maxPlayers)).Str(t->name).Str(t->status);
    }
    return body.Bytes();
}

std::string MttFullBody(const std::vector<const CatalogTourney*>& tourneys)
{
    ListBody body;
    body.U8(0).U32(uint32_t(tourneys.size()));
    for (const CatalogTourney* t : tourneys) {
        body.Str(t->kind).Str(t->gameCode).Str(t->buyIn).U16(Word(t->registered)).U32(t->id).U32(t->entryId);
        // The player limit is a 16-bit number here but a text in the single-table rows, so the two
        // layouts can't be swapped.
        body.Str(t->prize).U8(Guaranteed(t->guarantee) ? 1 : 0).U16(Word(t->maxPlayers)).Str(t->name);
        body.Str(t->status).Str(t->start).U32(uint32_t(t->order)).Str(t->skins);
    }
    return body.Bytes();
}

std::vector<const CatalogTourney*> RegisteredTourneys()
{
    std::vector<const CatalogTourney*> out;
    for (const CatalogTourney& t : Tourneys())
        if (t.multiTable && t.status == "Registering" && std::string_view(t.name).ends_with(" Freeroll"))
            out.push_back(&t);
    return out;
}

CQZMessage RegisteredTourneysMessage()
{
    CQZMessage m(msgtype::kRegisteredTourneys);
    // Numbers the keys from I0 without gaps, in catalogue order.
    int i = 0;
    for (const CatalogTourney* t : RegisteredTourneys())
        m.Set(TString(("I" + std::to_string(i++)).c_str()), TString(std::to_string(t->id).c_str()));
    return m;
}

} // namespace room::lists
