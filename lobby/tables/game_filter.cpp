/*
 * Maps a pane and a game's tree text to a list number by adding the name's place in the table to
 * the pane's first view. ChooseGameFromTree() gives the list with its refresh slot, or nothing.
 * GameViewOfTree() also tells a game without a list from a name that keeps the current view.
 */
#include "lobby/tables/game_filter.h"

#include "lobby/tables/view_requests.h"

namespace {

// The order is part of the view numbering, and the tourney games must stay the first three.
constexpr std::string_view kRingGames[] = {"Holdem", "Omaha", "Omaha H/L", "Badugi", "7 Card", "7 Card H/L"};
constexpr int kTourneyGames = 3; // Holdem, Omaha, Omaha H/L
constexpr std::string_view kMyTourneys = "My Tourneys";

int GameIndex(std::string_view name, int count)
{
    for (int g = 0; g < count; ++g)
        if (kRingGames[g] == name)
            return g;
    return -1;
}

} // namespace

std::optional<GameTreeChoice> ChooseGameFromTree(int pane, std::string_view name)
{
    switch (pane) {
    case pane::kRing:
    case pane::kPlayMoney: {
        const int g = GameIndex(name, view::kRingViews);
        if (g < 0)
            return std::nullopt;
        // Play money shares the ring game's slot: Omaha, index 1, gives slot 1 in both panes, but
        // view kFirstPlayMoney + 1 for play money.
        return GameTreeChoice{pane == pane::kRing ? g : g + view::kFirstPlayMoney, g};
    }
    case pane::kStt: {
        const int g = GameIndex(name, kTourneyGames);
        if (g < 0)
            return std::nullopt;
        return GameTreeChoice{view::kFirstStt + g, view::kFirstStt + g};
    }
    case pane::kMtt: {
        if (name == kMyTourneys)
            return GameTreeChoice{view::kRegistered, -1};
        const int g = GameIndex(name, kTourneyGames);
        if (g < 0)
            return std::nullopt;
        return GameTreeChoice{view::kFirstMtt + g, -1};
    }
    default: return std::nullopt;
    }
}

GameViewChoice GameViewOfTree(int pane, std::string_view name)
{
    // Searched with the ring count even for tourneys, so that Badugi can come back as 3 and not as
    // the -1 of an unknown name.
    const int g = GameIndex(name, view::kRingViews);
    switch (pane) {
    case pane::kRing: return g >= 0 ? GameViewChoice{false, false, g} : GameViewChoice{false, true, 0};
    case pane::kPlayMoney:
        return g >= 0 ? GameViewChoice{false, false, view::kFirstPlayMoney + g} : GameViewChoice{false, true, 0};
    case pane::kStt:
    case pane::kMtt: {
        if (pane == pane::kMtt && name == kMyTourneys)
            return {false, false, view::kRegistered};
        if (g >= 0 && g < kTourneyGames)
            return {false, false, (pane == pane::kStt ? view::kFirstStt : view::kFirstMtt) + g};
        // Badugi and 7 Card have no tourney lists; 7 Card H/L keeps what shows.
        if (g == 3 || g == 4)
            return {true, false, 0};
        return {false, true, 0};
    }
    default: return {true, false, 0};
    }
}
