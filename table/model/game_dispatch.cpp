#include "table/model/game_dispatch.h"

#include <cstdio>

#include "framework/amount.h"
#include "protocol/message_field.h"

namespace gamedispatch {

Step StepOf(int32_t type)
{
    switch (type) {
    case 7: return Step::kTableState;
    case 9: return Step::kPlayerAction;
    case 55: return Step::kSeated;
    case 2: return Step::kDealer;
    case 12: return Step::kSeatCards;
    case 17: return Step::kDealCards;
    case 15: return Step::kSeatActionLabel;
    case 18: return Step::kBestHand;
    case 22: return Step::kResetForNewHand;
    case 20: return Step::kShowSeatCards;
    case 19: return Step::kFold;
    case 16: return Step::kCollectPots;
    case 21: return Step::kCollectChips;
    case 14: return Step::kAdvanceActions;
    case 5: return Step::kTurn;
    case 41: return Step::kPotsUpdate;
    case 3:
    case 30: return Step::kChat;
    case 0: return Step::kNewHand;
    case 88: return Step::kHandSummary;
    case 47: return Step::kTableMessage;
    case 48: return Step::kTourneyStart;
    case 52: return Step::kTableInfo;
    case 155: return Step::kPocketCards;
    case 157: return Step::kWaitingList;
    case 24: return Step::kAllSeatCards;
    case 257: return Step::kDrawResult;
    case 255: return Step::kDrawRound;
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
        out.lineCode = ReadInt<int32_t>(message, "_L", 0, INT32_MAX).value_or(0);
    } else {
        out.lineText.Clear();
    }
    // With both keys only SEATNDX counts; a garbled index is no seat 0.
    TString seat;
    const char* key = message.Get("SEATNDX", seat) ? "SEATNDX" : message.Get("DEALERNDX", seat) ? "DEALERNDX" : nullptr;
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
    char prefix[24];
    std::snprintf(prefix, sizeof prefix, "SEAT%dCARD", seat);
    return TString(prefix);
}

std::vector<int32_t> SeatsWithCards(const CQZMessage& message, int32_t seatCount)
{
    std::vector<int32_t> seats;
    TString value;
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
    if (step > Step::kNone && step < Step::kCount)
        m_handlers[size_t(step)] = std::move(handler);
}

bool GameChain::Has(Step step) const
{
    return step > Step::kNone && step < Step::kCount && bool(m_handlers[size_t(step)]);
}

const GameChain::Handler* GameChain::Find(Step step) const
{
    return Has(step) ? &m_handlers[size_t(step)] : nullptr;
}

} // namespace gamedispatch
