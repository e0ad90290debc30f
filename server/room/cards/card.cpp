/*
 * Converts between card numbers and two-letter names, where a letter's position in one of two
 * strings is its rank or suit. Parsing is case-sensitive and reports bad input as nullopt.
 */
#include "server/room/cards/card.h"

#include <algorithm>

namespace room {
namespace {

constexpr std::string_view kRanks = "23456789TJQKA";
constexpr std::string_view kSuits = "cdhs";

} // namespace

char RankLetter(int rank)
{
    return rank >= 0 && rank < 13 ? kRanks[static_cast<size_t>(rank)] : '?';
}

std::string CardName(int card)
{
    if (card < 0 || card >= kCardCount)
        return {};
    // Card 25 has rank 12 and suit 1, which gives "Ad".
    return {RankLetter(CardRank(card)), kSuits[static_cast<size_t>(CardSuit(card))]};
}

std::optional<int> ParseCard(std::string_view name)
{
    if (name.size() != 2)
        return std::nullopt;
    const size_t rank = kRanks.find(name[0]);
    const size_t suit = kSuits.find(name[1]);
    if (rank == std::string_view::npos || suit == std::string_view::npos)
        return std::nullopt;
    return MakeCard(static_cast<int>(rank), static_cast<int>(suit));
}

std::optional<std::vector<int>> ParseCards(std::string_view names)
{
    std::vector<int> cards;
    size_t i = 0;
    while (i < names.size()) {
        if (names[i] == ' ') {
            ++i;
            continue;
        }
        // For the last name find returns npos, the largest size_t, and min turns it into the end
        // of the text.
        const size_t end = std::min(names.find(' ', i), names.size());
        const std::optional<int> card = ParseCard(names.substr(i, end - i));
        if (!card)
            return std::nullopt;
        cards.push_back(*card);
        i = end;
    }
    // Empty or blank text gives an empty list, not nullopt.
    return cards;
}

} // namespace room
