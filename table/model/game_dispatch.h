#pragma once
// How a table window takes the table messages that are not its own control types: a short
// prologue that may drop the message or add a dealer line to the chats, then one step per
// message type. The steps are the same for every game; the table core fills the ones it
// handles itself, each game window its own card handlers and its betting layer's. Qt-free:
// the fuzz target drives the same rules as the windows.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "framework/tstring.h"
#include "protocol/message.h"

namespace gamedispatch {

// What a message type is for the game layer, in the order the chain tests them.
enum class Step : int32_t {
    kNone = 0, // unlisted: nothing happens
    kTableState, // 7
    kPlayerAction, // 9
    kSeated, // 55
    kDealer, // 2
    kSeatCards, // 12
    kDealCards, // 17
    kSeatActionLabel, // 15
    kBestHand, // 18
    kResetForNewHand, // 22
    kShowSeatCards, // 20
    kFold, // 19
    kCollectPots, // 16
    kCollectChips, // 21
    kAdvanceActions, // 14, only while seated
    kTurn, // 5
    kPotsUpdate, // 41
    kChat, // 3 and 30
    kNewHand, // 0
    kHandSummary, // 88
    kTableMessage, // 47
    kTourneyStart, // 48
    kTableInfo, // 52
    kPocketCards, // 155
    kWaitingList, // 157
    kAllSeatCards, // 24
    kDrawResult, // 257, a seat's draw (draw games only)
    kDrawRound, // 255, the draw round (draw games only)
    kCount,
};

Step StepOf(int32_t type);

// What the window knows when a message arrives.
struct Facts {
    bool active = true; // cleared once the player left the table
    int32_t seatCount = 0;
};

// The prologue's verdict.
struct Prologue {
    bool run = false; // the chain takes the message
    bool statusStep = false; // the status line's time is checked first (it may clear)
    bool dealerLine = false; // "_D" and "_L" both present: the line goes to both chats
    TString lineText;
    int32_t lineCode = 0; // the panes' formatting code
};

// The active flag and type -1 stop everything; the status line and the dealer line come
// before the seat check, so a dropped message still adds its line.
Prologue RunPrologue(const CQZMessage& message, const Facts& facts);

// Type 2: the new dealer seat, or -1 when the message changes nothing ("X" absent or outside
// the seats, which every flight would index).
int32_t DealerOf(const CQZMessage& message, int32_t seatCount);

// Type 14: the own seat's chips in cents from its amount text ("," dropped, read exactly).
int32_t OwnChipsCents(const TString& amountText);

// Type 24: the seats in index order whose "SEAT%dCARD0" is present.
std::vector<int32_t> SeatsWithCards(const CQZMessage& message, int32_t seatCount);
// "SEAT%dCARD" for a seat.
TString SeatCardPrefix(int32_t seat);

// Type 47: the table message text after it ("M" when present, else the text kept).
TString TableMessageText(const CQZMessage& message, const TString& kept);

// The chain as a table: one handler per step, filled by the game window.
class GameChain {
public:
    using Handler = std::function<void(CQZMessage&)>;

    void On(Step step, Handler handler);
    bool Has(Step step) const;
    // The step's handler; null when it has none.
    const Handler* Find(Step step) const;

private:
    std::array<Handler, size_t(Step::kCount)> m_handlers;
};

} // namespace gamedispatch
