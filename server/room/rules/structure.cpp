#include "server/room/rules/structure.h"

#include <algorithm>

namespace room {
namespace {

// The smallest full bet or raise: in fixed limit the next whole bet, which also completes a
// bring-in; otherwise the opening bet, then the high bet plus the last full raise.
int64_t FullRaiseTo(Limit limit, const Round& round)
{
    if (limit == Limit::kFixed)
        return (round.bets + 1) * round.unit;
    return round.bets == 0 ? round.unit : round.highBet + round.lastRaise;
}

} // namespace

Limit LimitOfCode(std::string_view gameCode)
{
    const std::string_view kind = gameCode.size() >= 2 ? gameCode.substr(gameCode.size() - 2) : gameCode;
    if (kind == "PL")
        return Limit::kPot;
    if (kind == "HL")
        return Limit::kHalfPot;
    if (kind == "NL")
        return Limit::kNo;
    return Limit::kFixed;
}

Choices LegalChoices(Limit limit, const Round& round, const Seat& seat)
{
    Choices choices;
    const int64_t owed = BringsIn(round) ? round.bringIn : std::max<int64_t>(round.highBet - seat.bet, 0);
    choices.call = std::min(owed, seat.stack);
    const int64_t allIn = seat.bet + seat.stack;
    choices.raise =
        seat.mayRaise && allIn > round.highBet && !(limit == Limit::kFixed && round.bets >= kFixedLimitBets);
    if (!choices.raise)
        return choices;
    choices.minTo = FullRaiseTo(limit, round);
    // Pot limit: the pot as it would be after the call, on top of the call.
    const int64_t potAfterCall = round.pot + owed;
    switch (limit) {
    case Limit::kFixed:
        choices.maxTo = round.bets == 0 && round.openPairBet > 0 ? round.openPairBet : choices.minTo;
        break;
    case Limit::kPot: choices.maxTo = round.highBet + potAfterCall; break;
    case Limit::kHalfPot: choices.maxTo = round.highBet + potAfterCall / 2; break;
    case Limit::kNo: choices.maxTo = allIn; break;
    }
    choices.maxTo = std::min(std::max(choices.maxTo, choices.minTo), allIn);
    choices.minTo = std::min(choices.minTo, allIn);
    return choices;
}

bool ApplyRaise(Limit limit, Round& round, int64_t before, int64_t to)
{
    const bool full = to >= FullRaiseTo(limit, round);
    if (limit == Limit::kFixed && round.bets == 0 && round.openPairBet > 0 && to == round.openPairBet)
        round.unit = round.openPairBet;
    if (full) {
        round.lastRaise = round.bets == 0 ? to : to - round.highBet;
        ++round.bets;
    }
    round.pot += to - before;
    round.highBet = std::max(round.highBet, to);
    return full;
}

} // namespace room
