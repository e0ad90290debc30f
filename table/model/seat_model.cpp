/*
 * Holds the seat and pot records of one table and answers questions about them. The constructor
 * sizes both lists from the table kind, then a derived constructor runs PlaceSeats to give the
 * seats their geometry and boxes. Later calls reach a seat through the checked Seat lookup, and
 * the text builders store their result in the model and return a reference to it.
 */
#include "table/model/seat_model.h"

#include <algorithm>
#include <cstring>

namespace {

void AppendText(TString& to, const char* text)
{
    to.Append(text, uint32_t(std::strlen(text)));
}

const TString& EmptyText()
{
    static const TString empty;
    return empty;
}

} // namespace

CTable::CTable(int32_t kind) : m_kind(kind)
{
    // An unknown kind reports -1 seats; clamped to 0, it leaves both lists empty and every index
    // lookup gives null.
    const int32_t count = std::max(GetSeatCount(kind), 0);
    m_seats.resize(size_t(count));
    m_pots.resize(size_t(count));
}

ZevozOeat* CTable::Seat(int32_t seat)
{
    return seat >= 0 && seat < SeatCount() ? &m_seats[size_t(seat)] : nullptr;
}

const ZevozOeat* CTable::Seat(int32_t seat) const
{
    return seat >= 0 && seat < SeatCount() ? &m_seats[size_t(seat)] : nullptr;
}

bool CTable::HasNoKnownCards(int32_t seat) const
{
    const ZevozOeat* record = Seat(seat);
    if (!record)
        return true;
    for (int32_t code : record->cards)
        if (code >= 0 && code <= 51)
            return false;
    return true;
}

PotEntry* CTable::Pot(int32_t index)
{
    return index >= 0 && index < int32_t(m_pots.size()) ? &m_pots[size_t(index)] : nullptr;
}

void CTable::PlaceSeats()
{
    for (int32_t i = 0; i < SeatCount(); ++i) {
        ZevozOeat& seat = m_seats[size_t(i)];
        // Resets the whole record, scene pointers included, so this belongs before the scene
        // attaches its objects. A seat without a row keeps place -1 and zero boxes.
        seat = ZevozOeat{};
        const int32_t place = GetSeatPosition(m_kind, i);
        LayoutRow row{};
        if (!GetSeatLayout(place, row))
            continue;
        seat.place = place;
        seat.geometry = seats::GeometryFromRow(row.data(), int32_t(row.size()));
        // The shown layouts accept only places 0..8, so a successful copy also makes these two
        // lookups valid.
        seat.hit = seats::kSeatBox[place];
        seat.innerBox = seats::kInnerBox[place];
    }
}

// Empties the player data but keeps place, geometry, boxes and scene pointers, so the seats need
// no new placing.
void CTable::ClearSeats()
{
    for (ZevozOeat& seat : m_seats) {
        for (TString* text : {&seat.name, &seat.location, &seat.playerId, &seat.betText, &seat.chipsText,
                              &seat.otherText, &seat.tooltip, &seat.noteText})
            text->Clear();
        seat.cards.fill(kNoCard);
        seat.occupant = kEmptySeat;
        seat.fresh = 0;
        seat.sittingOut = 0;
        seat.connected = 0;
    }
}

seats::Point CTable::HandPoint(int32_t seat, int32_t width, int32_t height, bool hanging) const
{
    // Gathers the geometries into one contiguous array, because a seat's hand may shift to avoid
    // its neighbours' hands.
    std::array<seats::SeatGeometry, seats::kPlaceCount> all{};
    const int32_t count = std::min(SeatCount(), seats::kPlaceCount);
    for (int32_t i = 0; i < count; ++i)
        all[size_t(i)] = m_seats[size_t(i)].geometry;
    return seats::HandPointAmong(all.data(), count, seat, width, height, hanging);
}

const TString& CTable::FormatPlayerLine(int32_t index)
{
    ZevozOeat* seat = Seat(index);
    if (!seat)
        return EmptyText();
    TString line = seat->name;
    if (!seat->location.empty()) {
        AppendText(line, " (");
        line.Append(seat->location);
        AppendText(line, ")");
    }
    AppendText(line, "\n");
    line.Append(seat->chipsText);
    if (seat->sittingOut)
        AppendText(line, " [sitting out]");
    // A new or cleared record has connected at 0, so its line carries this mark until the flag is
    // set.
    if (!seat->connected)
        AppendText(line, "\n>>>Disconnected<<<");
    seat->tooltip = line;
    // The reference points into the seat record: the next call for this seat or ClearSeats changes
    // the text behind it.
    return seat->tooltip;
}

const TString& CTable::BuildPotText()
{
    TString text;
    // Amounts 100 in pot 0 and 50 in pot 1 give pot 1's line first, with a line break only between
    // lines.
    for (auto pot = m_pots.rbegin(); pot != m_pots.rend(); ++pot) {
        if (pot->amountText.empty())
            continue;
        if (!text.empty())
            AppendText(text, "\n");
        text.Append(pot->label);
        AppendText(text, ": ");
        text.Append(pot->amountText);
    }
    m_potText = text;
    return m_potText;
}

int32_t CTable::HitTestSeat(int32_t x, int32_t y) const
{
    for (int32_t i = 0; i < SeatCount(); ++i) {
        const seats::Box& b = m_seats[size_t(i)].hit;
        // The exclusive right and bottom edges also mean that an unplaced seat's zero box holds no
        // point.
        if (x >= b.left && x < b.right && y >= b.top && y < b.bottom)
            return i;
    }
    return -1;
}

TString* CTable::GetSeatText(int32_t seat)
{
    ZevozOeat* s = Seat(seat);
    return s ? &s->betText : nullptr;
}
