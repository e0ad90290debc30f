/*
 * Keeps four card places per seat in the shared seat records, and the hi-lo marks and best-hand
 * text in the model itself. Messages fill places and marks, and the answers tell the window what
 * to draw; the window then asks MarksOf for the marks, so they must be up to date before a draw is
 * returned. Unlike Hold'em, each card is stored on its own, so a hand can be partly known, and
 * showing such a hand asks for a report.
 */
#include "games/omaha/omaha_model.h"

#include "games/common/hi_lo_marks.h"
#include "table/card_faces.h"
#include "protocol/message_field.h"

namespace omaha {
namespace {

using seatcards::kCardBack;
using seatcards::kNoCards;
using seatcards::ReadCode;

// Has static lifetime, which lets MarksOf return a reference to it for a missing seat.
constexpr Marks kNoMarks = {hilo::kNoMark, hilo::kNoMark, hilo::kNoMark, hilo::kNoMark};

// 4d + n - 1 for n cards of a seat whose art index is d.
int32_t FourFrame(int32_t art, int32_t cards)
{
    // Art 2 with three cards gives 4 * 2 + 3 - 1 = 10; each art index owns four frames in a row.
    return art >= 0 && art < seats::kPlaceCount && cards >= 1 && cards <= kHoleCards ? 4 * art + cards - 1 : -1;
}

bool AnyMissing(const Codes& codes)
{
    // Only kNoCard counts as missing; a card back (52) does not.
    for (int32_t code : codes)
        if (code == kNoCard)
            return true;
    return false;
}

} // namespace

int32_t PlateImage(int32_t art, int32_t cards)
{
    return seatcards::ImageOf(kSheetOmahaCardsBG, FourFrame(art, cards));
}

int32_t BacksImage(int32_t art, int32_t cards)
{
    return seatcards::ImageOf(kSheetOmahaCardsDown, FourFrame(art, cards));
}

OmahaModel::OmahaModel(CTable& seats) : m_seats(seats)
{
    // Without this the array would start with indeterminate values, and MarksOf could return them
    // before the first message.
    m_marks.fill(kNoMarks);
}

bool OmahaModel::MarkHandCards(const CQZMessage& message, int32_t seat)
{
    // The seat must exist and also fit the fixed-size mark array.
    if (!IsSeat(seat) || seat >= int32_t(m_marks.size()))
        return false;
    m_marks[size_t(seat)] = hilo::IndexMarks(message);
    return true;
}

const Marks& OmahaModel::MarksOf(int32_t seat) const
{
    // A reference into the array shows later changes to that seat's marks; copy it to keep the old
    // ones.
    return IsSeat(seat) && seat < int32_t(m_marks.size()) ? m_marks[size_t(seat)] : kNoMarks;
}

Codes OmahaModel::Places(int32_t seat) const
{
    // The seat must exist, as the record is used without a null test. Callers check the range or
    // IsSeat first.
    const ZevozOeat& record = *m_seats.Seat(seat);
    return {record.cards[0], record.cards[1], record.cards[2], record.cards[3]};
}

bool OmahaModel::OnSeatCards(const CQZMessage& message)
{
    int32_t seat = -1;
    if (!ReadInt<int32_t>(message, "X", 0, SeatCount() - 1, seat))
        return false;
    // The marks are replaced even when the message carries no card key.
    MarkHandCards(message, seat);
    ZevozOeat& record = *m_seats.Seat(seat);
    for (int32_t k = 0; k < kHoleCards; ++k) {
        const TString key = seatcards::NumberedKey("C", k);
        // An unreadable code is skipped here and the old card stays, so a message may update just
        // some of the four places.
        if (seatcards::Has(message, key))
            if (const int32_t code = ReadCode(message, key); code >= 0)
                record.cards[size_t(k)] = code;
    }
    return true;
}

std::vector<SeatDraw> OmahaModel::OnPocketCards(const CQZMessage& message, bool replay, int32_t ownSeat)
{
    for (int32_t seat = 0; seat < SeatCount(); ++seat) {
        ZevozOeat& record = *m_seats.Seat(seat);
        bool known = false;
        // Any known card protects the whole hand from this message, even places that are still
        // unknown.
        for (int32_t code : record.cards)
            known = known || IsCard(code);
        if (known)
            continue;
        for (int32_t k = 0; k < kHoleCards; ++k) {
            const TString key = seatcards::PocketKey(seat, k);
            // A present key is stored whatever it reads as, so a bad value puts -1 in the place.
            if (seatcards::Has(message, key))
                record.cards[size_t(k)] = ReadCode(message, key);
        }
    }
    return DealPocketCards(replay, ownSeat);
}

std::vector<SeatDraw> OmahaModel::DealPocketCards(bool replay, int32_t ownSeat)
{
    std::vector<SeatDraw> deal;
    for (int32_t seat = 0; seat < SeatCount(); ++seat) {
        const Codes codes = Places(seat);
        if (codes[0] == kNoCard)
            continue;
        // The first place alone decides for backs; the other three are not looked at.
        if (codes[0] == kCardBack && !replay) {
            deal.push_back({SeatDraw::Kind::kDealDown, seat});
            continue;
        }
        bool known = true;
        for (int32_t code : codes)
            known = known && IsCard(code);
        // A face-down seat in a replay, or a hand with a card not known, is not animated.
        if (!known)
            continue;
        // The window reads the marks when it plays the returned draw, so clearing them now makes
        // the own cards fly in unmarked. This is why the method is not const.
        if (seat == ownSeat)
            m_marks[size_t(seat)] = kNoMarks;
        deal.push_back({SeatDraw::Kind::kDealUp, seat, codes, seat == ownSeat});
    }
    return deal;
}

bool OmahaModel::OnShowSeatCards(const CQZMessage& message, SeatDraw& draw) const
{
    int32_t seat = -1;
    if (!ReadInt<int32_t>(message, "X", 0, SeatCount() - 1, seat))
        return false;
    const Codes codes = Places(seat);
    draw = {SeatDraw::Kind::kFaces, seat, codes};
    // A first place of 52 or 53 asks for no report. A hand such as 5, 17, kNoCard, 40 does, since
    // its first card is below 52 and its third is missing.
    draw.reportMissing = codes[0] < kCardBack && AnyMissing(codes);
    return true;
}

bool OmahaModel::LoadSeatCards(const CQZMessage& message, const TString& prefix, int32_t seat, SeatDraw& draw)
{
    ZevozOeat* record = m_seats.Seat(seat);
    const TString first = seatcards::NumberedKey(prefix, 0);
    if (!record || !seatcards::Has(message, first))
        return false;
    Codes codes;
    // All four are read before the first one picks the branch; a missing later key reads as -1.
    for (int32_t k = 0; k < kHoleCards; ++k)
        codes[size_t(k)] = ReadCode(message, seatcards::NumberedKey(prefix, k));
    if (codes[0] == kNoCards) {
        draw = {SeatDraw::Kind::kNoCards, seat};
    } else if (codes[0] == kCardBack) {
        draw = {SeatDraw::Kind::kBacks, seat};
    } else {
        // Only codes present overwrite the places, but the draw carries the message's own codes. A
        // card missing here is therefore reported even when the model still holds an older one.
        for (int32_t k = 0; k < kHoleCards; ++k)
            if (codes[size_t(k)] != kNoCard)
                record->cards[size_t(k)] = codes[size_t(k)];
        draw = {SeatDraw::Kind::kFaces, seat, codes};
        draw.reportMissing = AnyMissing(codes);
    }
    return true;
}

void OmahaModel::MuckSeat(int32_t seat)
{
    if (ZevozOeat* record = m_seats.Seat(seat))
        record->cards.fill(kNoCard);
}

const TString& OmahaModel::SetBestHandText(const TString& high, const TString& low)
{
    // Two empty hands skip BestHandText, so the caption has no heading standing alone.
    m_bestHand = high.empty() && low.empty() ? TString() : hilo::BestHandText(IsHiLoTable(), high, low);
    return m_bestHand;
}

bool OmahaModel::HasFourCards(int32_t seat) const
{
    if (!IsSeat(seat))
        return false;
    // The IsSeat test above must come first, because Places needs an existing seat.
    for (int32_t code : Places(seat))
        if (!IsCard(code))
            return false;
    return true;
}

} // namespace omaha
