#pragma once
// A card is 13 x suit + rank: suits clubs, diamonds, hearts, spades (clubs lowest, which
// decides the stud bring-in between equal ranks), ranks 2 to A as 0 to 12.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace room {

inline constexpr int kCardCount = 52;
inline constexpr int kHiddenCard = 52; // dealt, face down
inline constexpr int kNoCards = 53; // first card of a seat that holds none
inline constexpr int kAce = 12;

constexpr int CardSuit(int card)
{
    return card / 13;
}
constexpr int CardRank(int card)
{
    return card % 13;
}
constexpr int MakeCard(int rank, int suit)
{
    return suit * 13 + rank;
}
// Ace below the deuce (0), king 12: the order of lows and Badugi.
constexpr int LowRank(int card)
{
    return (CardRank(card) + 1) % 13;
}

char RankLetter(int rank);
// "Ac"; the codes outside 0-51 have no name and give "".
std::string CardName(int card);
std::optional<int> ParseCard(std::string_view name);
// Blank-separated names ("Ah Kh 2c"); nothing when any of them is not a card.
std::optional<std::vector<int>> ParseCards(std::string_view names);

} // namespace room
