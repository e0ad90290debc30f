/*
 * Maps a game code to its game and card counts, and turns a seat's cards into numbers that can be
 * compared at the showdown. HoleCards and BoardCards say how many cards complete a deal, and Rate
 * gives a high and a low value from them. A higher value is better, and 0 means no hand for that
 * half.
 */
#include "server/room/rules/game.h"

#include <vector>

#include "server/room/eval/badugi.h"
#include "server/room/eval/high.h"
#include "server/room/eval/low8.h"
#include "server/room/eval/omaha.h"

namespace room {

std::optional<Game> GameOfCode(std::string_view gameCode)
{
    // An empty code becomes '\0', which matches no case, so front() isn't called on it.
    switch (gameCode.empty() ? '\0' : gameCode.front()) {
    case 'H': return Game::kHoldem;
    case 'O': return Game::kOmaha;
    case 'L': return Game::kOmahaHiLo;
    case 'B': return Game::kBadugi;
    case 'S': return Game::kStud;
    case 'T': return Game::kStudHiLo;
    default: return std::nullopt;
    }
}

int HoleCards(Game game)
{
    switch (game) {
    case Game::kHoldem: return 2;
    case Game::kStud:
    case Game::kStudHiLo: return 7;
    default: return 4;
    }
}

int BoardCards(Game game)
{
    return game == Game::kHoldem || game == Game::kOmaha || game == Game::kOmahaHiLo ? 5 : 0;
}

bool IsHiLo(Game game)
{
    return game == Game::kOmahaHiLo || game == Game::kStudHiLo;
}

ShownHand Rate(Game game, int seat, std::span<const int> hole, std::span<const int> board)
{
    ShownHand hand{seat, 0, 0};
    if (game == Game::kBadugi) {
        if (hole.size() == 4)
            hand.high = BestBadugi(hole.first<4>()).value;
        return hand;
    }
    // Omaha needs hole and board kept apart; the pooling further down lets any mix of the two
    // play.
    if ((game == Game::kOmaha || game == Game::kOmahaHiLo) && hole.size() == 4) {
        const OmahaHands best = BestOmaha(hole.first<4>(), board, IsHiLo(game));
        hand.high = best.high.value;
        hand.low = best.low.value;
        return hand;
    }
    std::vector<int> all(hole.begin(), hole.end());
    all.insert(all.end(), board.begin(), board.end());
    hand.high = HighValue(MaskOf(all));
    if (IsHiLo(game))
        hand.low = Low8Value(LowRow(all));
    return hand;
}

} // namespace room
