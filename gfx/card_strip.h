#pragma once
// Where a card's picture lies in the card sheets. The strips order the ranks 2 to 9, then A,
// J, K, Q, T, with four suits (clubs, diamonds, hearts, spades) per rank, so a card code's
// picture is 4 x CardStripPlace(rank) + suit. Plain data: the skin generator draws from it.
#include <cstdint>

// The rank shown at each strip place, and the suits in their order.
inline constexpr char kCardStripRanks[] = "23456789AJKQT";
inline constexpr char kCardSuitLetters[] = "cdhs";

// Strip place of a rank counted 2, 3, ... K, A (0..12); -1 outside.
constexpr int32_t CardStripPlace(int32_t rank) {
  constexpr int32_t kPlace[13] = {0, 1, 2, 3, 4, 5, 6, 7, 12, 9, 11, 10, 8};
  return rank >= 0 && rank < 13 ? kPlace[rank] : -1;
}

// Picture index of a card code (13 x suit + rank); -1 for no card.
constexpr int32_t CardPictureIndex(int32_t code) {
  return code >= 0 && code < 52 ? 4 * CardStripPlace(code % 13) + code / 13 : -1;
}
