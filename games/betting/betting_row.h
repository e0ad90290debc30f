#pragma once
// What the betting windows of one game do differently from Hold'em's. A game layer that
// differs declares its row as a static member,
//     static constexpr betting::Row kBettingRow = {...};
// and, where its rules differ in behaviour, any of these members, which the layers call when
// they exist (and otherwise do as Hold'em and Omaha do):
//     bool BettingQueryFirst(QueryKind kind, const CQZMessage& query);
//         before the layer takes a query; true when the game answered it (a draw query
//         answered from its pre-selection box).
//     bool FirstKeyWithoutButton();
//         F1 while action button 0 is hidden; true when the game took the key.
//     void SetHotkeyCaptions(const CQZMessage& query, bool hotkeys, betting::QueryPlan& plan,
//                         betting::KeyRecord& keys);
//         the game's own captions (with their hotkey suffixes) and the button each key presses.
//     void SetHotkeyCaptions();
//         the shown buttons' own captions with their suffixes again, as the hotkeys turn on.
//     void PlaceActionButtons(bool bounded);
//         the shown action buttons laid out by the game; bounded: the amount box is shown.
// Each game keeps its row and members in its own files.
#include <array>
#include <cstdint>

namespace betting {

struct Row {
    // "HL" tables give the maximum button the pot-limit faces (games with a half-pot code).
    bool halfPotMaximum = false;
    // The action keys a fixed-limit query may hold: "a" to "c", or to "d".
    int32_t fixedLimitKeys = 3;
    // Where buttons 0 to 2 go (x, at y 526) while the amount box shows beside them.
    std::array<int32_t, 3> boundedX = {146, 287, 533};
};

inline constexpr Row kDefaultRow{};
inline constexpr int32_t kActionButtonY = 526;

template <class Game>
constexpr Row RowOf()
{
    if constexpr (requires { Game::kBettingRow; })
        return Game::kBettingRow;
    else
        return kDefaultRow;
}

} // namespace betting
