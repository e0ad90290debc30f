/*
 * Draws and animates the seats' hole cards with two layer stacks per seat: one for plate, faces
 * and marks, one for the backs. Build has to run first; until then Sprites returns null and the
 * drawing methods do nothing. The Show methods set a picture at once, while the Deal methods queue
 * flights from the dealer's marker point and change the picture as each card lands. Each seat
 * keeps the handle of its deal so that Muck can stop it.
 */
#include "games/common/hole_card_sprites.h"

#include "games/common/deal_flight.h"
#include "games/common/seat_cards.h"
#include "table/card_faces.h"
#include "gfx/event_kinds.h"
#include "gfx/sheet_table.h"

namespace {

// The cards lie over the seat's chips and avatar, under the board and the status line.
constexpr int kCardGroup = 3;

bool AllKnown(const HoleCardSprites::Codes& codes, int32_t cards)
{
    // Only the places the game uses are checked; a two-card game leaves the other two of the four
    // codes unread.
    for (int32_t k = 0; k < cards; ++k)
        if (!IsCard(codes[size_t(k)]))
            return false;
    return true;
}

} // namespace

HoleCardSprites::HoleCardSprites(GfxCanvas& canvas, GfxImageSet* images, const CTable& seats,
                                 const HoleCardLayout& layout)
    : m_canvas(canvas), m_images(images), m_seats(seats), m_layout(layout)
{}

void HoleCardSprites::Build()
{
    for (int32_t seat = 0; seat < m_seats.SeatCount() && seat < int32_t(m_sprites.size()); ++seat) {
        SeatSprites& s = m_sprites[size_t(seat)];
        // Beside the plate rather than at the row's card origin, where our hand would cover it, and
        // apart from the hand beside it.
        s.hand = m_seats.HandPoint(seat, m_layout.width, m_layout.height);
        const GfxFrameRect backs = g_gfxSheetTable[kSheetHoldemCardsDown].frames[0];
        s.cards = m_canvas.AllocLayerStack(s.hand.x, s.hand.y, kCardGroup, false);
        // The backs are centred in the hand's area: a hand 100 wide with backs 60 wide puts them
        // 20 to the right of its corner.
        s.backs = m_canvas.AllocLayerStack(s.hand.x + (m_layout.width - backs.width) / 2,
                                           s.hand.y + (m_layout.height - backs.height) / 2, kCardGroup, false);
        // A seat that lacks either stack is left unfinished here, and Sprites then returns null
        // for it, so the drawing methods pass it over.
        if (!s.cards || !s.backs)
            continue;
        // Layers are placed from the same hand corner as the stack itself, so an offset of 0, 0
        // puts a layer in the corner of the sprite. A layer of -1 does not exist and is skipped.
        const auto place = [&](const HoleCardLayout::Layer& l) {
            if (l.layer >= 0)
                s.cards->SetLayerPosition(l.layer, ui::Point{s.hand.x + l.offset.x, s.hand.y + l.offset.y});
        };
        place(m_layout.plate);
        for (int32_t k = 0; k < m_layout.cards; ++k) {
            place(m_layout.faces[size_t(k)]);
            place(m_layout.marks[size_t(k)]);
        }
        s.cards->SetVisible(false);
        s.cards->SetSize(m_layout.width, m_layout.height);
    }
}

seats::Point HoleCardSprites::HandAt(int32_t seat) const
{
    return Record(seat) && seat < int32_t(m_sprites.size()) ? m_sprites[size_t(seat)].hand : seats::Point{};
}

HoleCardSprites::SeatSprites* HoleCardSprites::Sprites(int32_t seat)
{
    // The seat model is asked first, then the array's size. The cast below relies on the model
    // having no record for a negative seat.
    if (!Record(seat) || seat >= int32_t(m_sprites.size()))
        return nullptr;
    SeatSprites& s = m_sprites[size_t(seat)];
    return s.cards && s.backs ? &s : nullptr;
}

void HoleCardSprites::SetRunning(int32_t seat, GfxEventHandle handle)
{
    if (SeatSprites* s = Sprites(seat))
        s->running = handle;
}

GfxLayerStack* HoleCardSprites::CardSprite(int32_t seat) const
{
    return Record(seat) && seat < int32_t(m_sprites.size()) ? m_sprites[size_t(seat)].cards : nullptr;
}

GfxLayerStack* HoleCardSprites::BackSprite(int32_t seat) const
{
    return Record(seat) && seat < int32_t(m_sprites.size()) ? m_sprites[size_t(seat)].backs : nullptr;
}

int32_t HoleCardSprites::Face(int32_t k, int32_t code) const
{
    // The deck depends on the card's place as well as its code, so a layout can give the same card
    // a different picture in each place.
    return seatcards::FaceImage(kSheetCardsUp, m_layout.faceDeck[size_t(k)], code);
}

bool HoleCardSprites::HoldsPicture(int32_t seat) const
{
    const GfxLayerStack* cards = CardSprite(seat);
    const GfxLayerStack* backs = BackSprite(seat);
    if (!cards || !backs)
        return false;
    if (cards->LayerImage(m_layout.plate.layer) != kNoImage)
        return true;
    for (int32_t k = 0; k < m_layout.cards; ++k) {
        const int32_t face = m_layout.faces[size_t(k)].layer;
        const int32_t mark = m_layout.marks[size_t(k)].layer;
        // A mark layer may be -1 and must not be looked up then; a face layer is expected for each
        // card the layout counts.
        if (cards->LayerImage(face) != kNoImage || (mark >= 0 && cards->LayerImage(mark) != kNoImage))
            return true;
    }
    return backs->LayerImage(0) != kNoImage;
}

void HoleCardSprites::ShowFaces(int32_t seat, const Codes& codes, const Codes& marks)
{
    SeatSprites* s = Sprites(seat);
    if (!s)
        return;
    // Layer 0 of the back stack holds all of a seat's backs as one picture, so emptying that layer
    // removes them together.
    s->backs->SetLayerImage(m_images, kNoImage, 0, 0, 0);
    for (int32_t k = 0; k < m_layout.cards; ++k) {
        // An unknown code empties the face and its mark rather than skipping them, so a card from
        // an earlier hand cannot linger in that place.
        const bool known = IsCard(codes[size_t(k)]);
        s->cards->SetLayerImage(m_images, known ? Face(k, codes[size_t(k)]) : kNoImage, m_layout.faces[size_t(k)].layer,
                                0, 0);
        if (const int32_t mark = m_layout.marks[size_t(k)].layer; mark >= 0)
            s->cards->SetLayerImage(m_images, known ? marks[size_t(k)] : kNoImage, mark, 0, 0);
    }
    // The plate is the one for the full number of cards even if some are unknown. Record cannot be
    // null here, since Sprites has already found the seat.
    s->cards->SetLayerImage(m_images, m_layout.plateImage(Record(seat)->place, m_layout.cards), m_layout.plate.layer, 0,
                            0);
    s->cards->SetVisible(true);
    s->cards->Redraw();
}

void HoleCardSprites::ShowMarks(int32_t seat, const Codes& marks)
{
    SeatSprites* s = Sprites(seat);
    if (!s)
        return;
    // The stack's visibility is not changed, so marks set on a hidden stack are stored without
    // being seen.
    for (int32_t k = 0; k < m_layout.cards; ++k)
        if (const int32_t mark = m_layout.marks[size_t(k)].layer; mark >= 0)
            s->cards->SetLayerImage(m_images, marks[size_t(k)], mark, 0, 0);
    s->cards->Redraw();
}

void HoleCardSprites::ShowBacks(int32_t seat)
{
    SeatSprites* s = Sprites(seat);
    if (!s)
        return;
    s->cards->Clear();
    s->cards->SetVisible(false);
    s->backs->SetLayerImage(m_images, m_layout.backsImage(Record(seat)->place, m_layout.cards), 0, 0, 0);
}

void HoleCardSprites::ShowNone(int32_t seat)
{
    SeatSprites* s = Sprites(seat);
    if (!s)
        return;
    s->cards->Clear();
    s->cards->SetVisible(false);
    s->backs->SetLayerImage(m_images, kNoImage, 0, 0, 0);
}

void HoleCardSprites::DealDown(int32_t dealer, int32_t seat)
{
    SeatSprites* s = Sprites(seat);
    if (!s)
        return;
    const int32_t art = Record(seat)->place;
    const ZevozOeat* from = Record(dealer);
    // No dealer seat yet: no flight can start anywhere, the backs land at once.
    if (!from) {
        ShowBacks(seat);
        return;
    }
    GfxLayerStack* backs = s->backs;
    GfxImageSet* images = m_images;
    // The end picture is worked out now, so the closing callback needs only the stack, the image
    // set and a number.
    const int32_t landed = m_layout.backsImage(art, m_layout.cards);
    auto* sequence =
        new DealSequence(&m_canvas, [backs, images, landed] { backs->SetLayerImage(images, landed, 0, 0, 0); });
    // Each landing swaps the picture in layer 0 for one with n backs. With two cards the sequence
    // is flight, picture of 1, flight, picture of 2.
    for (int32_t n = 1; n <= m_layout.cards; ++n) {
        sequence->Add(CardFlight(m_canvas, from->geometry.markerPoint, s->hand));
        auto* set = new LayerSetEvent(&m_canvas, s->backs, m_images);
        set->SetLayer(0, m_layout.backsImage(art, n));
        sequence->Add(set);
    }
    s->running = m_canvas.Events().Add(sequence);
}

void HoleCardSprites::DealUp(int32_t dealer, int32_t seat, const Codes& codes, const Codes& marks)
{
    SeatSprites* s = Sprites(seat);
    // This test comes before the dealer's, so one unknown card leaves the seat as it was even when
    // no flight would be made.
    if (!s || !AllKnown(codes, m_layout.cards))
        return;
    const ZevozOeat* from = Record(dealer);
    // No dealer seat yet: no flight can start anywhere, the faces land at once.
    if (!from) {
        ShowFaces(seat, codes, marks);
        return;
    }
    const int32_t art = Record(seat)->place;
    // Shown before the first flight so that each face appears as it lands; on a hidden stack the
    // faces would stay unseen until the closing ShowFaces.
    s->cards->SetVisible(true);
    s->cards->Redraw();
    // The codes and marks are copied into the callback, as the caller's arrays may be gone by the
    // time it runs. It also holds this, so the object must outlive the deal.
    auto* sequence = new DealSequence(&m_canvas, [this, seat, codes, marks] { ShowFaces(seat, codes, marks); });
    for (int32_t k = 0; k < m_layout.cards; ++k) {
        sequence->Add(CardFlight(m_canvas, from->geometry.markerPoint, s->hand));
        auto* set = new LayerSetEvent(&m_canvas, s->cards, m_images);
        // The plate grows with the cards: the first landing sets the plate for 1 with face 0, the
        // second the plate for 2 with face 1.
        set->SetLayer(m_layout.plate.layer, m_layout.plateImage(art, k + 1));
        set->SetLayer(m_layout.faces[size_t(k)].layer, Face(k, codes[size_t(k)]));
        if (const int32_t mark = m_layout.marks[size_t(k)].layer; mark >= 0)
            set->SetLayer(mark, marks[size_t(k)]);
        sequence->Add(set);
    }
    s->running = m_canvas.Events().Add(sequence);
}

void HoleCardSprites::Muck(int32_t dealer, int32_t seat)
{
    SeatSprites* s = Sprites(seat);
    if (!s)
        return;
    // Cancelled before anything is cleared, because a deal still running could put faces or backs
    // back on the emptied layers.
    s->running.Cancel();
    s->cards->Clear();
    s->cards->SetVisible(false);
    s->cards->Redraw();
    s->backs->SetLayerImage(m_images, kNoImage, 0, 0, 0);
    // Without a dealer seat the cards have nowhere to fly.
    if (const ZevozOeat* to = Record(dealer))
        m_canvas.Events().Add(CardFlight(m_canvas, s->hand, to->geometry.markerPoint));
}
