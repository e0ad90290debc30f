#pragma once
// The four hole cards of every seat on an Omaha table's scene, each with its mark under it:
// the shared hole-card sprites with the Omaha layers and pictures.
#include "games/common/hole_card_sprites.h"

class OmahaCardSprites : public HoleCardSprites {
public:
    OmahaCardSprites(GfxCanvas& canvas, GfxImageSet* images, const CTable& seats);
};
