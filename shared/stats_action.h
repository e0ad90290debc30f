#pragma once
// What the user's chosen action counts, by its caption: the lower-cased caption is tried for
// "fold", "check", "call", "bet" and "raise" in that order, and the first that matches counts.
#include <string_view>
#include <vector>

#include "shared/stats_record.h"

// bettingRound: below 3 before the flop, 3 the flop, 4 the turn, 5 the river. raiseMarked: a
// raise was already made in this round. Nothing once the user has folded in this hand.
std::vector<GameStat> StatsForAction(std::string_view caption, int bettingRound, bool raiseMarked, bool foldedThisHand);
