/*
 * Supplies each table model's layout rows to the shared seat code. Every constructor calls
 * PlaceSeats itself, since virtual calls made while the base is being constructed would not reach
 * these overrides.
 */
#include "table/model/seat_layouts.h"

#include <algorithm>

namespace {

template <size_t N>
bool CopyRow(const int32_t (&rows)[seats::kPlaceCount][N], int32_t place, CTable::LayoutRow& row)
{
    static_assert(N <= std::tuple_size_v<CTable::LayoutRow>);
    if (place < 0 || place >= seats::kPlaceCount)
        return false;
    // A 32-int row leaves the buffer's last two entries untouched; PlaceSeats hands in zeros, so
    // extraPoint stays zero for those models.
    std::copy_n(rows[place], N, row.begin());
    return true;
}

} // namespace

CHoldemTable::CHoldemTable(int32_t kind) : CTable(kind)
{
    PlaceSeats();
}

bool CHoldemTable::GetSeatLayout(int32_t place, LayoutRow& row) const
{
    return CopyRow(seats::kHoldemRows, place, row);
}

CFourCardTable::CFourCardTable(int32_t kind) : CTable(kind)
{
    PlaceSeats();
}

bool CFourCardTable::GetSeatLayout(int32_t place, LayoutRow& row) const
{
    return CopyRow(seats::kFourCardRows, place, row);
}

CSevenCardTable::CSevenCardTable(int32_t kind) : CTable(kind)
{
    PlaceSeats();
}

bool CSevenCardTable::GetSeatLayout(int32_t place, LayoutRow& row) const
{
    return CopyRow(seats::kSevenCardRows, place, row);
}
