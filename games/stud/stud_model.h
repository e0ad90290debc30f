#pragma once
// The 7 Card Stud layer's rules on the seat model: a seat holds up to seven cards in dealing
// order, face down (52) or face up, dealt street by street, each with the mark of the high
// and the low hand under it. The messages that store, deal, show and load a seat's cards
// change the places and the marks and say what the window draws. Qt-free.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/tstring.h"
#include "games/common/seat_cards.h"
#include "protocol/message.h"
#include "table/model/seat_model.h"

namespace stud {

constexpr int32_t kPlaces = kSeatCards;
using Places = std::array<int32_t, kPlaces>;
using Marks = std::array<int32_t, kPlaces>;

// The seat's card sprite beside the seat's plate (seats::HandPoint: our cards laid out from the
// row's card origin would cover the plate or leave the window); place k in layer 13 - k, its
// mark in layer 6 - k over the card's foot. The turn highlight frames the cards.
constexpr int32_t kSpriteWidth = 136;
constexpr int32_t kSpriteHeight = 64;
constexpr int32_t CardLayer(int32_t place)
{
    return 13 - place;
}
constexpr int32_t MarkLayer(int32_t place)
{
    return 6 - place;
}
inline constexpr seats::Point kCardOffsets[kPlaces] = {{0, 0}, {16, 0}, {32, 0}, {48, 0}, {64, 0}, {80, 0}, {96, 0}};
inline constexpr seats::Point kMarkOffsets[kPlaces] = {{0, 44},  {16, 44}, {32, 44}, {48, 44},
                                                       {64, 44}, {80, 44}, {96, 44}};
inline constexpr seats::Point kHighlightOffset = {-3, -3};
// The first pixel row under every card place, from the cards' corner.
constexpr int32_t kBelowCards = 66;
// The card of the street's shared card on the board.
constexpr int32_t kBoardSlot = 2;

// SmallCardsUp for a known card, FaceDownCard for 52, no picture for anything else.
int32_t CardImage(int32_t code);
// Highlights frame 0: the own seat's turn around its cards.
int32_t TurnHighlightImage();

// The table kinds of 7 Card Stud Hi/Lo, whose best hand is headed "High hand:".
constexpr bool IsHiLoKind(int32_t kind)
{
    return kind >= 16 && kind <= 18;
}

// A card that is dealt, face up or down.
constexpr bool IsDealt(int32_t code)
{
    return code >= 0 && code <= seatcards::kCardBack;
}

// The places of a street's deal that fly: every place on the first deal (fewer than four
// dealt), the newest one later, place 6 once all seven are there; a dealt place after a gap
// flies too.
std::vector<int32_t> PlacesToDeal(const Places& places);

// One seat's street: its hand line first (the own line at the own seat), then the places.
struct StreetDeal {
    int32_t seat;
    bool own;
    std::vector<int32_t> places;
};

enum class Load {
    kNothing, // the first card is -1
    kNoCards, // 53: the seat's player again, no card pictures
    kCards, // stored and drawn
};

class StudModel {
public:
    explicit StudModel(CTable& seats);

    int32_t SeatCount() const { return m_seats.SeatCount(); }
    bool IsSeat(int32_t seat) const { return m_seats.Seat(seat) != nullptr; }
    bool IsHiLoTable() const { return IsHiLoKind(m_seats.Kind()); }
    Places PlacesOf(int32_t seat) const;
    // Place 0 holds a dealt card.
    bool HoldsCard(int32_t seat) const;
    // Some place holds a known card.
    bool HasKnownCard(int32_t seat) const;

    // "H%d", then "L%d": the seat's marks, when the message names any place; false otherwise
    // or for no seat.
    bool MarkHandCards(const CQZMessage& message, int32_t seat);
    const Marks& MarksOf(int32_t seat) const;
    // Every seat's marks go (a new hand).
    void ClearMarks();

    // Type 12: seat X's marks, then every present "C%d" stored. False (nothing changed) when
    // X is outside the seats.
    bool OnSeatCards(const CQZMessage& message, int32_t& seat);
    // Type 155: every seat but the own one takes its present "S%dC%d", then the street.
    std::vector<StreetDeal> OnPocketCards(const CQZMessage& message, int32_t ownSeat);
    // A street for every seat whose first place holds a dealt card.
    std::vector<StreetDeal> DealPocketCards(int32_t ownSeat) const;
    // Type 20: seat X; a card error report is due when the first card is not a back and one
    // of the first four places is empty. False when X is outside the seats.
    bool OnShowSeatCards(const CQZMessage& message, int32_t& seat, bool& reportMissing) const;
    // Type 24 and the table state: "prefix0" to "prefix6"; the seat's marks go.
    Load LoadSeatCards(const CQZMessage& message, const TString& prefix, int32_t seat);
    // The seat's places back to no card.
    void MuckSeat(int32_t seat);

    // The cards of the seat's hand line: a name for a known card, "--" for a back, each
    // followed by a blank, up to the first empty place.
    std::string HandLineCards(int32_t seat) const;

    // The best-hand text of a high and a low hand, kept as the model's; both empty give an
    // empty text.
    const TString& SetBestHandText(const TString& high, const TString& low);
    const TString& BestHandText() const { return m_bestHand; }

private:
    CTable& m_seats;
    std::array<Marks, seats::kPlaceCount> m_marks;
    TString m_bestHand;
};

} // namespace stud
