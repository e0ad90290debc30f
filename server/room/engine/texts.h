#pragma once
// Small helpers the table's files share: amounts as the client reads them, and the stud test.
#include <algorithm>
#include <cstdint>
#include <string>

#include "framework/amount.h"
#include "server/room/rules/game.h"

namespace room {

// "12.50", "200": the client's own amount text.
inline std::string Cents(int64_t cents)
{
    return ToStd(FormatCents(static_cast<int32_t>(std::clamp<int64_t>(cents, INT32_MIN, INT32_MAX))));
}

inline bool IsStud(Game game)
{
    return game == Game::kStud || game == Game::kStudHiLo;
}

} // namespace room
