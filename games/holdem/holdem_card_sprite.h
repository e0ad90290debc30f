#pragma once
// The two hole cards of every seat on a table's scene: the card sprite (second card, first
// card, the seat's plate under them) at the seat's card origin, the back sprite at its card
// point, and the flights from and to the dealer seat. What to show comes from the Hold'em
// model; this only draws it.
#include <array>
#include <cstdint>

#include "gfx/canvas.h"
#include "gfx/event.h"
#include "table/model/seat_model.h"

class HoldemCardSprites {
public:
    HoldemCardSprites(GfxCanvas& canvas, GfxImageSet* images, const CTable& seats);

    // Every seat's sprites, hidden and empty.
    void Build();

    // The faces at once; the backs go.
    void ShowFaces(int32_t seat, int32_t c0, int32_t c1);
    // Two backs; the faces go.
    void ShowBacks(int32_t seat);
    // No card pictures at all.
    void ShowNone(int32_t seat);
    // Two backs, then two faces, fly in from the dealer seat one after the other. From a
    // dealer seat the table does not have the seat shows the end at once.
    void DealDown(int32_t dealer, int32_t seat);
    void DealUp(int32_t dealer, int32_t seat, int32_t c0, int32_t c1);
    // The seat's running deal stops, its pictures go, and one card flies to the dealer seat
    // (none from a dealer seat the table does not have).
    void Muck(int32_t dealer, int32_t seat);
    // The seat shows a card picture, face or back.
    bool HoldsPicture(int32_t seat) const;

    GfxLayerStack* CardSprite(int32_t seat) const;
    GfxLayerStack* BackSprite(int32_t seat) const;

private:
    struct SeatSprites {
        GfxLayerStack* cards = nullptr;
        GfxLayerStack* backs = nullptr;
        GfxEventHandle running;
    };
    SeatSprites* Sprites(int32_t seat);
    const ZevozOeat* Record(int32_t seat) const { return m_seats.Seat(seat); }
    CQZEvent* Flight(const seats::Point& from, const seats::Point& to);

    GfxCanvas& m_canvas;
    GfxImageSet* m_images;
    const CTable& m_seats;
    std::array<SeatSprites, seats::kPlaceCount> m_sprites;
};
