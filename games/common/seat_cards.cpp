#include "games/common/seat_cards.h"

#include <cstdio>

#include "framework/number_text.h"
#include "gfx/card_faces.h"

namespace seatcards {

int32_t ReadCode(const CQZMessage& message, const TString& key)
{
    TString text;
    // An empty value or one without digits would read as 0 ("2c"): a card never shown. A
    // value above 53 names nothing a seat could draw.
    if (!message.Get(key, text) || text.empty() || text.c_str()[0] < '0' || text.c_str()[0] > '9')
        return -1;
    const uint32_t code = StrToULong(text.c_str());
    return code <= uint32_t(kNoCards) ? int32_t(code) : -1;
}

bool Has(const CQZMessage& message, const TString& key)
{
    TString text;
    return message.Get(key, text);
}

TString PocketKey(int32_t seat, int32_t card)
{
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
    return ImageOf(kSheetHoldemCardsDown, 18);
}

} // namespace seatcards
