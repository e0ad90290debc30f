/*
 * Turns what the seats put in into main and side pots, and pays those out. BuildPots slices the
 * stakes at the amounts of the seats still in, AwardPot finds a pot's winners among the shown
 * hands, and SplitPot and Divide work out the amounts. Remainders are handed out one by one, so
 * rounding loses no chips.
 */
#include "server/room/table/pots.h"

#include <algorithm>

namespace room {
namespace {

void Divide(int64_t amount, const std::vector<int>& winners, std::vector<Share>& shares)
{
    if (winners.empty())
        return;
    const auto count = static_cast<int64_t>(winners.size());
    // 100 among three seats pays 34, 33 and 33: the earlier winners get the odd ones.
    int64_t odd = amount % count;
    for (int seat : winners) {
        const int64_t share = amount / count + (odd > 0 ? 1 : 0);
        odd = std::max<int64_t>(odd - 1, 0);
        // A seat that wins in both halves gets one entry with the sum.
        const auto known = std::find_if(shares.begin(), shares.end(), [&](const Share& s) { return s.seat == seat; });
        if (known != shares.end())
            known->amount += share;
        else
            shares.push_back({seat, share});
    }
}

} // namespace

std::vector<Pot> BuildPots(const std::vector<Stake>& stakes)
{
    std::vector<int64_t> levels;
    for (const Stake& stake : stakes)
        if (!stake.folded && stake.amount > 0)
            levels.push_back(stake.amount);
    std::sort(levels.begin(), levels.end());
    // A repeated amount would add a pot with nothing in it.
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());

    std::vector<Pot> pots;
    int64_t below = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        // The top level also takes folded chips above every live amount.
        const int64_t level = i + 1 == levels.size() ? INT64_MAX : levels[i];
        Pot pot;
        for (const Stake& stake : stakes) {
            // Live stakes of 50, 100 and 100 with a folded 30 give 180 for three seats, then 100
            // for two.
            pot.amount += std::clamp(stake.amount, below, level) - below;
            if (!stake.folded && stake.amount >= levels[i])
                pot.seats.push_back(stake.seat);
        }
        pots.push_back(pot);
        below = level;
    }
    return pots;
}

std::vector<Share> SplitPot(int64_t amount, const std::vector<int>& highWinners, const std::vector<int>& lowWinners)
{
    std::vector<Share> shares;
    if (lowWinners.empty()) {
        Divide(amount, highWinners, shares);
    } else {
        // The odd chip goes to the high half: 101 splits into 51 and 50.
        Divide(amount - amount / 2, highWinners, shares);
        Divide(amount / 2, lowWinners, shares);
    }
    return shares;
}

std::vector<Share> AwardPot(const Pot& pot, const std::vector<ShownHand>& hands, bool hiLo)
{
    // No shown hand is needed here; a bet beyond what the others could match comes back this way.
    if (pot.seats.size() == 1)
        return {{pot.seats.front(), pot.amount}};
    // The seats with the best value of one half, in the pot's order.
    const auto best = [&](uint32_t ShownHand::*half) {
        std::vector<int> winners;
        uint32_t top = 0;
        for (int seat : pot.seats) {
            const auto hand =
                std::find_if(hands.begin(), hands.end(), [&](const ShownHand& h) { return h.seat == seat; });
            // A 0 doesn't compete, so when nobody has a low the list stays empty and SplitPot
            // gives the high the whole pot.
            if (hand == hands.end() || (*hand).*half == 0 || (*hand).*half < top)
                continue;
            if ((*hand).*half > top)
                winners.clear();
            top = (*hand).*half;
            winners.push_back(seat);
        }
        return winners;
    };
    std::vector<int> high = best(&ShownHand::high);
    // No hand shown among them (the caller's mistake) must not lose the chips.
    if (high.empty())
        high = pot.seats;
    return SplitPot(pot.amount, high, hiLo ? best(&ShownHand::low) : std::vector<int>{});
}

} // namespace room
