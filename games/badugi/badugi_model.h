#pragma once
// Badugi's rules on the seat model: four cards per seat in places 0 to 3, the marks on the
// cards that make each hand, the player's best hand, and the draw: rounds answered, the round
// announced, the cards chosen for replacement, each seat's draw, and what the card-pick area
// offers. The messages change this state and say what the window draws. Qt-free.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/tstring.h"
#include "games/badugi/badugi_layout.h"
#include "games/common/seat_cards.h"
#include "protocol/message.h"
#include "table/model/seat_model.h"

namespace badugi {

using Codes = std::array<int32_t, kHandCards>;
using Marks = std::array<int32_t, kHandCards>;

using seatcards::ReadCode;
bool AllCards(const Codes& codes);

// What the window draws for a seat's cards.
struct SeatDraw {
    enum class Kind {
        kDealDown, // four backs fly in from the dealer
        kDealUp, // the faces fly in (the own ones into the pick area)
        kFaces, // the faces at once
        kBacks, // the player shown, four backs
        kNoCards, // the player shown, no card pictures
    };
    Kind kind;
    int32_t seat;
    Codes codes = {kNoCard, kNoCard, kNoCard, kNoCard};
};

// Type 12.
struct SeatCards {
    int32_t seat = -1;
    bool own = false;
    bool dealt = false; // "SD": the own new cards fly in
};

// Type 24 and the table state.
struct LoadedSeat {
    bool changed = false; // the first card's key was there
    SeatDraw draw{SeatDraw::Kind::kNoCards, -1};
    std::optional<int32_t> drawCount; // "U%dW"
    std::optional<int32_t> round; // "B"
    bool cardError = false; // a shown hand lacks a card
};

// Type 20.
struct ShownSeat {
    int32_t seat = -1;
    bool draw = false; // all four cards known
    bool cardError = false;
};

// Type 257.
struct DrawResult {
    int32_t seat = -1;
    int32_t drawn = 0; // 0..4
    std::optional<uint32_t> reshuffleMs; // "RS", only read when cards were drawn
    bool refreshPick = false; // the own last round: nothing more to draw
};

// What the card-pick area shows; nothing changes while the player only watches.
struct PickView {
    bool update = false;
    bool known = false; // the own four cards are known
    std::array<bool, kHandCards> cardRegions = {};
    bool disableDraw = false; // the Draw region goes off too
    TString hint; // empty: the hint stays as it is
    TString buttonLabel;
};

class BadugiModel {
public:
    explicit BadugiModel(CTable& seats);

    int32_t SeatCount() const { return m_seats.SeatCount(); }
    bool IsSeat(int32_t seat) const { return m_seats.Seat(seat) != nullptr; }
    // The seat's art index, which picks its frames; -1 for no seat.
    int32_t ArtOf(int32_t seat) const;
    Codes CodesOf(int32_t seat) const;
    // True when the seat's seven places hold a card.
    bool HoldsCard(int32_t seat) const;
    bool KnowsFour(int32_t seat) const { return IsSeat(seat) && AllCards(CodesOf(seat)); }

    // The seat's marks from "L0" to "L3" (present: 0x80012); false for no seat.
    bool MarkHand(const CQZMessage& message, int32_t seat);
    const Marks& MarksOf(int32_t seat) const;
    void ClearMarks();

    // Type 12: "X", "C0" to "C3" (each missing key leaves its place), "LH" for the own seat.
    // Nothing for a seat outside the table.
    std::optional<SeatCards> OnSeatCards(const CQZMessage& message, int32_t ownSeat);
    // Types 18 and 7: "LH" becomes the hand's text; returns it.
    const TString& OnBestHand(const CQZMessage& message);
    const TString& HandText() const { return m_handText; }
    // The best-hand label's text; screens up to 800 x 600 show the hand alone.
    static TString BestHandLabel(const TString& hand, int32_t screenWidth, int32_t screenHeight);

    // Type 155: seats without a known card take "S%dC0" to "S%dC3", then the deal.
    std::vector<SeatDraw> OnPocketCards(const CQZMessage& message, bool replay, int32_t ownSeat);
    std::vector<SeatDraw> DealPocketCards(bool replay, int32_t ownSeat) const;
    // Type 24 and the table state: the seat's cards under prefix "0" to "3".
    LoadedSeat LoadSeatCards(const CQZMessage& message, const TString& prefix, int32_t seat);
    // Type 20: every seat's draw label hides; seat X's stored cards face up.
    std::optional<ShownSeat> OnShowSeatCards(const CQZMessage& message);
    void MuckSeat(int32_t seat);

    // The draw.
    // Type 0: no round answered or announced, nothing chosen.
    void NewHand();
    // Type 255: "R" the round announced; every seat's draw label hides.
    std::optional<int32_t> OnDrawRound(const CQZMessage& message);
    // Type 257: "X" inside the seats, "D" kept to 0..4; nothing for a seat outside.
    std::optional<DrawResult> OnDrawResult(const CQZMessage& message, int32_t ownSeat);
    // A seat's draw label: "Drew %d", "Stand Pat", or empty below 0; true when it was the own
    // last draw (the pick area then offers nothing more).
    bool SetSeatDraw(int32_t seat, int32_t drawn, int32_t ownSeat);
    static TString DrawText(int32_t drawn);
    const TString& SeatDrawText(int32_t seat) const;
    bool SeatDrawShown(int32_t seat) const;
    void HideSeatDraws();

    // The own card i chosen or not; false for a card outside 0..3.
    bool Toggle(int32_t card);
    bool Selected(int32_t card) const { return card >= 0 && card < kHandCards && m_selected[size_t(card)]; }
    const std::array<bool, kHandCards>& Selection() const { return m_selected; }
    int32_t SelectedCount() const;
    void ClearSelection() { m_selected = {}; }
    // "Draw\n%d" with the cards chosen while rounds are left, "Draws Over" after.
    TString ButtonLabel() const;
    PickView Pick(int32_t ownSeat) const;
    // The draw answered: the round announced counts as done.
    void Answered();

    int32_t DrawsDone() const { return m_drawsDone; }
    int32_t DrawRound() const { return m_drawRound; }
    void SetWatching(bool watching) { m_watching = watching; }
    bool Watching() const { return m_watching; }

private:
    ZevozOeat* Record(int32_t seat) { return m_seats.Seat(seat); }

    CTable& m_seats;
    std::array<Marks, seats::kPlaceCount> m_marks;
    std::array<TString, seats::kPlaceCount> m_drawText;
    std::array<bool, seats::kPlaceCount> m_drawShown = {};
    TString m_handText;
    std::array<bool, kHandCards> m_selected = {};
    int32_t m_drawsDone = 0;
    int32_t m_drawRound = 0;
    bool m_watching = true;
};

// The "Draw when it's my turn" box shows only to a seated player who holds a card, neither
// watching nor sitting out, and only while a draw round is announced that he has not yet
// answered: between the draws the bets lie in front of the bottom seats, where the box is.
struct PreSelectFacts {
    bool seated = false;
    bool watching = true;
    int32_t ownSeat = -1;
    bool sittingOut = false;
    bool holdsCard = false;
    bool drawPending = false;
};
bool PreSelectShown(const PreSelectFacts& facts);
TString PreSelectCaption(bool hotkeys);
// Whether a caption must be built again for the hotkeys setting.
bool PreSelectStale(const TString& caption, bool hotkeys);

} // namespace badugi
