#pragma once
// Cards by code: code c is the suit c / 13 (clubs, diamonds, hearts, spades) and the rank
// c mod 13 counted 2, 3, ... K, A. Code 12 is the ace, not the ten: the game layers' card
// names and hand evaluation and the servers' deals all count a suit's codes 2 up to A.
#include <cstdint>

inline constexpr int32_t kCardCodes = 52;
// The ranks by code, and the suits in their order.
inline constexpr char kCardRanks[] = "23456789TJQKA";
inline constexpr char kCardSuitLetters[] = "cdhs";

constexpr bool IsCard(int32_t code)
{
    return code >= 0 && code < kCardCodes;
}

// "2c" ... "As"; "" for no card.
struct CardName {
    char text[3];
};
constexpr CardName CardNameOf(int32_t code)
{
    if (!IsCard(code))
        return {{0, 0, 0}};
    return {{kCardRanks[code % 13], kCardSuitLetters[code / 13], 0}};
}
