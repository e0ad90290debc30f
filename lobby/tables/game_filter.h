#pragma once
// What a game chosen in a pane's game tree selects: the list to show and the refresh slot to
// arm. Names are the tree's root texts, compared exactly.
#include <optional>
#include <string_view>

struct GameTreeChoice {
    int view = 0;
    // The refresh deadline to arm with the default delay; -1 resets every deadline.
    int slot = -1;
};

// Nothing for a name the pane does not list, or a pane outside 0-3.
std::optional<GameTreeChoice> ChooseGameFromTree(int pane, std::string_view name);

// The view that a game chosen in a pane's tree shows on the page: a view, the current view
// kept, or none (the pane has no list of that game).
struct GameViewChoice {
    bool none = false;
    bool keep = false;
    int view = 0;
};
GameViewChoice GameViewOfTree(int pane, std::string_view name);
