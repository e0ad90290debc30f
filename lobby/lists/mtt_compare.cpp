/*
 * Decides which of two tourney rows goes first for a given sort column. CompareMttRows asks
 * Decide, which applies the direction, and settles a tie by ascending tourney id. MttColumnText
 * maps a column number to the row's text and also serves the list's filter and cells.
 */
#include "lobby/lists/mtt_compare.h"

#include <string>

#include "gfx/color_list.h"
#include "lobby/lists/sort_text.h"

namespace lobby {
namespace {

std::string_view View(const TString& t)
{
    return std::string_view(t.c_str(), t.length());
}

// 0 open (any text but the three below, "Cancelled" too), 1 in progress, 2 finished,
// 3 canceled.
int ClosedRank(const TString& text)
{
    const std::string t = Lowered(View(text));
    if (t == "in progress")
        return 1;
    if (t == "finished")
        return 2;
    if (t == "canceled")
        return 3;
    return 0;
}

int Decide(const CLobbyRow& a, const CLobbyRow& b, int column, bool ascending)
{
    const int s = ascending ? 1 : -1;
    switch (column) {
    case 0:
    case 5: {
        const TString& x = MttColumnText(a, column);
        const TString& y = MttColumnText(b, column);
        return s * CSortableListCtrl::CompareTexts(View(x), View(y));
    }
    case 3: return CSortableListCtrl::CompareLimitTypes(View(a.typeText), View(b.typeText), s);
    case 4: return CSortableListCtrl::CompareAmounts(View(a.buyIn), View(b.buyIn), s);
    case 1:
    case 2: {
        // The texts are ranked, not compared: a date ranks 0 like any other text, so upcoming
        // tourneys follow their ids. "Finished" against "In progress" is 2 against 1, so the
        // running one goes first when ascending.
        const int x = ClosedRank(MttColumnText(a, column)), y = ClosedRank(MttColumnText(b, column));
        if (x != y)
            return s * Order(x, y);
        return s * Order(a.tourneyId, b.tourneyId);
    }
    default: return 0;
    }
}

} // namespace

const TString& MttColumnText(const CLobbyRow& row, int column)
{
    static const TString kNone;
    switch (column) {
    case 0: return row.name;
    case 1: return row.textC;
    case 2: return row.textA;
    case 3: return row.typeText;
    case 4: return row.buyIn;
    case 5: return row.textU;
    default: return kNone;
    }
}

int CompareMttRows(const CLobbyRow& a, const CLobbyRow& b, int column, bool ascending)
{
    if (const int r = Decide(a, b, column, ascending))
        return r;
    // Not turned by the direction, so rows with equal texts stand the same way round in both.
    return Order(a.tourneyId, b.tourneyId);
}

} // namespace lobby
