/*
 * Replaces a seat's thrown cards one for one while the deck lasts, shuffling the earlier discards
 * in first when it is short.
 */
#include "server/room/rules/badugi.h"

namespace room {

Draw DrawCards(Deck& deck, std::vector<int>& discards, const std::vector<int>& own)
{
    Draw draw;
    if (deck.Left() < own.size() && !discards.empty()) {
        deck.Reshuffle(discards);
        discards.clear();
        draw.reshuffled = true;
    }
    for (size_t i = 0; i < own.size() && deck.Left() > 0; ++i)
        draw.cards.push_back(deck.Deal());
    // Joined after the deal, so a seat can't draw its own throws.
    discards.insert(discards.end(), own.begin(), own.end());
    return draw;
}

} // namespace room
