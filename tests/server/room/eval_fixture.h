#pragma once
// Cards written as names in the evaluator tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "server/room/cards/card.h"
#include "server/room/cards/deck.h"

namespace room {

inline std::vector<int> Cards(const std::string& names)
{
    const auto cards = ParseCards(names);
    if (!cards)
        ADD_FAILURE() << "not cards: " << names;
    return cards.value_or(std::vector<int>{});
}

// The first cards of a freshly shuffled deck.
inline std::vector<int> DealNew(Rng& rng, size_t count)
{
    Deck deck(rng);
    std::vector<int> cards(count);
    for (int& card : cards)
        card = deck.Deal();
    return cards;
}

// The names of the cards whose bits are set, in the cards' order.
inline std::string UsedNames(const std::vector<int>& cards, uint32_t used)
{
    std::string names;
    for (size_t k = 0; k < cards.size(); ++k) {
        if (used >> k & 1)
            names += (names.empty() ? "" : " ") + CardName(cards[k]);
    }
    return names;
}

} // namespace room
