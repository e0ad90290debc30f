#pragma once
// The hole cards of every seat on a table's scene, for the games whose seats hold them side
// by side: the card sprite (the faces, their marks, the shadow under them) and the back
// sprite beside the seat's plate, and the flights from and to the
// dealer seat. The game names its layers and pictures in a HoleCardLayout; this only draws.
#include <array>
#include <cstdint>

#include "gfx/canvas.h"
#include "gfx/event.h"
#include "table/model/seat_model.h"

struct HoleCardLayout {
    static constexpr int32_t kMaxCards = 4;
    struct Layer {
        int32_t layer; // -1: none
        seats::Point offset; // from the seat's card origin
    };
    int32_t cards; // hole cards a seat holds
    int32_t width, height; // the card sprite
    Layer plate;
    std::array<Layer, kMaxCards> faces;
    std::array<int32_t, kMaxCards> faceDeck; // the CardsUp deck of each card
    std::array<Layer, kMaxCards> marks; // layer -1: the game marks no card
    // The seat's plate under n faces and its n backs, by the seat's art index.
    int32_t (*plateImage)(int32_t art, int32_t n);
    int32_t (*backsImage)(int32_t art, int32_t n);
};

class HoleCardSprites {
public:
    using Codes = std::array<int32_t, HoleCardLayout::kMaxCards>;

    HoleCardSprites(GfxCanvas& canvas, GfxImageSet* images, const CTable& seats, const HoleCardLayout& layout);

    // Every seat's sprites, hidden and empty.
    void Build();

    // The faces at once over the full plate, each card with its mark; a place without a
    // known card shows neither. The backs go.
    void ShowFaces(int32_t seat, const Codes& codes, const Codes& marks);
    // The marks alone, under the faces shown.
    void ShowMarks(int32_t seat, const Codes& marks);
    // All backs; the faces go.
    void ShowBacks(int32_t seat);
    // No card pictures at all.
    void ShowNone(int32_t seat);
    // The backs, or the faces with their marks, fly in from the dealer seat one after the
    // other. From a dealer seat the table does not have the seat shows the end at once. The
    // faces need every card known.
    void DealDown(int32_t dealer, int32_t seat);
    void DealUp(int32_t dealer, int32_t seat, const Codes& codes, const Codes& marks);
    // The seat's running deal stops, its pictures go, and one card flies to the dealer seat
    // (none from a dealer seat the table does not have).
    void Muck(int32_t dealer, int32_t seat);
    // The seat shows a card picture, face, mark or back.
    bool HoldsPicture(int32_t seat) const;
    // An animation of the seat's cards the game started itself: stopped as the seat's deals are.
    void SetRunning(int32_t seat, GfxEventHandle handle);

    // Where the seat's hand lies (its card sprite's corner).
    seats::Point HandAt(int32_t seat) const;
    GfxLayerStack* CardSprite(int32_t seat) const;
    GfxLayerStack* BackSprite(int32_t seat) const;
    const HoleCardLayout& Layout() const { return m_layout; }

private:
    struct SeatSprites {
        GfxLayerStack* cards = nullptr;
        GfxLayerStack* backs = nullptr;
        seats::Point hand;
        GfxEventHandle running;
    };
    SeatSprites* Sprites(int32_t seat);
    const ZevozOeat* Record(int32_t seat) const { return m_seats.Seat(seat); }
    int32_t Face(int32_t k, int32_t code) const;

    GfxCanvas& m_canvas;
    GfxImageSet* m_images;
    const CTable& m_seats;
    HoleCardLayout m_layout;
    std::array<SeatSprites, seats::kPlaceCount> m_sprites;
};
