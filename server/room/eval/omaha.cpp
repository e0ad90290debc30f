#include "server/room/eval/omaha.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include "server/room/cards/card.h"
#include "server/room/eval/high.h"
#include "server/room/eval/low8.h"

namespace room {
namespace {

constexpr uint32_t kEightOrLower = 0xFF;
constexpr int kPairRanks = 91; // pairs of ranks, a rank twice included
constexpr int kTripleRanks = 455; // likewise threes

// The places of each way to take two of the four hole cards, and three of five board cards.
constexpr int kHolePairs[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
constexpr int kBoardThrees[10][3] = {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}, {0, 1, 4},
                                     {0, 2, 4}, {1, 2, 4}, {0, 3, 4}, {1, 3, 4}, {2, 3, 4}};

// Ranks in ascending order to a dense index: the combinatorial number system for multisets.
constexpr int PairIndex(int a, int b)
{
    return b * (b + 1) / 2 + a;
}
constexpr int TripleIndex(int a, int b, int c)
{
    return c * (c + 1) * (c + 2) / 6 + b * (b + 1) / 2 + a;
}

// What a hand is worth without flushes depends on its five ranks only, so every pair of hole
// ranks and three of board ranks is judged once: one look-up a combination.
const std::vector<uint32_t>& RankTable()
{
    static const std::vector<uint32_t> table = [] {
        std::vector<uint32_t> values(kPairRanks * kTripleRanks);
        for (int a = 0; a < 13; ++a)
            for (int b = a; b < 13; ++b)
                for (int x = 0; x < 13; ++x)
                    for (int y = x; y < 13; ++y)
                        for (int z = y; z < 13; ++z) {
                            // Each rank's next copy takes the next suit; five of a rank cannot be.
                            std::array<int, 13> copies{};
                            HandMask mask = 0;
                            bool possible = true;
                            for (int rank : {a, b, x, y, z}) {
                                const int suit = copies[static_cast<size_t>(rank)]++;
                                possible = possible && suit < 4;
                                mask |= CardMask(MakeCard(rank, suit % 4));
                            }
                            if (possible)
                                values[static_cast<size_t>(PairIndex(a, b) * kTripleRanks + TripleIndex(x, y, z))] =
                                    HighValueOfRanks(mask);
                        }
        return values;
    }();
    return table;
}

// One way of taking cards: the index of their ranks, their suit when they share one (else
// -1), their low ranks (0 when two share a rank or one is above eight) and their places.
struct Part {
    int ranks = 0;
    int suit = -1;
    HandMask mask = 0;
    uint32_t lowRow = 0;
    uint32_t used = 0;
};

template <size_t N>
Part Take(std::span<const int> cards, const int (&places)[N], int shift)
{
    Part part;
    std::array<int, N> ranks;
    part.suit = CardSuit(cards[static_cast<size_t>(places[0])]);
    for (size_t i = 0; i < N; ++i) {
        const int card = cards[static_cast<size_t>(places[i])];
        ranks[i] = CardRank(card);
        if (CardSuit(card) != part.suit)
            part.suit = -1;
        part.mask |= CardMask(card);
        part.lowRow |= 1u << LowRank(card);
        part.used |= 1u << (places[i] + shift);
    }
    std::sort(ranks.begin(), ranks.end());
    if constexpr (N == 2)
        part.ranks = PairIndex(ranks[0], ranks[1]) * kTripleRanks;
    else
        part.ranks = TripleIndex(ranks[0], ranks[1], ranks[2]);
    part.lowRow &= kEightOrLower;
    if (std::popcount(part.lowRow) != static_cast<int>(N))
        part.lowRow = 0;
    return part;
}

} // namespace

OmahaHands BestOmaha(std::span<const int, 4> hole, std::span<const int> board, bool withLow)
{
    const std::vector<uint32_t>& table = RankTable();
    Part holes[6], boards[10];
    for (int i = 0; i < 6; ++i)
        holes[i] = Take(hole, kHolePairs[i], 0);
    // With three or four board cards only the threes among them.
    const int boardCount = board.size() >= 5 ? 10 : board.size() == 4 ? 4 : board.size() == 3 ? 1 : 0;
    for (int i = 0; i < boardCount; ++i)
        boards[i] = Take(board, kBoardThrees[i], 4);
    OmahaHands best;
    for (const Part& h : holes) {
        for (int i = 0; i < boardCount; ++i) {
            const Part& b = boards[i];
            const uint32_t high = h.suit >= 0 && h.suit == b.suit ? HighValue(h.mask | b.mask)
                                                                  : table[static_cast<size_t>(h.ranks + b.ranks)];
            if (high > best.high.value)
                best.high = {high, h.used | b.used};
            if (withLow && h.lowRow && b.lowRow) {
                const uint32_t low = Low8Value(h.lowRow | b.lowRow);
                if (low > best.low.value)
                    best.low = {low, h.used | b.used};
            }
        }
    }
    return best;
}

} // namespace room
