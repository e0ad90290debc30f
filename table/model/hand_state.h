#pragma once
// The state of the hand at one table, as the server's table messages leave it: who sits where
// with what, the bets in front of the seats, the pots, the board, the dealer and the status
// line. Each message is applied here first and the window then draws from the state and the
// plan that the message returned. No drawing, no timers: times come from the caller.
//
// Every seat, dealer, turn and pot index comes from the server and is checked: a value
// outside the table drops that part of the message.
#include <array>
#include <cstdint>
#include <vector>

#include "framework/tstring.h"
#include "protocol/message.h"
#include "table/model/seat_model.h"

namespace handstate {

constexpr int32_t kBoardSlots = 5;
// A board code that clears its slot.
constexpr int32_t kNoBoardCard = 53;
constexpr int32_t kCardBack = 52;
// The pot keys of type 21 are read from this pot down to pot 0.
constexpr int32_t kAwardPots = 9;
constexpr uint32_t kDefaultStatusMs = 10000;
constexpr uint32_t kCollectPauseMs = 500;
constexpr uint32_t kLaterAwardPauseMs = 1000;

inline constexpr char kAllInText[] = "* All In *";
inline constexpr char kActivePot[] = "Active pot";

// True for a card face (0..51).
constexpr bool IsKnownCard(int32_t code)
{
    return code >= 0 && code <= 51;
}

// "Active pot" for pot 0, "Side pot n" for the others.
TString PotCaption(int32_t pot);

// What a full table state (type 7) asks of the window besides what the state now holds.
struct TableStateResult {
    bool chipButtonsGiven = false; // "RB" present
    bool chipButtonsOn = false;
    bool dealerGiven = false; // a valid "D": the marker moves to the dealer seat
    bool statusGiven = false; // "Q": the status line takes the text
    TString statusText;
    int32_t turnSeat = -1; // the seat whose turn it is, -1 for none
    std::vector<int32_t> pots; // every pot, as "P%d" gave it or emptied
};

// A seat's state and action (type 9).
struct PlayerActionResult {
    enum Kind {
        kNone, // no valid "X": nothing happened
        kLeft, // "E": the seat was shown once more, then held or emptied, its bet cleared
        kHeldOrCleared, // "R" without "E"
        kUpdated, // the fields present were taken
    };
    Kind kind = kNone;
    int32_t seat = -1;
    bool redraw = false; // name, chips, sitting out, connected or location changed
    bool betGiven = false; // "F": the bet was drawn again
    int32_t bet = 0;
    bool actionGiven = false; // "T"
    TString action;
};

// One stack's worth of chips that leaves a seat for a pot (type 16) or a pot for a seat (21).
struct ChipMove {
    int32_t seat = -1;
    int32_t amount = 0;
};

// One pot of a collection (type 16), in the order the animation runs.
struct CollectedPot {
    int32_t pot = 0;
    int32_t amount = 0;
    TString amountText;
    uint32_t pauseBeforeMs = 0;
    // A new side pot: the pot shown last leaves the middle for its side-pot block first.
    bool opensSidePot = false;
    int32_t leavingPot = 0;
    int32_t leavingAmount = 0;
    TString leavingText;
    std::vector<ChipMove> moves; // what leaves each seat for this pot, seats in order
};

struct CollectPlan {
    std::vector<CollectedPot> pots;
    bool chipsMoved = false;
};

struct Winner {
    int32_t seat = -1;
    int32_t amount = 0; // "M": what the seat wins from the pot
    TString wText; // "W", handed to the picture as it came
};

// One pot of an award (type 21), side pots first.
struct AwardedPot {
    int32_t pot = 0;
    // The first pot that has a winner flies from the main pot (-1); later ones from their
    // side-pot block.
    int32_t from = -1;
    uint32_t pauseBeforeMs = 0;
    std::vector<Winner> winners;
};

// The statistics the award counts for the player's own seat.
struct AwardStats {
    bool showdown = false;
    int32_t wins = 0;
    int32_t winsAfterFlop = 0;
    int32_t showdownWins = 0;
};

struct AwardPlan {
    std::vector<AwardedPot> pots;
    AwardStats stats;
};

// A seat and its value of a one-seat message (types 5, 15, 19).
struct SeatValue {
    int32_t seat = -1; // -1: no valid "X", nothing to do
    TString value;
    bool on = false; // type 5: "O" of 1 or more
};

class TableHandState {
public:
    explicit TableHandState(CTable& seats);

    // Type 0: the hand id; a new hand's statistics flag.
    void NewHand(const CQZMessage& message);
    // Type 7: the whole table rebuilt. ownSeat: the player's seat, -1 while watching.
    TableStateResult ApplyTableState(const CQZMessage& message, uint64_t nowMs);
    // Type 9.
    PlayerActionResult ApplyPlayerAction(const CQZMessage& message);
    // Type 17: the board cards read from the deal counter on, each (slot, code) in order.
    std::vector<std::pair<int32_t, int32_t>> DealBoard(const CQZMessage& message);
    // Type 16.
    CollectPlan CollectPots(const CQZMessage& message);
    // Type 21. ownSeat is the player's seat while seated, -1 otherwise.
    AwardPlan AwardPots(const CQZMessage& message, int32_t ownSeat);
    // Type 22.
    void ResetForNewHand();
    // Type 41: the pot changed, or -1 when "X" is missing or outside the pots.
    int32_t UpdatePot(const CQZMessage& message);
    // Type 48 ("M", "T") and type 7 ("Q", "QT"): the text and its time. False without text.
    bool SetStatus(const CQZMessage& message, const char* textKey, const char* timeKey, uint64_t nowMs, TString& text);
    // The dispatch's first step: true once, at the first message after the status time ran out.
    bool StatusExpired(uint64_t nowMs);

    // Types 5, 15 ("L") and 19 ("C"). The seat showing the turn follows type 5.
    SeatValue ReadTurn(const CQZMessage& message);
    // A betting query reached the player at ownSeat: true when his seat does not show the turn
    // yet, which moves there now (the query, not a turn message, says whose turn it is).
    bool TakeTurnForQuery(int32_t ownSeat);
    SeatValue ReadSeatValue(const CQZMessage& message, const char* key) const;

    // The flop-seen statistic is counted once a hand: true the first time it is asked.
    bool TakeFlopSeen();
    bool FlopSeen() const { return m_flopSeen; }

    // A seat emptied (occupant -1) or held (-2): its texts cleared and its bet with them.
    void ClearSeat(int32_t seat, bool held);
    // The chips text a seat shows: "* All In *" for "0" or "* All In *" while it holds a card.
    static TString ChipsTextFor(const TString& chips, int32_t firstCard);

    CTable& Seats() { return m_seats; }
    const TString& HandId() const { return m_handId; }
    int32_t Dealer() const { return m_dealer; }
    void SetDealer(int32_t seat);
    int32_t DealCounter() const { return m_dealCounter; }
    const std::array<int32_t, kBoardSlots>& Board() const { return m_board; }
    int32_t BetUnit() const { return m_betUnit; }
    const TString& RakeText() const { return m_rake; }
    bool TourneyLocked() const { return m_tourneyLocked; }
    bool SeatInput() const { return m_seatInput; }
    int32_t PotsShown() const { return m_potsShown; }
    int32_t PotAmount(int32_t pot) const;
    int32_t SeatBet(int32_t seat) const;
    void SetSeatBet(int32_t seat, int32_t amount);
    // The sum of the seats' bets, for the total-pot label.
    int32_t TotalBets() const;

private:
    bool ValidSeat(int32_t seat) const { return seat >= 0 && seat < m_seats.SeatCount(); }
    bool ValidPot(int32_t pot) const { return pot >= 0 && pot < int32_t(m_pots.size()); }
    void SetPot(int32_t pot, const TString& amountText);
    void ReadSeat(const CQZMessage& message, int32_t seat);

    CTable& m_seats;
    TString m_handId;
    std::vector<int32_t> m_pots;
    std::vector<int32_t> m_bets;
    std::array<int32_t, kBoardSlots> m_board;
    int32_t m_dealCounter = 0;
    int32_t m_dealer = -1;
    int32_t m_turnSeat = -1; // the seat showing the turn, -1 for none
    int32_t m_potsShown = 0;
    int32_t m_betUnit = 0;
    TString m_rake;
    bool m_tourneyLocked = false;
    bool m_seatInput = false;
    bool m_flopSeen = false;
    uint32_t m_statusMs = kDefaultStatusMs;
    bool m_statusRunning = false;
    uint64_t m_statusStart = 0;
};

} // namespace handstate
