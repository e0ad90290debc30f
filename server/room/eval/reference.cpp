/*
 * Judges hands by exhaustive search: each five-card choice is sorted and classified on its own,
 * and the greatest worth is kept. The plain high and low searches draw their choices from
 * EachFive, while Omaha's loops build theirs from two hole and three board cards. With too few
 * cards to form a hand the answer stays 0.
 */
#include "server/room/eval/reference.h"

#include <algorithm>
#include <array>
#include <functional>

#include "server/room/cards/card.h"
#include "server/room/eval/high.h"

namespace room {
namespace {

using Five = std::array<int, 5>;

uint32_t HighOfFive(const Five& five)
{
    std::array<int, 13> count{};
    for (int card : five)
        ++count[static_cast<size_t>(CardRank(card))];
    // Ranks by how often they come, then by rank, highest first.
    std::array<int, 5> ranks;
    for (size_t i = 0; i < 5; ++i)
        ranks[i] = CardRank(five[i]);
    // Counts are compared before ranks, so K,5,K,5,K comes out as K,K,K,5,5, the order in which
    // the worth is packed.
    std::sort(ranks.begin(), ranks.end(), [&](int a, int b) {
        const int ca = count[static_cast<size_t>(a)], cb = count[static_cast<size_t>(b)];
        return ca != cb ? ca > cb : a > b;
    });
    const bool flush = std::all_of(five.begin(), five.end(), [&](int c) { return CardSuit(c) == CardSuit(five[0]); });
    // `first` is also the index of the card after the largest group: KKK55 gives 3, then 2. This
    // relies on distinct cards, where at most four share a rank and the index stays within the
    // five.
    const int first = count[static_cast<size_t>(ranks[0])], second = count[static_cast<size_t>(ranks[first])];
    bool straight = first == 1 && ranks[0] - ranks[4] == 4;
    // The wheel sorts as A,5,4,3,2, and with no pair a second rank of 3 leaves only that hand. The
    // ace moves to the end so that the five leads and the hand counts below a six-high straight.
    if (first == 1 && ranks[0] == kAce && ranks[1] == 3) {
        straight = true;
        ranks = {3, 2, 1, 0, kAce};
    }
    HighCategory category = kHighCard;
    if (straight && flush)
        category = kStraightFlush;
    else if (first == 4)
        category = kFourOfAKind;
    else if (first == 3 && second == 2)
        category = kFullHouse;
    else if (flush)
        category = kFlush;
    else if (straight)
        category = kStraight;
    else if (first == 3)
        category = kThreeOfAKind;
    else if (first == 2 && second == 2)
        category = kTwoPair;
    else if (first == 2)
        category = kOnePair;
    // Five shifts of four bits lift the category to bit 20: Kings full of Fives becomes 0x6BBB33.
    uint32_t value = category;
    for (int rank : ranks)
        value = value << 4 | static_cast<uint32_t>(rank);
    return value;
}

uint32_t LowOfFive(const Five& five)
{
    std::array<int, 5> ranks;
    for (size_t i = 0; i < 5; ++i)
        ranks[i] = LowRank(five[i]);
    std::sort(ranks.begin(), ranks.end());
    // Once sorted, the last rank is the highest, with 7 for the eight, and equal ranks stand side
    // by side.
    if (ranks[4] > 7 || std::adjacent_find(ranks.begin(), ranks.end()) != ranks.end())
        return 0;
    uint32_t row = 0;
    for (int rank : ranks)
        row |= 1u << rank;
    return 256 - row;
}

// Calls judge with every five-card subset of the cards.
void EachFive(std::span<const int> cards, const std::function<void(const Five&)>& judge)
{
    const size_t n = cards.size();
    // The indices rise strictly, so each subset comes once: 21 of them for seven cards.
    for (size_t a = 0; a < n; ++a)
        for (size_t b = a + 1; b < n; ++b)
            for (size_t c = b + 1; c < n; ++c)
                for (size_t d = c + 1; d < n; ++d)
                    for (size_t e = d + 1; e < n; ++e)
                        judge(Five{cards[a], cards[b], cards[c], cards[d], cards[e]});
}

} // namespace

uint32_t ReferenceHigh(std::span<const int> cards)
{
    uint32_t best = 0;
    EachFive(cards, [&](const Five& five) { best = std::max(best, HighOfFive(five)); });
    return best;
}

uint32_t ReferenceLow8(std::span<const int> cards)
{
    uint32_t best = 0;
    EachFive(cards, [&](const Five& five) { best = std::max(best, LowOfFive(five)); });
    return best;
}

OmahaHands ReferenceOmaha(std::span<const int, 4> hole, std::span<const int> board, bool withLow)
{
    OmahaHands best;
    for (size_t a = 0; a < 4; ++a)
        for (size_t b = a + 1; b < 4; ++b)
            for (size_t x = 0; x < board.size(); ++x)
                for (size_t y = x + 1; y < board.size(); ++y)
                    for (size_t z = y + 1; z < board.size(); ++z) {
                        const Five five{hole[a], hole[b], board[x], board[y], board[z]};
                        best.high.value = std::max(best.high.value, HighOfFive(five));
                        if (withLow)
                            best.low.value = std::max(best.low.value, LowOfFive(five));
                    }
    return best;
}

} // namespace room
