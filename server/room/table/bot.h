#pragma once
// A computer player: it deals the unseen cards out many times to see how often it would win,
// weighs that against the price, and in Badugi keeps its best set.
#include <cstdint>
#include <vector>

#include "server/room/cards/deck.h"
#include "server/room/rules/game.h"
#include "server/room/rules/structure.h"
#include "server/room/table/betting_round.h"

namespace room {

struct Sight {
    Game game = Game::kHoldem;
    std::vector<int> own;
    std::vector<int> board;
    std::vector<std::vector<int>> others; // per opponent still in: its up cards (stud), else none
};

// The share of the pot it wins on average over `trials` deals (ties and hi/lo halves
// counted as parts of a pot).
double EstimateChance(const Sight& sight, int trials, Rng& rng);

struct BotMove {
    Action action = Action::kFold;
    int64_t to = 0;
};

// Checks when it is free, calls when the chance pays for the price, raises the least when the
// chance is good; the bar moves a little at random so the bots do not all play alike.
BotMove Decide(double chance, int opponents, const Choices& choices, int64_t pot, Rng& rng);

// The places of the cards to throw away: those outside the best Badugi.
std::vector<int> BadugiDiscards(const std::vector<int>& cards);

} // namespace room
