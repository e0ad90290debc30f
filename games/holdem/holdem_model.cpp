/*
 * Applies card messages to the seat records and answers with draw orders for the window. Type 12
 * and type 155 messages fill a seat's two places, showing reads them back, and mucking clears
 * them. The seat table belongs to the caller and is held by reference, so it must outlive the
 * model. In dealing and loading, the first card's code decides between backs, no cards and faces.
 */
#include "games/holdem/holdem_model.h"

#include "table/card_faces.h"
#include "protocol/message_field.h"

namespace holdem {
namespace {

using seatcards::ImageOf;

constexpr bool IsArt(int32_t art)
{
    return art >= 0 && art < seats::kPlaceCount;
}

// 2d for one card, 2d+1 for two.
constexpr int32_t PairFrame(int32_t art, int32_t cards)
{
    // Art 3 with two cards gives 2 * 3 + 2 - 1 = 7. A bad art index or count gives -1, which
    // ImageOf turns into kNoPicture.
    return IsArt(art) && (cards == 1 || cards == 2) ? 2 * art + cards - 1 : -1;
}

} // namespace

int32_t FaceImage(int32_t code, int32_t set)
{
    return seatcards::FaceImage(kSheetCardsUp, set, code);
}

int32_t PlateImage(int32_t art, int32_t cards)
{
    return ImageOf(kSheetHoldemCardsBG, PairFrame(art, cards));
}

int32_t BacksImage(int32_t art, int32_t cards)
{
    return ImageOf(kSheetHoldemCardsDown, PairFrame(art, cards));
}

int32_t HoldemModel::ArtOf(int32_t seat) const
{
    const ZevozOeat* record = m_seats.Seat(seat);
    // The -1 for a missing seat fails IsArt later, so it ends as no picture rather than a wrong
    // frame.
    return record ? record->place : -1;
}

bool HoldemModel::OnSeatCards(const CQZMessage& message)
{
    int32_t seat = -1;
    TString text;
    // All three keys are checked before anything is stored, so an ignored message leaves the
    // places as they were. The range given for X is also why the record is used below without a
    // null test.
    if (!message.Get("C0", text) || !message.Get("C1", text) ||
        !ReadInt<int32_t>(message, "X", 0, SeatCount() - 1, seat))
        return false;
    ZevozOeat* record = m_seats.Seat(seat);
    // A key that is present but holds no code from 0 to 53 stores -1 over the old card.
    record->cards[0] = ReadCode(message, "C0");
    record->cards[1] = ReadCode(message, "C1");
    return true;
}

std::vector<SeatDraw> HoldemModel::OnPocketCards(const CQZMessage& message, bool replay, int32_t ownSeat)
{
    TString text;
    for (int32_t seat = 0; seat < SeatCount(); ++seat) {
        ZevozOeat* record = m_seats.Seat(seat);
        bool known = false;
        // One known card in any place is enough to keep the seat's cards; the message must not
        // overwrite a hand already learned.
        for (int32_t code : record->cards)
            known = known || IsCard(code);
        if (known)
            continue;
        const TString first = seatcards::PocketKey(seat, 0);
        const TString second = seatcards::PocketKey(seat, 1);
        // Both keys or neither: a seat with only one of them in the message keeps both old places.
        if (!message.Get(first, text) || !message.Get(second, text))
            continue;
        record->cards[0] = ReadCode(message, first);
        record->cards[1] = ReadCode(message, second);
    }
    // Deals all seats, including those that kept their cards above.
    return DealPocketCards(replay, ownSeat);
}

std::vector<SeatDraw> HoldemModel::DealPocketCards(bool replay, int32_t ownSeat) const
{
    std::vector<SeatDraw> deal;
    for (int32_t seat = 0; seat < SeatCount(); ++seat) {
        const ZevozOeat& record = *m_seats.Seat(seat);
        const int32_t c0 = record.cards[0];
        const int32_t c1 = record.cards[1];
        if (c0 == kNoCard)
            continue;
        // The first place alone decides for backs: 52 there gives a face-down flight whatever the
        // second place holds. A face-up flight needs both cards known.
        if (c0 == kCardBack && !replay)
            deal.push_back({SeatDraw::Kind::kDealDown, seat});
        else if (IsCard(c0) && IsCard(c1))
            deal.push_back({SeatDraw::Kind::kDealUp, seat, c0, c1, seat == ownSeat});
        // A face-down seat in a replay, or a code that names no card, is not animated.
    }
    return deal;
}

bool HoldemModel::OnShowSeatCards(const CQZMessage& message, SeatDraw& draw) const
{
    int32_t seat = -1;
    if (!ReadInt<int32_t>(message, "X", 0, SeatCount() - 1, seat))
        return false;
    const ZevozOeat& record = *m_seats.Seat(seat);
    // The stored codes go out untested; HoldemCards::CanShow rejects a draw without two known
    // cards.
    draw = {SeatDraw::Kind::kFaces, seat, record.cards[0], record.cards[1]};
    return true;
}

bool HoldemModel::LoadSeatCards(const CQZMessage& message, const TString& prefix, int32_t seat, SeatDraw& draw)
{
    ZevozOeat* record = m_seats.Seat(seat);
    TString text;
    const TString first = TString::ConcatCStr(prefix, "0");
    if (!record || !message.Get(first, text))
        return false;
    const int32_t c0 = ReadCode(message, first);
    // Only the first key is required. Without the second, c1 is -1.
    const int32_t c1 = ReadCode(message, TString::ConcatCStr(prefix, "1"));
    // 53 and 52 only choose what is drawn and leave the stored places alone. Any other first code,
    // -1 included, is stored with the second one.
    if (c0 == kNoCards) {
        draw = {SeatDraw::Kind::kNoCards, seat};
    } else if (c0 == kCardBack) {
        draw = {SeatDraw::Kind::kBacks, seat};
    } else {
        record->cards[0] = c0;
        record->cards[1] = c1;
        draw = {SeatDraw::Kind::kFaces, seat, c0, c1};
    }
    return true;
}

void HoldemModel::MuckSeat(int32_t seat)
{
    // A seat that does not exist is ignored.
    if (ZevozOeat* record = m_seats.Seat(seat))
        record->cards.fill(kNoCard);
}

bool HoldemModel::HasTwoCards(int32_t seat) const
{
    const ZevozOeat* record = m_seats.Seat(seat);
    return record && IsCard(record->cards[0]) && IsCard(record->cards[1]);
}

} // namespace holdem
