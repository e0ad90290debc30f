#pragma once
// Badugi's draws: replacements come from the deck, and when it runs short the discards of
// the seats before are shuffled in; the drawing seat's own discards are kept out.
#include <vector>

#include "server/room/cards/deck.h"

namespace room {

inline constexpr int kBadugiDraws = 3;

struct Draw {
    std::vector<int> cards;
    bool reshuffled = false;
};

// `count` new cards for a seat throwing `own` away; `discards` is the pile so far, emptied
// when it goes back into the deck. The seat's own cards join the pile afterwards.
Draw DrawCards(Deck& deck, std::vector<int>& discards, const std::vector<int>& own);

} // namespace room
