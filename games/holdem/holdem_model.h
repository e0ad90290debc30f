#pragma once
// The Hold'em layer's rules on the seat model: every seat holds two hole cards in places 0
// and 1. The messages that store, deal, show and load a seat's cards change the places and
// say what the window draws; the pictures and the sprite's layout are named here too, so the
// window only plays the answers. Qt-free.
#include <cstdint>
#include <vector>

#include "framework/tstring.h"
#include "games/common/seat_cards.h"
#include "protocol/message.h"
#include "table/model/seat_model.h"

namespace holdem {

constexpr int32_t kHoleCards = 2;
using seatcards::kCardBack;
using seatcards::kNoCards;

// The seat's card sprite, three layers. Our faces are smaller than the rows' card origin
// assumes: the hand lies beside the seat's plate (seats::HandPoint), the plate a shadow under it.
constexpr int32_t kSpriteWidth = 67;
constexpr int32_t kSpriteHeight = 59;
constexpr int32_t kSecondCardLayer = 0;
constexpr int32_t kFirstCardLayer = 1;
constexpr int32_t kPlateLayer = 2;
struct LayerOffset {
    int32_t layer;
    seats::Point offset;
};
inline constexpr LayerOffset kSpriteLayers[3] = {
    {kSecondCardLayer, {24, 0}}, {kFirstCardLayer, {0, 0}}, {kPlateLayer, {0, 0}}};
// The CardsUp sets of the first and the second card.
constexpr int32_t kFirstCardSet = 0;
constexpr int32_t kSecondCardSet = 2;

// Image ids of the skin's image set (sheet in the high half, frame in the low); -1 is no
// picture, and no code outside 0..51 or art index outside 0..8 ever names a frame.
using seatcards::kNoPicture;
int32_t FaceImage(int32_t code, int32_t set);
// The seat's plate under its faces and its backs, for one card or two.
int32_t PlateImage(int32_t art, int32_t cards);
int32_t BacksImage(int32_t art, int32_t cards);
using seatcards::FlyingCardImage;

// What the window draws for a seat.
struct SeatDraw {
    enum class Kind {
        kDealDown, // two backs fly in from the dealer
        kDealUp, // two faces fly in from the dealer (the own hand line logged first when own)
        kFaces, // the faces at once, the seat's name and chips hidden
        kBacks, // the player shown, two backs
        kNoCards, // the player shown, no card pictures
    };
    Kind kind;
    int32_t seat;
    int32_t c0 = -1;
    int32_t c1 = -1;
    bool ownHandLine = false; // kDealUp at the own seat
};

using seatcards::ReadCode;

class HoldemModel {
public:
    explicit HoldemModel(CTable& seats) : m_seats(seats) {}

    int32_t SeatCount() const { return m_seats.SeatCount(); }
    bool IsSeat(int32_t seat) const { return m_seats.Seat(seat) != nullptr; }
    // The seat's art index, which picks its frames; -1 for no seat.
    int32_t ArtOf(int32_t seat) const;

    // Type 12: "X", "C0", "C1" stored in seat X's places; nothing drawn. False when ignored
    // (a key missing, X outside the seats).
    bool OnSeatCards(const CQZMessage& message);
    // Type 155: seats without a known card take "S%dC0" and "S%dC1", then the deal: a flight
    // for every seat holding a first card (face down only outside replays).
    std::vector<SeatDraw> OnPocketCards(const CQZMessage& message, bool replay, int32_t ownSeat);
    // The deal of what the places hold.
    std::vector<SeatDraw> DealPocketCards(bool replay, int32_t ownSeat) const;
    // Type 20: seat X's stored cards face up; false when X is outside the seats.
    bool OnShowSeatCards(const CQZMessage& message, SeatDraw& draw) const;
    // Type 24 and the table state: the seat's cards under "prefix0" and "prefix1"; false
    // when the first is absent or the seat does not exist.
    bool LoadSeatCards(const CQZMessage& message, const TString& prefix, int32_t seat, SeatDraw& draw);
    // The seat's places back to no card.
    void MuckSeat(int32_t seat);

    // Whether the seat holds two cards that can be shown.
    bool HasTwoCards(int32_t seat) const;

private:
    CTable& m_seats;
};

} // namespace holdem
