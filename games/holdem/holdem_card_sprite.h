#pragma once
// The two hole cards of every seat on a table's scene: the card sprite (second card, first
// card, the seat's plate under them) at the seat's card origin, the back sprite at its card
// point, and the flights from and to the dealer seat. What to show comes from the Hold'em
// model; this only draws it.
#include <cstdint>

#include "games/common/hole_card_sprites.h"

class HoldemCardSprites : public HoleCardSprites {
public:
    HoldemCardSprites(GfxCanvas& canvas, GfxImageSet* images, const CTable& seats);

    using HoleCardSprites::DealUp;
    using HoleCardSprites::ShowFaces;
    // Both faces at once, or flown in; nothing unless both cards are known.
    void ShowFaces(int32_t seat, int32_t c0, int32_t c1);
    void DealUp(int32_t dealer, int32_t seat, int32_t c0, int32_t c1);
};
