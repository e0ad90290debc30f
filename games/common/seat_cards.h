#pragma once
// What every game layer reads of a seat's cards: the codes as the server writes them, the
// keys that carry them, and the skin's picture ids. Qt-free.
#include <cstdint>

#include "framework/tstring.h"
#include "protocol/message.h"

namespace seatcards {

constexpr int32_t kCardBack = 52; // dealt, not shown
constexpr int32_t kNoCards = 53; // first code of a seat without cards
constexpr int32_t kNoPicture = -1;

// An image id of the skin's image set: the sheet in the high half, the frame in the low; a
// frame below 0 is no picture.
constexpr int32_t ImageOf(int32_t sheet, int32_t frame)
{
    return frame < 0 ? kNoPicture : int32_t((uint32_t(sheet) << 16) | uint32_t(frame));
}

// A card code as the server writes it: 0..53; an absent key, an empty value or any other
// value is no card.
int32_t ReadCode(const CQZMessage& message, const TString& key);
// Whether the key is there at all.
bool Has(const CQZMessage& message, const TString& key);

// "S%dC%d": a seat's card in the pocket-card deal.
TString PocketKey(int32_t seat, int32_t card);
// A prefix and a number: "C2", "SEAT3CARD1".
TString NumberedKey(const char* prefix, int32_t number);
TString NumberedKey(const TString& prefix, int32_t number);

// A face in a card sheet's deck (the large faces come in three), -1 for no card.
int32_t FaceImage(int32_t sheet, int32_t deck, int32_t code);
// Every card that flies, dealt or mucked.
int32_t FlyingCardImage();

} // namespace seatcards
