#pragma once
// A seat's best hand as its owner's messages carry it: the texts "H" (high) and "LH" (low,
// or Badugi's hand), and the marks of the cards that make them: Omaha's hole-card indexes
// "H0"/"H1" and "L0"/"L1", stud's card places "H%d"/"L%d", Badugi's "L%d".
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "server/room/rules/game.h"

namespace room {

using Fields = std::vector<std::pair<std::string, std::string>>;

Fields BestHandFields(Game game, std::span<const int> own, std::span<const int> board);

} // namespace room
