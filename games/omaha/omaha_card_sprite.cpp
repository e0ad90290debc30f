/*
 * Describes the Omaha sprite to the shared hole-card sprites: one plate, four faces and a mark for
 * each face. Lower layers lie on top, so each card covers part of the one before it.
 */
#include "games/omaha/omaha_card_sprite.h"

#include "games/omaha/omaha_model.h"

namespace {

HoleCardLayout OmahaLayout()
{
    HoleCardLayout l{};
    l.cards = omaha::kHoleCards;
    l.width = omaha::kSpriteWidth;
    l.height = omaha::kSpriteHeight;
    l.plate = {omaha::kPlateLayer, {0, 0}};
    for (int32_t k = 0; k < omaha::kHoleCards; ++k) {
        // Card 2 gets its face in layer 5 at (44, 0) from deck 1, and its mark in layer 1 at (55,
        // 44).
        l.faces[size_t(k)] = {omaha::FaceLayer(k), omaha::kFaceOffsets[k]};
        l.faceDeck[size_t(k)] = omaha::kFaceDecks[k];
        l.marks[size_t(k)] = {omaha::MarkLayer(k), omaha::kMarkOffsets[k]};
    }
    l.plateImage = &omaha::PlateImage;
    l.backsImage = &omaha::BacksImage;
    return l;
}

} // namespace

OmahaCardSprites::OmahaCardSprites(GfxCanvas& canvas, GfxImageSet* images, const CTable& seats)
    : HoleCardSprites(canvas, images, seats, OmahaLayout())
{}
