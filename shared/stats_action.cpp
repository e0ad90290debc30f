/*
 * Turns the caption of a chosen action into the statistics it raises: two for a fold, one for any
 * other known action, none otherwise.
 */
#include "shared/stats_action.h"

#include <algorithm>
#include <cctype>
#include <string>

std::vector<GameStat> StatsForAction(std::string_view caption, int bettingRound, bool raiseMarked, bool foldedThisHand)
{
    if (foldedThisHand)
        return {};
    std::string lower(caption);
    // tolower is undefined for negative values, so each character goes through unsigned char
    // first.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    const auto has = [&](const char* word) { return lower.find(word) != std::string::npos; };
    if (has("fold")) {
        // A caption such as "Check/Fold" lands here too, since "fold" is tried first. In round 4
        // it yields Fold and FoldRound4, above round 5 Fold and FoldLate.
        const GameStat round = bettingRound < 3    ? GameStat::FoldPreFlop
                               : bettingRound == 3 ? GameStat::FoldRound3
                               : bettingRound == 4 ? GameStat::FoldRound4
                               : bettingRound == 5 ? GameStat::FoldRound5
                                                   : GameStat::FoldLate;
        return {GameStat::Fold, round};
    }
    if (has("check"))
        return {GameStat::Check};
    if (has("call"))
        return {GameStat::Call};
    if (has("bet"))
        return {GameStat::Bet};
    if (has("raise"))
        return {raiseMarked ? GameStat::ReRaise : GameStat::Raise};
    return {};
}
