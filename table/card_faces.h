#pragma once
// Card pictures by code (codes and names: shared/card_codes.h). The card sheets order their
// pictures 2 to 9, then A, J, K, Q, T, four suits to a rank, so a code's picture is
// 4 x CardStripPlace(rank) + suit. Plain data: the skin generator draws the sheets from it and
// the table reads pictures from it; the pictures follow the codes.
#include <cstdint>

#include "gfx/sheet_table.h"
#include "shared/card_codes.h"

// The rank shown at each strip place.
inline constexpr char kCardStripRanks[] = "23456789AJKQT";

// Strip place of a rank counted 2, 3, ... K, A (0..12); -1 outside.
constexpr int32_t CardStripPlace(int32_t rank)
{
    constexpr int32_t kPlace[13] = {0, 1, 2, 3, 4, 5, 6, 7, 12, 9, 11, 10, 8};
    return rank >= 0 && rank < 13 ? kPlace[rank] : -1;
}

// Picture index of a card code within one deck; -1 for no card.
constexpr int32_t CardPictureIndex(int32_t code)
{
    return IsCard(code) ? 4 * CardStripPlace(code % 13) + code / 13 : -1;
}

// Decks in a card sheet: the large faces come in three sets, the others in one.
constexpr int32_t CardDeckCount(int32_t sheet)
{
    switch (sheet) {
    case kSheetCardsUp: return 3;
    case kSheetSmallCardsUp:
    case kSheetCommCards: return 1;
    default: return 0;
    }
}

// The frame of a code's face in a card sheet's deck; -1 for no card, sheet or deck.
constexpr int32_t CardFrame(int32_t sheet, int32_t deck, int32_t code)
{
    if (!IsCard(code) || deck < 0 || deck >= CardDeckCount(sheet))
        return -1;
    return kCardCodes * deck + CardPictureIndex(code);
}
