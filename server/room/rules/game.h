#pragma once
// The games the room deals, how many cards a seat and the board hold, and how a seat's cards
// rate at the showdown.
#include <optional>
#include <span>
#include <string_view>

#include "server/room/eval/made.h"

namespace room {

enum class Game { kHoldem, kOmaha, kOmahaHiLo, kStud, kStudHiLo, kBadugi };

// From a game code's first letter: "H" Hold'em, "O" Omaha, "L" Omaha Hi/Lo, "B" Badugi,
// "S" 7 Card Stud, "T" 7 Card Stud Hi/Lo.
std::optional<Game> GameOfCode(std::string_view gameCode);

int HoleCards(Game game); // a seat's cards at the showdown
int BoardCards(Game game); // shared cards, 0 in stud and Badugi
bool IsHiLo(Game game);

// Badugi rates the four cards as its high; low is 0 outside the hi/lo games.
ShownHand Rate(Game game, int seat, std::span<const int> hole, std::span<const int> board);

} // namespace room
