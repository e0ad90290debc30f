#pragma once
// The Omaha layer's rules on the seat model: every seat holds four hole cards in places 0 to
// 3, and under each card a mark tells whether it plays in the high hand, the low hand or
// both. The messages that store, deal, show and load a seat's cards change the places and
// the marks and say what the window draws; a hand shown with a card missing asks for a card
// error report. Qt-free.
#include <array>
#include <cstdint>
#include <vector>

#include "framework/tstring.h"
#include "games/common/seat_cards.h"
#include "protocol/message.h"
#include "table/model/seat_model.h"

namespace omaha {

constexpr int32_t kHoleCards = 4;
using Codes = std::array<int32_t, kHoleCards>;
using Marks = std::array<int32_t, kHoleCards>;

// The seat's card sprite beside the seat's plate (seats::HandPoint: our faces laid out from the
// rows' card origin would cover it); the plate in layer 8, card k in layer 7 - k, its mark in
// layer 3 - k over the card's foot.
constexpr int32_t kSpriteWidth = 109;
constexpr int32_t kSpriteHeight = 64;
constexpr int32_t kPlateLayer = 8;
constexpr int32_t FaceLayer(int32_t card)
{
    return 7 - card;
}
constexpr int32_t MarkLayer(int32_t card)
{
    return 3 - card;
}
inline constexpr seats::Point kFaceOffsets[kHoleCards] = {{0, 0}, {22, 0}, {44, 0}, {66, 0}};
inline constexpr seats::Point kMarkOffsets[kHoleCards] = {{11, 44}, {33, 44}, {55, 44}, {77, 44}};
// The CardsUp deck of each card: the first, two middle ones, the last.
inline constexpr int32_t kFaceDecks[kHoleCards] = {0, 1, 1, 2};

// The seat's plate under n faces and its n backs (n 1..4), by the seat's art index.
int32_t PlateImage(int32_t art, int32_t cards);
int32_t BacksImage(int32_t art, int32_t cards);

// The table kinds of Omaha Hi/Lo, whose best hand is headed "High hand:".
constexpr bool IsHiLoKind(int32_t kind)
{
    return kind >= 7 && kind <= 9;
}

// What the window draws for a seat.
struct SeatDraw {
    enum class Kind {
        kDealDown, // four backs fly in from the dealer
        kDealUp, // four faces fly in (the own marks reset and the own hand line logged first)
        kFaces, // the faces at once, each with its mark; the seat's name and chips hidden
        kBacks, // the player shown, four backs
        kNoCards, // the player shown, no card pictures
    };
    Kind kind;
    int32_t seat;
    Codes codes = {kNoCard, kNoCard, kNoCard, kNoCard};
    bool ownHandLine = false; // kDealUp at the own seat
    bool reportMissing = false; // shown with a card missing: a card error report is due
};

class OmahaModel {
public:
    explicit OmahaModel(CTable& seats);

    int32_t SeatCount() const { return m_seats.SeatCount(); }
    bool IsSeat(int32_t seat) const { return m_seats.Seat(seat) != nullptr; }
    bool IsHiLoTable() const { return IsHiLoKind(m_seats.Kind()); }

    // The seat's marks from "L0", "L1", "H0", "H1"; false (nothing changed) for no seat.
    bool MarkHandCards(const CQZMessage& message, int32_t seat);
    // No seat, or all four -1.
    const Marks& MarksOf(int32_t seat) const;

    // Type 12: seat X's marks, then every present "C%d" stored; nothing drawn. False when X
    // is outside the seats.
    bool OnSeatCards(const CQZMessage& message);
    // Type 155: seats without a known card take each present "S%dC%d", then the deal.
    std::vector<SeatDraw> OnPocketCards(const CQZMessage& message, bool replay, int32_t ownSeat);
    // The deal of what the places hold: backs outside replays, faces when all four are known.
    // The own seat's marks go with a face-up deal.
    std::vector<SeatDraw> DealPocketCards(bool replay, int32_t ownSeat);
    // Type 20: seat X's stored cards face up; false when X is outside the seats.
    bool OnShowSeatCards(const CQZMessage& message, SeatDraw& draw) const;
    // Type 24 and the table state: the seat's cards under "prefix0" to "prefix3"; false when
    // the first is absent or the seat does not exist.
    bool LoadSeatCards(const CQZMessage& message, const TString& prefix, int32_t seat, SeatDraw& draw);
    // The seat's places back to no card.
    void MuckSeat(int32_t seat);

    // The best-hand text of a high and a low hand, kept as the model's; both empty give an
    // empty text.
    const TString& SetBestHandText(const TString& high, const TString& low);
    const TString& BestHandText() const { return m_bestHand; }

    bool HasFourCards(int32_t seat) const;

private:
    Codes Places(int32_t seat) const;

    CTable& m_seats;
    std::array<Marks, seats::kPlaceCount> m_marks;
    TString m_bestHand;
};

} // namespace omaha
