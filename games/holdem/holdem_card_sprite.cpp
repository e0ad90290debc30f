/*
 * Describes the Hold'em sprite to the shared hole-card sprites, which do the drawing, and widens
 * two-card calls to the four-place arrays they take. The layout is built once per sprite set, in
 * the constructor.
 */
#include "games/holdem/holdem_card_sprite.h"

#include "games/holdem/holdem_model.h"
#include "table/card_faces.h"

namespace {

HoleCardLayout HoldemLayout()
{
    HoleCardLayout l{};
    l.cards = holdem::kHoleCards;
    l.width = holdem::kSpriteWidth;
    l.height = holdem::kSpriteHeight;
    // Finds a layer by its number, not by its position in kSpriteLayers, so that list may be
    // reordered. A number not listed gives layer -1.
    const auto layer = [](int32_t index) {
        for (const holdem::LayerOffset& l : holdem::kSpriteLayers)
            if (l.layer == index)
                return HoleCardLayout::Layer{l.layer, l.offset};
        return HoleCardLayout::Layer{-1, {}};
    };
    l.plate = layer(holdem::kPlateLayer);
    // The layout has room for four cards; the two places Hold'em lacks get layer -1.
    l.faces = {{layer(holdem::kFirstCardLayer), layer(holdem::kSecondCardLayer), {-1, {}}, {-1, {}}}};
    l.faceDeck = {holdem::kFirstCardSet, holdem::kSecondCardSet, 0, 0};
    l.marks = {{{-1, {}}, {-1, {}}, {-1, {}}, {-1, {}}}};
    l.plateImage = &holdem::PlateImage;
    l.backsImage = &holdem::BacksImage;
    return l;
}

HoleCardSprites::Codes Pair(int32_t c0, int32_t c1)
{
    return {c0, c1, kNoCard, kNoCard};
}

} // namespace

HoldemCardSprites::HoldemCardSprites(GfxCanvas& canvas, GfxImageSet* images, const CTable& seats)
    : HoleCardSprites(canvas, images, seats, HoldemLayout())
{}

void HoldemCardSprites::ShowFaces(int32_t seat, int32_t c0, int32_t c1)
{
    // One unknown card stops the whole call, so a seat never shows a single face.
    if (IsCard(c0) && IsCard(c1))
        ShowFaces(seat, Pair(c0, c1), Pair(kNoCard, kNoCard));
}

void HoldemCardSprites::DealUp(int32_t dealer, int32_t seat, int32_t c0, int32_t c1)
{
    // The codes go on untested: HoldemModel::DealPocketCards makes a kDealUp draw only when both
    // are known.
    DealUp(dealer, seat, Pair(c0, c1), Pair(kNoCard, kNoCard));
}
