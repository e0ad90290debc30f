/*
 * Sorts a raw table message for a table window: whether it may run, which step it belongs to, and
 * what a few small message types say. RunPrologue gives the verdict, StepOf turns the type number
 * into a Step, and GameChain looks up the handler stored for that step. Only GameChain keeps
 * anything between calls; the free functions work from their arguments alone.
 */
#include "table/model/game_dispatch.h"

#include <cstdio>

#include "framework/amount.h"
#include "protocol/message_field.h"
#include "protocol/message_types.h"

namespace gamedispatch {

Step StepOf(int32_t type)
{
    switch (type) {
    case msgtype::kTableState: return Step::kTableState;
    case msgtype::kPlayerAction: return Step::kPlayerAction;
    case msgtype::kSeated: return Step::kSeated;
    case msgtype::kDealer: return Step::kDealer;
    case msgtype::kSeatCards: return Step::kSeatCards;
    case msgtype::kDealCards: return Step::kDealCards;
    case msgtype::kSeatActionLabel: return Step::kSeatActionLabel;
    case msgtype::kBestHand: return Step::kBestHand;
    case msgtype::kResetForNewHand: return Step::kResetForNewHand;
    case msgtype::kShowSeatCards: return Step::kShowSeatCards;
    case msgtype::kFold: return Step::kFold;
    case msgtype::kCollectPots: return Step::kCollectPots;
    case msgtype::kCollectChips: return Step::kCollectChips;
    case msgtype::kAdvanceActions: return Step::kAdvanceActions;
    case msgtype::kTurn: return Step::kTurn;
    case msgtype::kPotsUpdate: return Step::kPotsUpdate;
    // Both types land in one step, so a chat handler that must tell them apart has to look at the
    // message's type itself.
    case msgtype::kDealerLine:
    case msgtype::kTableChat: return Step::kChat;
    case msgtype::kNewHand: return Step::kNewHand;
    case msgtype::kHandSummary: return Step::kHandSummary;
    case msgtype::kTableMessage: return Step::kTableMessage;
    case msgtype::kTourneyStart: return Step::kTourneyStart;
    case msgtype::kTableInfo: return Step::kTableInfo;
    case msgtype::kPocketCards: return Step::kPocketCards;
    case msgtype::kTableWaitingList: return Step::kWaitingList;
    case msgtype::kAllSeatCards: return Step::kAllSeatCards;
    case msgtype::kDrawResult: return Step::kDrawResult;
    case msgtype::kDrawRound: return Step::kDrawRound;
    default: return Step::kNone;
    }
}

Prologue RunPrologue(const CQZMessage& message, const Facts& facts)
{
    Prologue out;
    if (!facts.active || message.Type() == -1)
        return out;
    out.statusStep = true;
    TString code;
    if (message.Get("_D", out.lineText) && message.Get("_L", code)) {
        out.dealerLine = true;
        // "_L" only has to be present: a code that is garbled or negative becomes 0 and the line
        // still counts.
        out.lineCode = ReadInt<int32_t>(message, "_L", 0, INT32_MAX).value_or(0);
    } else {
        // "_D" may already have filled the text before "_L" was found missing; clearing it keeps
        // lineText empty whenever dealerLine is false.
        out.lineText.Clear();
    }
    // With both keys only SEATNDX counts; a garbled index is no seat 0.
    TString seat;
    const char* key = message.Get("SEATNDX", seat) ? "SEATNDX" : message.Get("DEALERNDX", seat) ? "DEALERNDX" : nullptr;
    // A message that names no seat runs. With seatCount 9 an index of 8 passes and 9 stops the
    // message.
    out.run = !key || ReadInt<int32_t>(message, key, 0, facts.seatCount - 1).has_value();
    return out;
}

int32_t DealerOf(const CQZMessage& message, int32_t seatCount)
{
    return ReadInt<int32_t>(message, "X", 0, seatCount - 1).value_or(-1);
}

int32_t OwnChipsCents(const TString& amountText)
{
    return ParseAmountStr(amountText);
}

TString SeatCardPrefix(int32_t seat)
{
    // The longest int32_t takes 11 characters, so 20 bytes with the closing zero are enough.
    char prefix[24];
    std::snprintf(prefix, sizeof prefix, "SEAT%dCARD", seat);
    return TString(prefix);
}

std::vector<int32_t> SeatsWithCards(const CQZMessage& message, int32_t seatCount)
{
    std::vector<int32_t> seats;
    TString value;
    // Only the key of a seat's first card is looked up, and its value is not checked.
    for (int32_t seat = 0; seat < seatCount; ++seat)
        if (message.Get(TString::ConcatCStr(SeatCardPrefix(seat), "0"), value))
            seats.push_back(seat);
    return seats;
}

TString TableMessageText(const CQZMessage& message, const TString& kept)
{
    TString text;
    return message.Get("M", text) ? text : kept;
}

void GameChain::On(Step step, Handler handler)
{
    // kNone and kCount have no handler to set. A second handler for the same step replaces the
    // first.
    if (step > Step::kNone && step < Step::kCount)
        m_handlers[size_t(step)] = std::move(handler);
}

bool GameChain::Has(Step step) const
{
    // An empty std::function counts as no handler, so what Find returns can be called.
    return step > Step::kNone && step < Step::kCount && bool(m_handlers[size_t(step)]);
}

const GameChain::Handler* GameChain::Find(Step step) const
{
    return Has(step) ? &m_handlers[size_t(step)] : nullptr;
}

} // namespace gamedispatch
