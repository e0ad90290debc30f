/*
 * Orders ring tables by keys made beforehand. MakeRingSortKey reads a record once for one sort
 * column; CompareRingKeys then applies that column's rules through Decide and settles ties by
 * table id. A key is good only for the column it was made for and while its record stays in place,
 * since texts are still read through the record pointer. CompareRingRecords makes both keys on the
 * spot, so it suits single comparisons rather than long sorts.
 */
#include "lobby/lists/ring_compare.h"

#include <algorithm>

#include "gfx/color_list.h"
#include "lobby/lists/sort_text.h"

namespace lobby {
namespace {

std::string_view View(const TString& t)
{
    return std::string_view(t.c_str(), t.length());
}

// The sort column's text, lower-cased as it is compared, without its leading "$": per text,
// not per pair, as a key is made once per record.
std::string_view SortText(const RingSortKey& k, int column)
{
    std::string_view t = View(RingColumnText(*k.record, column));
    if (!t.empty() && t[0] == '$')
        t.remove_prefix(1);
    return t;
}

int CompareLowered(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Unsigned, so bytes above 127 sort after ASCII even where char is signed.
        const unsigned char x = (unsigned char)LowerChar(a[i]), y = (unsigned char)LowerChar(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // One text starts with the other here, and the shorter goes first.
    return Order(a.size(), b.size());
}

// Numbers decide between numbers, texts between texts, and numbers come first: one order
// whatever the mix, where deciding by numbers or texts pair by pair could go round in circles.
int CompareNumbersOrTexts(const RingSortKey& a, const RingSortKey& b, int column)
{
    if (a.numeric != b.numeric)
        return a.numeric ? -1 : 1;
    if (a.numeric && a.number != b.number)
        return Order(a.number, b.number);
    return CompareLowered(SortText(a, column), SortText(b, column));
}

int CompareStakes(const RingSortKey& a, const RingSortKey& b)
{
    if (const int r = Order(a.stakesFirst, b.stakesFirst))
        return r;
    return Order(a.stakesSecond, b.stakesSecond);
}

int CompareTableIds(const RingSortKey& a, const RingSortKey& b)
{
    if (const int r = Order(a.tableId, b.tableId))
        return r;
    // Equal plain numbers tie; ids that share UINT64_MAX still need their texts compared.
    if (a.tableId != UINT64_MAX)
        return 0;
    return Order(View(a.record->tableId), View(b.record->tableId));
}

int Decide(const RingSortKey& a, const RingSortKey& b, int column, bool flag)
{
    const int turn = flag ? 1 : -1; // CompareAmounts and CompareLimitTypes take the flag so
    switch (column) {
    case 1:
        // In columns 1 and 2 a set flag means ascending, the opposite of the default branch: with
        // it clear, a stakes sort puts 10 before 5.
        if (const int r = Order(a.typeRank, b.typeRank))
            return r * turn;
        return CompareStakes(a, b) * turn;
    case 2:
        if (const int r = CompareStakes(a, b))
            return r * turn;
        // Rows of equal stakes stay in type order and then fuller first, whichever way the stakes
        // run.
        if (const int r = Order(a.typeRank, b.typeRank))
            return r;
        return -Order(a.players, b.players); // fuller first
    default:
        // The whole result is turned, so a set flag also puts texts before numbers.
        if (const int r = CompareNumbersOrTexts(a, b, column))
            return flag ? -r : r;
        return -CompareStakes(a, b);
    }
}

} // namespace

const TString& RingColumnText(const LobbyListRecord& record, int column)
{
    static const TString kNone;
    switch (column) {
    case 0: return record.tableName;
    case 1: return record.typeText;
    case 2: return record.stakes;
    case 3: return record.text6;
    case 4: return record.players;
    default: return kNone;
    }
}

RingSortKey MakeRingSortKey(const LobbyListRecord& record, int column)
{
    RingSortKey key;
    // SortText reads through the record pointer, so this must come first.
    key.record = &record;
    if (column != 1 && column != 2) {
        const std::string_view text = SortText(key, column);
        key.number = LeadingCents(text);
        // A 0 from LeadingCents can also mean no number at all, so only "" and "0" count as zero:
        // "$0.50" gives 50 and is numeric, "n/a" is a text.
        key.numeric = key.number != 0 || text.empty() || text == "0";
    }
    const auto stakes = CSortableListCtrl::AmountNumbers(View(record.stakes));
    key.stakesFirst = stakes.first;
    key.stakesSecond = stakes.second;
    key.typeRank = CSortableListCtrl::LimitTypeRank(View(record.typeText));
    key.players = LeadingCents(View(record.players));
    key.tableId = RingTableNumber(View(record.tableId));
    return key;
}

uint64_t RingTableNumber(std::string_view id)
{
    uint64_t number = 0;
    for (char c : id) {
        // The bound is checked before the multiply, so number * 10 plus a digit cannot wrap.
        if (c < '0' || c > '9' || number > UINT64_MAX / 100)
            return UINT64_MAX; // not a plain number: after every number, by its text
        number = number * 10 + uint64_t(c - '0');
    }
    return number;
}

int CompareRingKeys(const RingSortKey& a, const RingSortKey& b, int column, bool flag)
{
    if (const int r = Decide(a, b, column, flag))
        return r;
    return CompareTableIds(a, b);
}

int CompareRingRecords(const LobbyListRecord& a, const LobbyListRecord& b, int column, bool flag)
{
    return CompareRingKeys(MakeRingSortKey(a, column), MakeRingSortKey(b, column), column, flag);
}

} // namespace lobby
