/*
 * Keeps three layer stacks per seat, for the cards with their marks, the highlight and the glow,
 * and animates the deal, the muck and the turn on them. Build has to run first, because until then
 * Sprites returns null and the drawing methods have nothing to draw on. Cards are either written
 * at once or flown in by a sequence whose landing events write the same layers, so a seat's
 * running deal is cancelled before another deal or a muck. A single handle, m_turn, stands for the
 * turn animation of the whole table.
 */
#include "games/stud/stud_card_sprite.h"

#include "games/common/deal_flight.h"
#include "gfx/event_kinds.h"
#include "gfx/sheet_table.h"

namespace {

// The cards lie over the seat's chips and avatar, under the board and the status line; the
// highlight lies under the cards.
constexpr int kCardGroup = 3;
constexpr int kHighlightGroup = 2;
// The last frame number of both turn animations.
constexpr int32_t kTurnFrames = 19;

// The landing point of a flying card whose picture is smaller than the card it becomes.
seats::Point Landing(const seats::Point& origin, int32_t place)
{
    // Half the size difference is added so that the flying picture ends centred on the card's
    // place: if the card is 4 wider and 6 higher, the flight ends 2 to the right and 3 down.
    const GfxFrameRect flying = g_gfxSheetTable[kSheetHoldemCardsDown].frames[18];
    const GfxFrameRect card = g_gfxSheetTable[kSheetFaceDownCard].frames[0];
    return {origin.x + stud::kCardOffsets[place].x + (card.width - flying.width) / 2,
            origin.y + stud::kCardOffsets[place].y + (card.height - flying.height) / 2};
}

} // namespace

StudCardSprites::StudCardSprites(GfxCanvas& canvas, GfxImageSet* images, const CTable& seats)
    : m_canvas(canvas), m_images(images), m_seats(seats)
{}

void StudCardSprites::Build()
{
    for (int32_t seat = 0; seat < m_seats.SeatCount() && seat < int32_t(m_sprites.size()); ++seat) {
        SeatSprites& s = m_sprites[size_t(seat)];
        // Beside the plate rather than at the row's card origin, where our cards would cover it
        // or run past the window.
        s.hand = m_seats.HandPoint(seat, stud::kSpriteWidth, stud::kSpriteHeight, true);
        const seats::Point o = s.hand;
        s.highlight = m_canvas.AllocLayerStack(o.x + stud::kHighlightOffset.x, o.y + stud::kHighlightOffset.y,
                                               kHighlightGroup, false);
        s.cards = m_canvas.AllocLayerStack(o.x, o.y, kCardGroup, false);
        s.turn = m_canvas.AllocLayerStack(o.x, o.y, kHighlightGroup, false);
        // A seat that lacks one of its three stacks is left as it is; Sprites later returns null
        // for it, so the drawing methods skip it.
        if (!s.cards || !s.highlight || !s.turn)
            continue;
        for (int32_t k = 0; k < stud::kPlaces; ++k) {
            const seats::Point c = stud::kCardOffsets[k];
            const seats::Point m = stud::kMarkOffsets[k];
            // Layer positions are scene coordinates, so the place's offset is added to the seat's
            // corner: with the corner at (200, 300), place 2 has its card at (232, 300) and its
            // mark at (232, 344).
            s.cards->SetLayerPosition(stud::CardLayer(k), ui::Point{o.x + c.x, o.y + c.y});
            s.cards->SetLayerPosition(stud::MarkLayer(k), ui::Point{o.x + m.x, o.y + m.y});
        }
        s.cards->SetVisible(false);
        s.cards->SetSize(stud::kSpriteWidth, stud::kSpriteHeight);
        s.highlight->SetVisible(false);
        s.turn->SetVisible(false);
    }
}

// Gives a seat's stacks only when the seat exists and all three were allocated, so callers test
// one pointer and then use each stack freely.
StudCardSprites::SeatSprites* StudCardSprites::Sprites(int32_t seat)
{
    if (!Record(seat) || seat >= int32_t(m_sprites.size()))
        return nullptr;
    SeatSprites& s = m_sprites[size_t(seat)];
    return s.cards && s.highlight && s.turn ? &s : nullptr;
}

seats::Point StudCardSprites::HandAt(int32_t seat) const
{
    return Record(seat) && seat < int32_t(m_sprites.size()) ? m_sprites[size_t(seat)].hand : seats::Point{};
}

GfxLayerStack* StudCardSprites::CardSprite(int32_t seat) const
{
    return Record(seat) && seat < int32_t(m_sprites.size()) ? m_sprites[size_t(seat)].cards : nullptr;
}

GfxLayerStack* StudCardSprites::HighlightSprite(int32_t seat) const
{
    return Record(seat) && seat < int32_t(m_sprites.size()) ? m_sprites[size_t(seat)].highlight : nullptr;
}

GfxLayerStack* StudCardSprites::TurnSprite(int32_t seat) const
{
    return Record(seat) && seat < int32_t(m_sprites.size()) ? m_sprites[size_t(seat)].turn : nullptr;
}

bool StudCardSprites::HoldsPicture(int32_t seat) const
{
    const GfxLayerStack* cards = CardSprite(seat);
    if (!cards)
        return false;
    // Marks fill layers 0 to 6 and cards 7 to 13, so this loop covers both. It looks at the images
    // and not at visibility, unlike IsShown.
    for (int layer = 0; layer < 2 * stud::kPlaces; ++layer)
        if (cards->LayerImage(layer) != kNoImage)
            return true;
    return false;
}

bool StudCardSprites::IsShown(int32_t seat) const
{
    const GfxLayerStack* cards = CardSprite(seat);
    return cards && cards->IsVisible();
}

void StudCardSprites::ShowCards(int32_t seat, const stud::Places& places, const stud::Marks& marks)
{
    SeatSprites* s = Sprites(seat);
    if (!s)
        return;
    for (int32_t k = 0; k < stud::kPlaces; ++k) {
        const int32_t card = stud::CardImage(places[size_t(k)]);
        s->cards->SetLayerImage(m_images, card, stud::CardLayer(k), 0, 0);
        // A place without a card picture loses its mark too, so no mark stands alone.
        s->cards->SetLayerImage(m_images, card == kNoImage ? kNoImage : marks[size_t(k)], stud::MarkLayer(k), 0, 0);
    }
    s->cards->SetVisible(true);
    s->cards->Redraw();
}

void StudCardSprites::ShowMarks(int32_t seat, const stud::Marks& marks)
{
    SeatSprites* s = Sprites(seat);
    if (!s)
        return;
    // A mark shows only under a card that is there; the deal lands the others with theirs.
    for (int32_t k = 0; k < stud::kPlaces; ++k) {
        const bool card = s->cards->LayerImage(stud::CardLayer(k)) != kNoImage;
        s->cards->SetLayerImage(m_images, card ? marks[size_t(k)] : kNoImage, stud::MarkLayer(k), 0, 0);
    }
    s->cards->Redraw();
}

bool StudCardSprites::DealStreet(int32_t dealer, int32_t seat, const std::vector<int32_t>& fly,
                                 const stud::Places& places, const stud::Marks& marks)
{
    SeatSprites* s = Sprites(seat);
    if (!s || fly.empty())
        return false;
    // Two sequences must not write the same seat's layers, so the earlier deal ends before the
    // next one is built.
    s->running.Cancel();
    const ZevozOeat* from = Record(dealer);
    const seats::Point origin = s->hand;
    GfxLayerStack* cards = s->cards;
    GfxImageSet* images = m_images;
    // The places and marks are captured by value because the sequence keeps this function after
    // the caller's temporaries are gone.
    const auto land = [cards, images, fly, places, marks] {
        for (int32_t k : fly) {
            cards->SetLayerImage(images, stud::CardImage(places[size_t(k)]), stud::CardLayer(k), 0, 0);
            cards->SetLayerImage(images, marks[size_t(k)], stud::MarkLayer(k), 0, 0);
        }
        cards->SetVisible(true);
        cards->Redraw();
    };
    // No dealer seat yet: no flight can start anywhere, the street lands at once.
    if (!from) {
        land();
        return true;
    }
    auto* sequence = new DealSequence(&m_canvas, land);
    // Each flight is followed by the event that puts the card and its mark into their layers, so a
    // place stays as it was until its own card has arrived. With places 0 to 3 the sequence holds
    // eight events, flight and landing in turn.
    for (int32_t k : fly) {
        sequence->Add(CardFlight(m_canvas, from->geometry.cardPoint, Landing(origin, k)));
        auto* set = new LayerSetEvent(&m_canvas, s->cards, m_images);
        set->SetLayer(stud::CardLayer(k), stud::CardImage(places[size_t(k)]));
        set->SetLayer(stud::MarkLayer(k), marks[size_t(k)]);
        set->SetVisibility(1);
        sequence->Add(set);
    }
    // The handle is kept so that the next deal or muck at this seat can cancel the sequence.
    s->running = m_canvas.Events().Add(sequence);
    return true;
}

void StudCardSprites::ShowNone(int32_t seat)
{
    SeatSprites* s = Sprites(seat);
    if (!s)
        return;
    s->cards->Clear();
    s->cards->SetVisible(false);
    s->cards->Redraw();
}

void StudCardSprites::Muck(int32_t dealer, int32_t seat, bool fly)
{
    SeatSprites* s = Sprites(seat);
    if (!s)
        return;
    // The deal is cancelled before the layers are cleared, so nothing it puts down outlasts the
    // clearing.
    s->running.Cancel();
    ShowNone(seat);
    // The card flies from the corner of the seat's cards to the dealer seat's marker point. Its
    // handle is not kept, so a later deal at this seat does not cut the flight short.
    if (const ZevozOeat* to = Record(dealer); to && fly)
        m_canvas.Events().Add(CardFlight(m_canvas, s->hand, to->geometry.markerPoint));
}

void StudCardSprites::StopTurn()
{
    m_turn.Cancel();
    // Both turn stacks of every seat are cleared because m_turn does not tell which seat was lit.
    for (SeatSprites& s : m_sprites)
        for (GfxLayerStack* sprite : {s.highlight, s.turn})
            if (sprite) {
                sprite->SetLayerImage(m_images, kNoImage, 0, 0, 0);
                sprite->SetVisible(false);
                sprite->Redraw();
            }
}

void StudCardSprites::ShowOwnTurn(int32_t seat)
{
    SeatSprites* s = Sprites(seat);
    if (!s)
        return;
    // The highlight shows from frame 0 and is gone from frame 10 to the last one, frame 19, which
    // makes it blink.
    auto* frames = new CQZEvtAnimate(&m_canvas, s->highlight, m_images, 0, true);
    frames->SetFrame(0, stud::TurnHighlightImage());
    frames->SetFrame(10, kNoImage);
    frames->SetFrame(kTurnFrames, kNoImage);
    // The first picture is set by hand so that the highlight is there before the animation takes
    // its first step.
    s->highlight->SetLayerImage(m_images, stud::TurnHighlightImage(), 0, 0, 0);
    s->highlight->SetVisible(true);
    s->highlight->Redraw();
    // The handle replaces the one held before, so StopTurn has to come before this call.
    m_turn = m_canvas.Events().Add(frames);
}

void StudCardSprites::ShowSeatTurn(int32_t seat, const seats::Point& at)
{
    SeatSprites* s = Sprites(seat);
    if (!s)
        return;
    constexpr GfxImageId kGlow[] = {0xA0004, 0xA0003, 0xA0002, 0xA0003};
    // The stack was allocated at the card corner, but the glow goes where the caller says, so its
    // layer is moved at each turn.
    s->turn->SetLayerPosition(0, ui::Point{at.x, at.y});
    auto* frames = new CQZEvtAnimate(&m_canvas, s->turn, m_images, 0, true);
    // The four pictures start at frames 0, 5, 10 and 15, and the last one is held to frame 19.
    for (int k = 0; k < 4; ++k)
        frames->SetFrame(5 * k, kGlow[k]);
    frames->SetFrame(kTurnFrames, kGlow[3]);
    s->turn->SetLayerImage(m_images, kGlow[0], 0, 0, 0);
    s->turn->SetVisible(true);
    s->turn->Redraw();
    m_turn = m_canvas.Events().Add(frames);
}
