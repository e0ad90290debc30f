/*
 * Turns the type number of a list request into a framed binary answer with a line for the log.
 * Answer resolves the type to a kind of list and a family, gathers the catalogue's tables or
 * tourneys, lets the body builders write the rows and has Framed wrap them. The state kept between
 * requests is a count of ring answers per type, which decides between a full list and an update. A
 * type that is no known list gives an empty frame and leaves the counts alone.
 */
#include "server/room/lists/list_server.h"

#include <optional>

#include "protocol/message_types.h"
#include "server/room/lists/list_body.h"
#include "server/room/lists/tourney_lists.h"
#include "server/wire.h"

namespace room::lists {
namespace {

ListAnswer Framed(uint32_t type, const std::string& body, const std::string& what)
{
    const bool compress = body.size() > kCompressAbove;
    ListAnswer a;
    a.frame = server::BinaryFrame(type, body, compress);
    a.note = "list link: " + std::to_string(type) + " answered: " + what + " (" + std::to_string(body.size()) +
             " bytes" + (compress ? ", compressed" : "") + ")";
    return a;
}

// The table's seated players (the family's players list) and its waiting list, one frame
// each; a table the catalogue does not hold has nobody.
ListAnswer TableAnswer(int member, std::string_view request)
{
    // Big-endian: the bytes 00 02 E6 30 give 190000. With fewer than four bytes no table is looked
    // up, and both lists go out with no rows.
    uint32_t id = 0;
    for (size_t i = 0; i < 4 && i < request.size(); ++i)
        id = id << 8 | uint8_t(request[i]);
    const CatalogTable* table = request.size() >= 4 ? FindTable(std::to_string(id)) : nullptr;
    ListBody seated;
    seated.U32(id).U32(table ? uint32_t(table->players.size()) : 0);
    // Row ids are 1000 plus the seat here and 2000 plus the place in the queue below: seat 3 is
    // 1003, the second one waiting is 2001.
    if (table)
        for (const CatalogSeat& s : table->players)
            seated.U32(uint32_t(1000 + s.seat)).Str(PotText(s.chipsCents, table->playMoney)).Str(s.name).Str("");
    ListBody waiting;
    waiting.U32(id).U32(table ? uint32_t(table->waiting.size()) : 0);
    if (table)
        for (size_t i = 0; i < table->waiting.size(); ++i)
            waiting.U32(uint32_t(2000 + i)).Str(table->waiting[i]).Str("");
    ListAnswer a = Framed(uint32_t(ListTypeOf(ListKind::kTablePlayers, member)), seated.Bytes(), "table players");
    // Both frames travel in one string, seated players first; the note below replaces the one
    // Framed made for the first.
    a.frame += Framed(uint32_t(ListTypeOf(ListKind::kTableWaiting, member)), waiting.Bytes(), "").frame;
    a.note = "list link: players of table " + std::to_string(id) + ": " +
             (table ? std::to_string(table->players.size()) + " seated, " + std::to_string(table->waiting.size()) +
                          " waiting"
                    : std::string("no such table"));
    return a;
}

} // namespace

ListAnswer ListServer::Answer(uint32_t type, const RingStates& live, std::string_view request)
{
    // Types above the signed 32-bit range are turned away before the cast, which would make them
    // negative.
    const std::optional<ListKind> kind = type <= 0x7FFFFFFFu ? ListKindOf(int32_t(type)) : std::nullopt;
    if (!kind)
        return {};
    int member = 0;
    // Finds the family by trying each member until its type for this kind equals the requested
    // one.
    while (member < kListFamilyMembers && ListTypeOf(*kind, member) != int32_t(type))
        ++member;
    if (*kind == ListKind::kRingList) {
        std::vector<CatalogTable> tables = RingListTables(Family(member), m_bigHoldemList);
        if (m_closed) {
            // Closed tables go before the rows are counted or written, so the row count and the
            // test for an empty list see open tables only.
            const std::set<uint32_t> closed = m_closed();
            std::erase_if(tables, [&](const CatalogTable& t) { return closed.count(t.id) > 0; });
        }
        // Counted per type, so each family has its own rhythm: n is 0 on the first answer, and the
        // full lists are answers 1, 11, 21 and so on. Answers with no rows count too.
        const int n = m_answers[type]++;
        const std::string rows = std::to_string(tables.size()) + " rows";
        // An update of no rows would change nothing: the family's lists empty with a full list.
        if (n % kFullListEvery == 0 || tables.empty())
            return Framed(type, RingFullBody(tables, live), "full list, " + rows);
        return Framed(type, RingUpdateBody(tables, live), "update, " + rows);
    }
    if (*kind == ListKind::kTablePlayers)
        return TableAnswer(member, request);
    // Tourneys run in the first three families only; the others list none.
    if (*kind == ListKind::kSttList || *kind == ListKind::kMttList) {
        const bool multi = *kind == ListKind::kMttList;
        std::vector<const CatalogTourney*> tourneys =
            member < 3 ? TourneysOf(Family(member), multi) : std::vector<const CatalogTourney*>();
        // Copies take the live registration counts, leaving the catalogue as it is. Pointers to
        // them are collected in a second loop, once the vector has stopped growing, because
        // push_back may move its elements. The vector must also outlive the body built below.
        std::vector<CatalogTourney> counted;
        if (m_registered) {
            for (const CatalogTourney* t : tourneys) {
                counted.push_back(*t);
                counted.back().registered = m_registered(t->id, t->registered);
            }
            tourneys.clear();
            for (const CatalogTourney& t : counted)
                tourneys.push_back(&t);
        }
        const std::string rows = std::to_string(tourneys.size()) + " rows";
        return Framed(type, multi ? MttFullBody(tourneys) : SttFullBody(tourneys), "full list, " + rows);
    }
    return {};
}

} // namespace room::lists
