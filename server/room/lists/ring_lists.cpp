/*
 * Picks the ring tables of a family and writes them as list bodies. RingListTables gives copies of
 * the catalogue's rows, topped up with made-up tables when the big list is on; the caller may drop
 * some before passing the rest to RingFullBody or RingUpdateBody. Both builders take seated count
 * and average pot through StateOf, so a full list and an update made from the same states agree.
 */
#include "server/room/lists/ring_lists.h"

#include <cstdio>

#include "server/room/lists/list_body.h"

namespace room::lists {
namespace {

// Money as the lists carry amounts: bare decimals the lobby reads exactly.
std::string Decimal(int64_t cents)
{
    // Two decimals in all cases and no currency sign: 1250 cents become "12.50" and 5 cents
    // "0.05".
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(cents / 100),
                  static_cast<long long>(cents % 100));
    return text;
}

RingRowState StateOf(const CatalogTable& t, const RingStates& states)
{
    // A live entry replaces both values together, even when they are zero; the catalogue's pair is
    // used only when the table has no entry.
    const auto it = states.find(t.id);
    if (it != states.end())
        return it->second;
    return {int(t.players.size()), t.averagePotCents};
}

uint8_t Byte(int value)
{
    // Clamped, since a plain cast would wrap: 256 would show as 0, whereas here it shows as 255.
    return uint8_t(value < 0 ? 0 : value > 255 ? 255 : value);
}

// A table of the big list: every code and seat count of Holdem, seated and pots spread out.
CatalogTable FillerTable(uint32_t index, const CatalogTable& model)
{
    // Everything varies by index alone, so the same list comes out each time. Index 3 gives HNL, 9
    // seats, play money and a big amount of (10 + 30) * 100 = 4000 cents, shown as "20/40".
    static constexpr const char* kCodes[] = {"HST", "HPL", "HHL", "HNL"};
    static constexpr int kSeats[] = {9, 6, 2};
    CatalogTable t = model;
    t.id = 190000 + index;
    t.privateTable = false;
    t.name = "Crowded " + std::to_string(index + 1);
    t.gameCode = kCodes[index % 4];
    t.seats = kSeats[index % 3];
    t.playMoney = index % 2 == 1;
    const int32_t big = int32_t(10 + index % 20 * 10) * (t.playMoney ? 100 : 1);
    t.lowCents = big / 2;
    t.highCents = big;
    t.stakes = t.playMoney ? std::to_string(big / 200) + "/" + std::to_string(big / 100)
                           : PotText(big / 2, false) + "/" + PotText(big, false);
    // The remainder by seats + 1 runs from an empty table to a full one: index 3 at 9 seats has 3
    // players.
    t.players.resize(index % uint32_t(t.seats + 1));
    t.waiting.clear();
    // Fewer than two players show no pot. Index 3 has three, so 4000 * (3 + 3) = 24000 cents.
    t.averagePotCents = t.players.size() >= 2 ? int64_t(big) * (3 + index % 9) : 0;
    return t;
}

} // namespace

// Whole dollars lose their decimals: 1200 cents are "$12", 1250 are "$12.50". Play chips drop any
// part below 100 cents, so 1250 become "12".
std::string PotText(int64_t cents, bool playMoney)
{
    char text[32];
    if (playMoney)
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(cents / 100));
    else if (cents % 100 == 0)
        std::snprintf(text, sizeof text, "$%lld", static_cast<long long>(cents / 100));
    else
        std::snprintf(text, sizeof text, "$%lld.%02lld", static_cast<long long>(cents / 100),
                      static_cast<long long>(cents % 100));
    return text;
}

std::vector<CatalogTable> RingListTables(Family family, bool bigList)
{
    std::vector<CatalogTable> tables;
    for (const CatalogTable* t : RingTablesOf(family))
        tables.push_back(*t);
    // An empty Holdem list stays empty, as the filler tables need a real one for a model.
    if (bigList && family == Family::kHoldem && !tables.empty()) {
        // A copy, not a reference: the pushes below may move the vector's elements.
        const CatalogTable model = tables.back();
        for (uint32_t i = 0; tables.size() < kBigListRows; ++i)
            tables.push_back(FillerTable(i, model));
    }
    return tables;
}

std::string RingFullBody(const std::vector<CatalogTable>& tables, const RingStates& states)
{
    ListBody body;
    // The count must equal the rows that follow, and the order of the fields is the format itself:
    // nothing in the body names a field.
    body.U8(0).U32(uint32_t(tables.size()));
    for (const CatalogTable& t : tables) {
        const RingRowState s = StateOf(t, states);
        body.U32(t.id).Str(t.gameCode).Str(t.name).Str(t.stakes).U8(Byte(s.seated));
        body.Str(PotText(s.averagePotCents, t.playMoney));
        // Buy-in limits, hands per hour and flop percentage; no amount 13.
        body.Str(Decimal(t.minBuyInCents)).Str(Decimal(t.maxBuyInCents));
        body.Str(std::to_string(t.handsPerHour)).Str(std::to_string(t.flopPercent));
        body.U8(Byte(t.seats)).Str(t.playMoney ? "Play" : "Real").Str(t.privateTable ? "1" : "0");
    }
    return body.Bytes();
}

std::string RingUpdateBody(const std::vector<CatalogTable>& tables, const RingStates& states)
{
    ListBody body;
    body.U8(1).U32(uint32_t(tables.size()));
    for (const CatalogTable& t : tables) {
        const RingRowState s = StateOf(t, states);
        // Rows are matched by id; names, stakes and limits travel only in a full list.
        body.U32(t.id).U8(Byte(s.seated)).Str(PotText(s.averagePotCents, t.playMoney));
    }
    return body.Bytes();
}

} // namespace room::lists
