#pragma once
// The up to seven cards of every seat on a stud table's scene: one sprite at the seat's card
// origin holding each place's card (face or back) and its mark, the highlight around the own
// cards at the player's turn, the glow beside other seats' labels, and the flights of each
// street from the dealer seat.
#include <array>
#include <cstdint>
#include <vector>

#include "gfx/canvas.h"
#include "gfx/event.h"
#include "games/stud/stud_model.h"
#include "table/model/seat_model.h"

class StudCardSprites {
public:
    StudCardSprites(GfxCanvas& canvas, GfxImageSet* images, const CTable& seats);

    // Every seat's sprites, hidden and empty.
    void Build();

    // The places' cards at once (an empty place shows nothing) with their marks.
    void ShowCards(int32_t seat, const stud::Places& places, const stud::Marks& marks);
    // The marks under the cards shown.
    void ShowMarks(int32_t seat, const stud::Marks& marks);
    // The street's places fly in from the dealer seat's card point one after the other, each
    // landing with its mark; false when nothing flies. From a dealer seat the table does not
    // have, they land at once.
    bool DealStreet(int32_t dealer, int32_t seat, const std::vector<int32_t>& fly, const stud::Places& places,
                    const stud::Marks& marks);
    // No cards; the running deal stops and one card flies back to the dealer seat's card
    // point when fly is set.
    void Muck(int32_t dealer, int32_t seat, bool fly);
    void ShowNone(int32_t seat);
    bool HoldsPicture(int32_t seat) const;
    bool IsShown(int32_t seat) const;

    // The turn: the highlight blinking around the own cards, or the glow at a point beside a
    // seat's labels; Stop ends whichever runs.
    void ShowOwnTurn(int32_t seat);
    void ShowSeatTurn(int32_t seat, const seats::Point& at);
    void StopTurn();

    // The corner of the seat's cards, beside its plate.
    seats::Point HandAt(int32_t seat) const;
    GfxLayerStack* CardSprite(int32_t seat) const;
    GfxLayerStack* HighlightSprite(int32_t seat) const;
    GfxLayerStack* TurnSprite(int32_t seat) const;

private:
    struct SeatSprites {
        GfxLayerStack* cards = nullptr;
        GfxLayerStack* highlight = nullptr;
        GfxLayerStack* turn = nullptr;
        seats::Point hand;
        GfxEventHandle running;
    };
    SeatSprites* Sprites(int32_t seat);
    const ZevozOeat* Record(int32_t seat) const { return m_seats.Seat(seat); }

    GfxCanvas& m_canvas;
    GfxImageSet* m_images;
    const CTable& m_seats;
    std::array<SeatSprites, seats::kPlaceCount> m_sprites;
    GfxEventHandle m_turn;
};
