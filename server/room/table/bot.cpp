/*
 * Plays a computer seat by simulation. EstimateChance deals out the unseen cards over and over,
 * rates the hands with Rate and averages what Share says the seat wins. Decide weighs a chance
 * like that against the price of a call, while BadugiDiscards picks the cards to throw. Nothing is
 * kept between calls but the state of the Rng passed in.
 */
#include "server/room/table/bot.h"

#include <algorithm>
#include <span>

#include "server/room/cards/card.h"
#include "server/room/eval/badugi.h"

namespace room {
namespace {

// A seat's share of one deal: its part of the high half and of the low half.
double Share(const ShownHand& own, const std::vector<ShownHand>& others, bool hiLo)
{
    // A value of 0 wins nothing, and ties divide the half: two equal best hands get 1/2 each.
    const auto part = [&](uint32_t ShownHand::*half) {
        if (own.*half == 0)
            return 0.0;
        int tied = 1;
        for (const ShownHand& other : others) {
            if (other.*half > own.*half)
                return 0.0;
            tied += other.*half == own.*half;
        }
        return 1.0 / tied;
    };
    if (!hiLo)
        return part(&ShownHand::high);
    // Without a low in the deal the high takes the whole pot. Winning the high alone and tying one
    // other for the low gives (1 + 1/2) / 2 = 0.75.
    const bool anyLow = own.low || std::any_of(others.begin(), others.end(), [](const ShownHand& h) { return h.low; });
    return anyLow ? (part(&ShownHand::high) + part(&ShownHand::low)) / 2 : part(&ShownHand::high);
}

} // namespace

double EstimateChance(const Sight& sight, int trials, Rng& rng)
{
    const size_t holeCards = static_cast<size_t>(HoleCards(sight.game));
    const size_t boardCards = static_cast<size_t>(BoardCards(sight.game));
    std::vector<bool> seen(kCardCount);
    // Cards to deal per trial: Hold'em with two own cards, three on the board and two opponents
    // needs 0 + 2, then 2 for each opponent, 6 in all.
    size_t need =
        holeCards - std::min(holeCards, sight.own.size()) + boardCards - std::min(boardCards, sight.board.size());
    for (int card : sight.own)
        seen[static_cast<size_t>(card)] = true;
    for (int card : sight.board)
        seen[static_cast<size_t>(card)] = true;
    for (const std::vector<int>& up : sight.others) {
        for (int card : up)
            seen[static_cast<size_t>(card)] = true;
        need += holeCards - std::min(holeCards, up.size());
    }
    std::vector<int> unseen;
    for (int card = 0; card < kCardCount; ++card)
        if (!seen[static_cast<size_t>(card)])
            unseen.push_back(card);
    // A deck too short to deal everyone out (stud's shared card): an even share is the guess.
    if (need > unseen.size() || trials <= 0)
        return 1.0 / static_cast<double>(sight.others.size() + 1);

    double total = 0;
    std::vector<ShownHand> others(sight.others.size());
    for (int trial = 0; trial < trials; ++trial) {
        // A partial shuffle: the first `need` places are enough, and the next trial can start from
        // whatever order this one leaves.
        for (size_t i = 0; i < need; ++i)
            std::swap(unseen[i], unseen[i + rng.Below(static_cast<uint32_t>(unseen.size() - i))]);
        size_t next = 0;
        // Works on a copy, so the known cards in sight stay as they are; the shared `next` keeps
        // two hands from getting the same card.
        const auto complete = [&](std::vector<int> cards, size_t count) {
            while (cards.size() < count)
                cards.push_back(unseen[next++]);
            return cards;
        };
        const std::vector<int> board = complete(sight.board, boardCards);
        const std::vector<int> own = complete(sight.own, holeCards);
        for (size_t k = 0; k < sight.others.size(); ++k)
            others[k] = Rate(sight.game, 0, complete(sight.others[k], holeCards), board);
        total += Share(Rate(sight.game, 0, own, board), others, IsHiLo(sight.game));
    }
    return total / trials;
}

BotMove Decide(double chance, int opponents, const Choices& choices, int64_t pot, Rng& rng)
{
    // Better than a fair share by a margin that varies from 0 to 20 points.
    const double fair = 1.0 / (opponents + 1);
    // The bar lies 25 to 45 percent of the way from fair to certain: against one opponent fair is
    // 0.5 and the bar 0.625 to 0.725.
    const double strong = fair + (1.0 - fair) * (0.25 + rng.Below(21) / 100.0);
    if (choices.raise && chance >= strong)
        return {Action::kBetOrRaise, choices.minTo};
    // Must come before the price, which would be 0 / 0 with an empty pot.
    if (choices.call == 0)
        return {Action::kCheckOrCall, 0};
    // Calling 50 into a pot of 150 costs 50 / 200, so a chance of 0.25 is enough.
    const double price = static_cast<double>(choices.call) / static_cast<double>(pot + choices.call);
    return {chance >= price ? Action::kCheckOrCall : Action::kFold, 0};
}

std::vector<int> BadugiDiscards(const std::vector<int>& cards)
{
    std::vector<int> discards;
    if (cards.size() != 4)
        return discards;
    // Bit k of the mask stands for place k: binary 1011 throws away place 2.
    const uint32_t keep = BestBadugi(std::span<const int, 4>(cards.data(), 4)).used;
    for (int k = 0; k < 4; ++k)
        if (!(keep >> k & 1))
            discards.push_back(k);
    return discards;
}

} // namespace room
