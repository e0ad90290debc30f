/*
 * Decides which of two single-table tourney rows goes first. CompareSttRows asks Decide for the
 * column's rules, some with tie-breakers of their own, and falls back to ascending tourney id. The
 * direction is a sign that some steps use and others leave out, so a new step has to choose
 * between the two. Statuses are lower-cased before ranking, since the rank functions compare exact
 * texts.
 */
#include "lobby/lists/stt_compare.h"

#include <string>

#include "gfx/color_list.h"
#include "framework/leading_number.h"
#include "lobby/lists/sort_text.h"

namespace lobby {
namespace {

std::string_view View(const TString& t)
{
    return std::string_view(t.c_str(), t.length());
}

// Open first, then any other status, then in progress, then finished: whatever the direction.
int BuyInRank(const std::string& status)
{
    if (status == "open")
        return 0;
    if (status == "in progress")
        return 2;
    if (status == "finished")
        return 3;
    return 1;
}

// Ascending: finished, in progress, any other status, open.
int StatusRank(const std::string& status)
{
    if (status == "finished")
        return 0;
    if (status == "in progress")
        return 1;
    if (status == "open")
        return 3;
    return 2;
}

int Amounts(const CLobbyRow& a, const CLobbyRow& b, int sign)
{
    // The sign goes in as an argument, so callers must not multiply the result by it again.
    return CSortableListCtrl::CompareAmounts(View(a.buyIn), View(b.buyIn), sign);
}

int Decide(const CLobbyRow& a, const CLobbyRow& b, int column, bool ascending)
{
    const int s = ascending ? 1 : -1;
    switch (column) {
    case 0: return s * CSortableListCtrl::CompareTexts(View(a.name), View(b.name));
    case 1: {
        if (const int r = CSortableListCtrl::CompareLimitTypes(View(a.typeText), View(b.typeText), s))
            return r;
        // Different texts of one rank by their text, so the order stays one order.
        if (const int r = Order(Lowered(View(a.typeText)), Lowered(View(b.typeText))))
            return r * s;
        return Amounts(a, b, s);
    }
    case 2: {
        const std::string x = Lowered(View(a.textA)), y = Lowered(View(b.textA));
        // No sign here: open stays on top in both directions, and only the amounts within a rank
        // turn round.
        if (const int r = Order(BuyInRank(x), BuyInRank(y)))
            return r;
        return Amounts(a, b, s);
    }
    case 3: {
        const std::string x = Lowered(View(a.textA)), y = Lowered(View(b.textA));
        // Ascending puts finished (0) before open (3) and descending turns that round; the texts
        // below then split different statuses that share rank 2.
        if (const int r = Order(StatusRank(x), StatusRank(y)))
            return r * s;
        if (const int r = Order(x, y)) // two statuses of the same rank
            return r * s;
        // The arguments are swapped and there is no sign: 7 players go before 3 in either
        // direction.
        if (const int r = Order(LeadingInt(b.textU), LeadingInt(a.textU))) // fuller first
            return r;
        return Amounts(a, b, s);
    }
    // Compared as numbers, so 10 follows 9 when ascending, where texts would put it first.
    case 4: return s * Order(DollarFreeNumber(View(a.textU)), DollarFreeNumber(View(b.textU)));
    case 5: return s * Order(DollarFreeNumber(View(a.textZ)), DollarFreeNumber(View(b.textZ)));
    default: return 0;
    }
}

} // namespace

const TString& SttColumnText(const CLobbyRow& row, int column)
{
    static const TString kNone;
    switch (column) {
    case 0: return row.name;
    case 1: return row.typeText;
    case 2: return row.buyIn;
    case 3: return row.textA;
    case 4: return row.textU;
    case 5: return row.textZ;
    default: return kNone;
    }
}

int CompareSttRows(const CLobbyRow& a, const CLobbyRow& b, int column, bool ascending)
{
    if (const int r = Decide(a, b, column, ascending))
        return r;
    return Order(a.tourneyId, b.tourneyId);
}

} // namespace lobby
