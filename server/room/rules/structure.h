#pragma once
// Betting structures and the amounts they allow. Amounts are cents; a bet or raise is named by
// what the seat has in front of it afterwards ("raise to").
#include <cstdint>
#include <string_view>

namespace room {

enum class Limit { kFixed, kPot, kHalfPot, kNo };

// From a game code's last two letters: "ST" fixed, "PL" pot, "HL" half-pot, "NL" no limit.
Limit LimitOfCode(std::string_view gameCode);

inline constexpr int kFixedLimitBets = 4;

// One betting round as far as the amounts go.
struct Round {
    int64_t unit = 0; // the round's bet: the fixed bet, or the least opening bet
    int64_t pot = 0; // every chip in the middle, this round's bets included
    int64_t highBet = 0; // the most any seat has in front of it this round
    int64_t lastRaise = 0; // the last full bet or raise; the next raise is at least that much
    int bets = 0; // full bets and raises so far (blinds: the big blind counts one)
    // Fixed limit, stud's fourth street with a pair showing: the first bet may be this big
    // bet, and the round's bets are then big bets. 0 otherwise.
    int64_t openPairBet = 0;
    // Stud's third street: the first to act brings in this much (its "call") or completes.
    int64_t bringIn = 0;
};

constexpr bool BringsIn(const Round& round)
{
    return round.bringIn > 0 && round.highBet == 0;
}

struct Seat {
    int64_t bet = 0; // in front of it this round
    int64_t stack = 0; // behind
    bool mayRaise = true; // false when nothing but a short all-in came since it last acted
};

struct Choices {
    int64_t call = 0; // to add for a call, all-in when the stack is short; 0: a check
    bool raise = false;
    int64_t minTo = 0; // with raise: the raise-to bounds, the smaller an all-in when short
    int64_t maxTo = 0;
};

Choices LegalChoices(Limit limit, const Round& round, const Seat& seat);

// Records a bet or raise to `to` by a seat that had `before` in front of it. True when it was
// a full one, which opens the betting again to the seats that have acted.
bool ApplyRaise(Limit limit, Round& round, int64_t before, int64_t to);

} // namespace room
