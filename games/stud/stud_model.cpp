/*
 * Applies card messages to the seat records and to a table of marks, and tells the window what to
 * draw. The cards live in the shared CTable records, so the rest of the table sees them, while the
 * marks are kept here by seat number. Messages that store cards leave a place alone when its code
 * is missing, so a seat's hand builds up over several streets. The lists of places to deal are
 * then worked out from what is stored.
 */
#include "games/stud/stud_model.h"

#include "games/common/hi_lo_marks.h"
#include "table/card_faces.h"
#include "protocol/message_field.h"

namespace stud {
namespace {

using seatcards::kCardBack;
using seatcards::kNoCards;
using seatcards::ReadCode;

// MarksOf returns a reference to this constant for a seat out of range, so it has to outlive the
// call.
constexpr Marks kNoMarks = {hilo::kNoMark, hilo::kNoMark, hilo::kNoMark, hilo::kNoMark,
                            hilo::kNoMark, hilo::kNoMark, hilo::kNoMark};

} // namespace

int32_t CardImage(int32_t code)
{
    if (code == kCardBack)
        return seatcards::ImageOf(kSheetFaceDownCard, 0);
    return seatcards::FaceImage(kSheetSmallCardsUp, 0, code);
}

int32_t TurnHighlightImage()
{
    return seatcards::ImageOf(kSheetHighlights, 0);
}

std::vector<int32_t> PlacesToDeal(const Places& places)
{
    int32_t dealt = 0;
    // Counts the dealt places from the start up to the first gap, not all dealt places.
    while (dealt < kPlaces && IsDealt(places[size_t(dealt)]))
        ++dealt;
    int32_t first = 0;
    // Three dealt cards start at place 0, so all of them fly. Five start at place 4, so only the
    // newest flies, and seven start at place 6. With places 0 to 3 and 5 dealt, the count stops at
    // 4, the start is place 3, and places 3 and 5 fly.
    if (dealt >= kPlaces)
        first = kPlaces - 1;
    else if (dealt >= 4)
        first = dealt - 1;
    std::vector<int32_t> fly;
    for (int32_t k = first; k < kPlaces; ++k)
        if (IsDealt(places[size_t(k)]))
            fly.push_back(k);
    return fly;
}

StudModel::StudModel(CTable& seats) : m_seats(seats)
{
    m_marks.fill(kNoMarks);
}

Places StudModel::PlacesOf(int32_t seat) const
{
    const ZevozOeat* record = m_seats.Seat(seat);
    Places places;
    places.fill(kNoCard);
    if (record)
        places = record->cards;
    return places;
}

bool StudModel::HoldsCard(int32_t seat) const
{
    return IsDealt(PlacesOf(seat)[0]);
}

bool StudModel::HasKnownCard(int32_t seat) const
{
    for (int32_t code : PlacesOf(seat))
        if (IsCard(code))
            return true;
    return false;
}

bool StudModel::MarkHandCards(const CQZMessage& message, int32_t seat)
{
    // The second test guards m_marks, whose size is fixed and does not follow the table's seat
    // count.
    if (!IsSeat(seat) || seat >= int32_t(m_marks.size()))
        return false;
    return hilo::PlaceMarks(message, m_marks[size_t(seat)]);
}

const Marks& StudModel::MarksOf(int32_t seat) const
{
    return IsSeat(seat) && seat < int32_t(m_marks.size()) ? m_marks[size_t(seat)] : kNoMarks;
}

void StudModel::ClearMarks()
{
    m_marks.fill(kNoMarks);
}

bool StudModel::OnSeatCards(const CQZMessage& message, int32_t& seat)
{
    // The range check here is what lets the seat pointer be dereferenced below without a test.
    if (!ReadInt<int32_t>(message, "X", 0, SeatCount() - 1, seat))
        return false;
    MarkHandCards(message, seat);
    ZevozOeat& record = *m_seats.Seat(seat);
    // A negative code means the message has nothing for the place, so the stored card stays.
    for (int32_t k = 0; k < kPlaces; ++k)
        if (const int32_t code = ReadCode(message, seatcards::NumberedKey("C", k)); code >= 0)
            record.cards[size_t(k)] = code;
    return true;
}

std::vector<StreetDeal> StudModel::OnPocketCards(const CQZMessage& message, int32_t ownSeat)
{
    for (int32_t seat = 0; seat < SeatCount(); ++seat) {
        // The own seat's cards come with its own message only.
        if (seat == ownSeat)
            continue;
        ZevozOeat& record = *m_seats.Seat(seat);
        for (int32_t k = 0; k < kPlaces; ++k)
            if (const int32_t code = ReadCode(message, seatcards::PocketKey(seat, k)); code >= 0)
                record.cards[size_t(k)] = code;
    }
    return DealPocketCards(ownSeat);
}

std::vector<StreetDeal> StudModel::DealPocketCards(int32_t ownSeat) const
{
    // The own seat is included when its own message has already stored its cards; without them it
    // gets no street.
    std::vector<StreetDeal> deal;
    for (int32_t seat = 0; seat < SeatCount(); ++seat)
        if (HoldsCard(seat))
            deal.push_back({seat, seat == ownSeat, PlacesToDeal(PlacesOf(seat))});
    return deal;
}

bool StudModel::OnShowSeatCards(const CQZMessage& message, int32_t& seat, bool& reportMissing) const
{
    if (!ReadInt<int32_t>(message, "X", 0, SeatCount() - 1, seat))
        return false;
    const Places places = PlacesOf(seat);
    reportMissing = false;
    // An empty first place is below 52 as well and therefore leads to a report, while a back in
    // the first place never does.
    if (places[0] < kCardBack)
        for (int32_t k = 0; k < 4; ++k)
            reportMissing = reportMissing || places[size_t(k)] == kNoCard;
    return true;
}

Load StudModel::LoadSeatCards(const CQZMessage& message, const TString& prefix, int32_t seat)
{
    ZevozOeat* record = m_seats.Seat(seat);
    if (!record)
        return Load::kNothing;
    Places codes;
    // All codes are read before anything is stored, because the first one decides whether the
    // message counts at all.
    for (int32_t k = 0; k < kPlaces; ++k)
        codes[size_t(k)] = ReadCode(message, seatcards::NumberedKey(prefix, k));
    // The marks go whatever the first code says, even when the result is kNothing.
    if (seat < int32_t(m_marks.size()))
        m_marks[size_t(seat)] = kNoMarks;
    if (codes[0] == kNoCard)
        return Load::kNothing;
    // The stored cards are left alone here; the window empties the seat when it gets this result.
    if (codes[0] == kNoCards)
        return Load::kNoCards;
    for (int32_t k = 0; k < kPlaces; ++k)
        if (codes[size_t(k)] != kNoCard)
            record->cards[size_t(k)] = codes[size_t(k)];
    return Load::kCards;
}

void StudModel::MuckSeat(int32_t seat)
{
    if (ZevozOeat* record = m_seats.Seat(seat))
        record->cards.fill(kNoCard);
}

std::string StudModel::HandLineCards(int32_t seat) const
{
    // The line starts with a blank, so two backs and then an empty place give " -- -- ".
    std::string cards = " ";
    for (int32_t code : PlacesOf(seat)) {
        if (IsCard(code))
            cards += CardNameOf(code).text;
        else if (code == kCardBack)
            cards += "--";
        else
            break;
        cards += ' ';
    }
    return cards;
}

const TString& StudModel::SetBestHandText(const TString& high, const TString& low)
{
    m_bestHand = high.empty() && low.empty() ? TString() : hilo::BestHandText(IsHiLoTable(), high, low);
    return m_bestHand;
}

} // namespace stud
