#include "community/core/stats_figures.h"

#include <algorithm>
#include <cstdio>

namespace {

double Share(uint32_t part, uint32_t whole)
{
    return double(part) / double(std::max(whole, 1u)) * 100.0;
}

// ceil(part / whole × 100) in whole numbers, where floating point could round 7/100 up to 8.
int CeilShare(uint32_t part, uint32_t whole)
{
    const uint64_t w = std::max(whole, 1u);
    return int((uint64_t(part) * 100 + w - 1) / w);
}

template <size_t N>
int Sum(const std::array<int, N>& values)
{
    int s = 0;
    for (int v : values)
        s += v;
    return s;
}

// The first of the largest takes the difference to 100.
template <size_t N>
void EvenOutAtLargest(std::array<int, N>& values)
{
    const int s = Sum(values);
    int& largest = *std::max_element(values.begin(), values.end());
    largest = std::max(0, largest + 100 - s);
}

} // namespace

StatsFigures ComputeStatsFigures(const CGameStatsRecord& r)
{
    StatsFigures f;
    const uint32_t h = r[kHandsPlayed];
    f.hands = h;
    f.gamesWon = Share(r[kPotsWon], h);
    f.showdownsWon = Share(r[kShowdownWins], r[kShowdowns]);
    f.flopsSeen = Share(r[kFlopsSeen], h);
    f.winsIfFlopSeen = Share(r[kWinsAfterFlop], r[kFlopsSeen]);

    const StatsCounter actions[] = {kFolds, kChecks, kCalls, kBets, kRaises, kReRaises};
    for (size_t i = 0; i < f.actions.size(); ++i)
        f.actions[i] = CeilShare(r[actions[i]], r[kActions]);
    const int actionSum = Sum(f.actions);
    if (h != 0 && actionSum > 90 && actionSum != 100)
        EvenOutAtLargest(f.actions);

    const StatsCounter folds[] = {kFoldsPreFlop, kFoldsFlop, kFoldsTurn, kFoldsRiver, kNoFold};
    for (size_t i = 0; i < f.folds.size(); ++i)
        f.folds[i] = CeilShare(r[folds[i]], h);
    const int foldSum = Sum(f.folds);
    if (h != 0 && foldSum > 1 && foldSum != 100) {
        // Hands still short of 100 are hands not folded whose end is not counted yet; an
        // overshoot from rounding comes off the largest share, never driving one below 0.
        if (foldSum < 100)
            f.folds.back() += 100 - foldSum;
        else
            EvenOutAtLargest(f.folds);
    }
    return f;
}

std::string PercentText(double value)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.0f %c", value, '%');
    return buf;
}

std::string HandsText(uint32_t hands)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "Stats for %u %s.", hands, hands == 1 ? "hand" : "hands");
    return buf;
}
