#include "table/model/game_dispatch.h"

#include <cstdio>

#include "framework/amount.h"
#include "framework/number_text.h"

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

bool ReadNumber(const CQZMessage& message, const char* key, uint32_t& value)
{
    TString text;
    if (!message.Get(key, text))
        return false;
    value = StrToULong(text.c_str());
    return true;
}

bool ReadSeat(const CQZMessage& message, const char* key, int32_t seatCount, int32_t& seat)
{
    uint32_t value = 0;
    // Read unsigned, a "-1" is far beyond any table.
    if (!ReadNumber(message, key, value) || seatCount <= 0 || value >= uint32_t(seatCount))
        return false;
    seat = int32_t(value);
    return true;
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
        out.lineCode = int32_t(StrToULong(code.c_str()));
    } else {
        out.lineText.Clear();
    }
    uint32_t seat = 0;
    const bool named = ReadNumber(message, "SEATNDX", seat) || ReadNumber(message, "DEALERNDX", seat);
    out.run = !named || (facts.seatCount > 0 && seat < uint32_t(facts.seatCount));
    return out;
}

int32_t DealerOf(const CQZMessage& message, int32_t seatCount)
{
    int32_t seat = -1;
    return ReadSeat(message, "X", seatCount, seat) ? seat : -1;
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

bool GameChain::Run(CQZMessage& message) const
{
    const Step step = StepOf(message.Type());
    if (!Has(step))
        return false;
    m_handlers[size_t(step)](message);
    return true;
}

} // namespace gamedispatch
