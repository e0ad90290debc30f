/*
 * Turns message keys into card codes and card codes into picture ids, without keeping any state.
 * The game models build a key here, test it with Has and read it with ReadCode.
 */
#include "games/common/seat_cards.h"

#include <cstdio>

#include "table/card_faces.h"
#include "protocol/message_field.h"

namespace seatcards {

int32_t ReadCode(const CQZMessage& message, const TString& key)
{
    // 52 (back) and 53 (no cards) pass as codes too, so callers still need IsCard to find a real
    // face.
    return ReadInt<int32_t>(message, key, 0, kNoCards).value_or(-1);
}

bool Has(const CQZMessage& message, const TString& key)
{
    TString text;
    return message.Get(key, text);
}

TString PocketKey(int32_t seat, int32_t card)
{
    // Seat 3, card 1 gives "S3C1".
    char key[32];
    std::snprintf(key, sizeof key, "S%dC%d", seat, card);
    return TString(key);
}

TString NumberedKey(const char* prefix, int32_t number)
{
    char key[48];
    std::snprintf(key, sizeof key, "%s%d", prefix, number);
    return TString(key);
}

TString NumberedKey(const TString& prefix, int32_t number)
{
    return NumberedKey(prefix.c_str(), number);
}

int32_t FaceImage(int32_t sheet, int32_t deck, int32_t code)
{
    return ImageOf(sheet, CardFrame(sheet, deck, code));
}

int32_t FlyingCardImage()
{
    // Frames 0 to 17 are the backs by art index (2 * 8 + 1 = 17 is the last), so 18 is the first
    // frame after them.
    return ImageOf(kSheetHoldemCardsDown, 18);
}

} // namespace seatcards
