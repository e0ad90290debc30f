#pragma once
// The figures the statistics window shows for one record.
#include <array>
#include <cstdint>
#include <string>

#include "shared/stats_record.h"

struct StatsFigures {
    uint32_t hands = 0;
    double gamesWon = 0; // per cent of hands
    double showdownsWon = 0; // of showdowns
    double flopsSeen = 0; // of hands
    double winsIfFlopSeen = 0; // of flops seen
    std::array<int, 6> actions{}; // fold, check, call, bet, raise, re-raise: per cent of actions
    std::array<int, 5> folds{}; // pre-flop, flop, turn, river, no fold: per cent of hands
};

// Shares are rounded up, and evened out to 100 where rounding overshot; none falls below 0.
StatsFigures ComputeStatsFigures(const CGameStatsRecord& record);

std::string PercentText(double value); // "34 %"
std::string HandsText(uint32_t hands); // "Stats for 1 hand."
