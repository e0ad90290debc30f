#include "games/holdem/holdem_card_sprite.h"

#include <functional>

#include "games/holdem/holdem_model.h"
#include "gfx/event_kinds.h"
#include "table/model/seat_animation_plan.h"

namespace {

// The cards lie over the seat's chips and avatar, under the board and the status line.
constexpr int kCardGroup = 3;

// A deal whose cards land where they were going when the table ends its animations at once
// (a sequence alone would be dropped half-way); a cancelled deal lands nothing.
class DealSequence final : public EventSequence {
public:
    DealSequence(GfxCanvas* canvas, std::function<void()> land) : EventSequence(canvas), m_land(std::move(land)) {}
    bool Finish() override
    {
        if (IsActive() && m_land)
            m_land();
        return false;
    }

private:
    std::function<void()> m_land;
};

} // namespace

HoldemCardSprites::HoldemCardSprites(GfxCanvas& canvas, GfxImageSet* images, const CTable& seats)
    : m_canvas(canvas), m_images(images), m_seats(seats)
{}

void HoldemCardSprites::Build()
{
    for (int32_t seat = 0; seat < m_seats.SeatCount() && seat < int32_t(m_sprites.size()); ++seat) {
        const seats::SeatGeometry& g = Record(seat)->geometry;
        SeatSprites& s = m_sprites[size_t(seat)];
        s.cards = m_canvas.AllocLayerStack(g.cardOrigin.x, g.cardOrigin.y, kCardGroup, false);
        s.backs = m_canvas.AllocLayerStack(g.cardPoint.x, g.cardPoint.y, kCardGroup, false);
        if (!s.cards || !s.backs)
            continue;
        for (const holdem::LayerOffset& l : holdem::kSpriteLayers)
            s.cards->SetLayerPosition(l.layer, ui::Point{g.cardOrigin.x + l.offset.x, g.cardOrigin.y + l.offset.y});
        s.cards->SetVisible(false);
        s.cards->SetSize(holdem::kSpriteWidth, holdem::kSpriteHeight);
    }
}

HoldemCardSprites::SeatSprites* HoldemCardSprites::Sprites(int32_t seat)
{
    if (!Record(seat) || seat >= int32_t(m_sprites.size()))
        return nullptr;
    SeatSprites& s = m_sprites[size_t(seat)];
    return s.cards && s.backs ? &s : nullptr;
}

GfxLayerStack* HoldemCardSprites::CardSprite(int32_t seat) const
{
    return Record(seat) && seat < int32_t(m_sprites.size()) ? m_sprites[size_t(seat)].cards : nullptr;
}

GfxLayerStack* HoldemCardSprites::BackSprite(int32_t seat) const
{
    return Record(seat) && seat < int32_t(m_sprites.size()) ? m_sprites[size_t(seat)].backs : nullptr;
}

bool HoldemCardSprites::HoldsPicture(int32_t seat) const
{
    const GfxLayerStack* cards = CardSprite(seat);
    const GfxLayerStack* backs = BackSprite(seat);
    if (!cards || !backs)
        return false;
    for (const holdem::LayerOffset& l : holdem::kSpriteLayers)
        if (cards->LayerImage(l.layer) != kNoImage)
            return true;
    return backs->LayerImage(0) != kNoImage;
}

void HoldemCardSprites::ShowFaces(int32_t seat, int32_t c0, int32_t c1)
{
    SeatSprites* s = Sprites(seat);
    const int32_t first = holdem::FaceImage(c0, holdem::kFirstCardSet);
    const int32_t second = holdem::FaceImage(c1, holdem::kSecondCardSet);
    if (!s || first == kNoImage || second == kNoImage)
        return;
    s->backs->SetLayerImage(m_images, kNoImage, 0, 0, 0);
    s->cards->SetLayerImage(m_images, second, holdem::kSecondCardLayer, 0, 0);
    s->cards->SetLayerImage(m_images, first, holdem::kFirstCardLayer, 0, 0);
    s->cards->SetLayerImage(m_images, holdem::PlateImage(Record(seat)->place, 2), holdem::kPlateLayer, 0, 0);
    s->cards->SetVisible(true);
    s->cards->Redraw();
}

void HoldemCardSprites::ShowBacks(int32_t seat)
{
    SeatSprites* s = Sprites(seat);
    if (!s)
        return;
    s->cards->Clear();
    s->cards->SetVisible(false);
    s->backs->SetLayerImage(m_images, holdem::BacksImage(Record(seat)->place, 2), 0, 0, 0);
}

void HoldemCardSprites::ShowNone(int32_t seat)
{
    SeatSprites* s = Sprites(seat);
    if (!s)
        return;
    s->cards->Clear();
    s->cards->SetVisible(false);
    s->backs->SetLayerImage(m_images, kNoImage, 0, 0, 0);
}

CQZEvent* HoldemCardSprites::Flight(const seats::Point& from, const seats::Point& to)
{
    return new MoveEvent(&m_canvas, nullptr, holdem::FlyingCardImage(), from.x, from.y, to.x, to.y,
                         seatanim::kFlightSteps);
}

void HoldemCardSprites::DealDown(int32_t dealer, int32_t seat)
{
    SeatSprites* s = Sprites(seat);
    if (!s)
        return;
    const int32_t art = Record(seat)->place;
    const ZevozOeat* from = Record(dealer);
    if (!from) {
        ShowBacks(seat);
        return;
    }
    GfxLayerStack* backs = s->backs;
    GfxImageSet* images = m_images;
    const int32_t landed = holdem::BacksImage(art, 2);
    auto* sequence =
        new DealSequence(&m_canvas, [backs, images, landed] { backs->SetLayerImage(images, landed, 0, 0, 0); });
    for (int32_t cards : {1, 2}) {
        sequence->Add(Flight(from->geometry.markerPoint, Record(seat)->geometry.cardPoint));
        auto* set = new LayerSetEvent(&m_canvas, s->backs, m_images);
        set->SetLayer(0, holdem::BacksImage(art, cards));
        sequence->Add(set);
    }
    s->running = m_canvas.Events().Add(sequence);
}

void HoldemCardSprites::DealUp(int32_t dealer, int32_t seat, int32_t c0, int32_t c1)
{
    SeatSprites* s = Sprites(seat);
    const int32_t first = holdem::FaceImage(c0, holdem::kFirstCardSet);
    const int32_t second = holdem::FaceImage(c1, holdem::kSecondCardSet);
    if (!s || first == kNoImage || second == kNoImage)
        return;
    const ZevozOeat* from = Record(dealer);
    if (!from) {
        ShowFaces(seat, c0, c1);
        return;
    }
    const int32_t art = Record(seat)->place;
    s->cards->SetVisible(true);
    s->cards->Redraw();
    auto* sequence = new DealSequence(&m_canvas, [this, seat, c0, c1] { ShowFaces(seat, c0, c1); });
    sequence->Add(Flight(from->geometry.markerPoint, Record(seat)->geometry.cardPoint));
    auto* one = new LayerSetEvent(&m_canvas, s->cards, m_images);
    one->SetLayer(holdem::kPlateLayer, holdem::PlateImage(art, 1));
    one->SetLayer(holdem::kFirstCardLayer, first);
    sequence->Add(one);
    sequence->Add(Flight(from->geometry.markerPoint, Record(seat)->geometry.cardPoint));
    auto* two = new LayerSetEvent(&m_canvas, s->cards, m_images);
    two->SetLayer(holdem::kPlateLayer, holdem::PlateImage(art, 2));
    two->SetLayer(holdem::kSecondCardLayer, second);
    sequence->Add(two);
    s->running = m_canvas.Events().Add(sequence);
}

void HoldemCardSprites::Muck(int32_t dealer, int32_t seat)
{
    SeatSprites* s = Sprites(seat);
    if (!s)
        return;
    s->running.Cancel();
    s->cards->Clear();
    s->cards->SetVisible(false);
    s->cards->Redraw();
    s->backs->SetLayerImage(m_images, kNoImage, 0, 0, 0);
    if (const ZevozOeat* to = Record(dealer))
        m_canvas.Events().Add(Flight(Record(seat)->geometry.cardPoint, to->geometry.markerPoint));
}
