/*
 * Shows the player's own badugi hand as layered sprites and animates cards between the seats and
 * the dealer. Build has to come first, since it fills the sprites that the other methods look up
 * through OwnCard. A change is either made at once on a sprite or queued on the scene as flight
 * and layer events. Mark, selection and face sit on separate layers, so a mark can change without
 * touching the face. The handle of the running deal is kept in m_ownRunning, and a new deal or
 * HideOwnCards cancels it.
 */
#include "games/badugi/badugi_card_sprites.h"

#include "games/common/deal_flight.h"
#include "games/common/seat_cards.h"
#include "games/omaha/omaha_model.h"
#include "table/card_faces.h"
#include "gfx/layer_stack.h"

using namespace badugi;

namespace {

// Over the seats' cards, under the board and the status line.
constexpr int kCardGroup = 3;
// Paces the flight of a mucked hand as well as the deal.
constexpr int32_t kDealSteps = 5;
constexpr int32_t kDrawSteps = 4;
constexpr int32_t kThrowSteps = 3;

// Does no range check, unlike OwnCard: callers pass 0 to kHandCards - 1.
seats::Point OwnPoint(int32_t card)
{
    return kOwnCards[size_t(card)];
}

} // namespace

BadugiCardSprites::BadugiCardSprites(GfxCanvas& canvas, GfxImageSet* images, const CTable& seats)
    : OmahaCardSprites(canvas, images, seats), m_scene(canvas), m_art(images), m_table(seats)
{}

void BadugiCardSprites::Build()
{
    OmahaCardSprites::Build();
    for (int32_t card = 0; card < kHandCards; ++card) {
        const seats::Point at = OwnPoint(card);
        GfxLayerStack* sprite = m_scene.AllocLayerStack(at.x, at.y, kCardGroup, false);
        m_own[size_t(card)] = sprite;
        // The slot stays null when no sprite could be had, and the later methods skip that card.
        if (!sprite)
            continue;
        sprite->SetLayerPosition(kOwnMarkLayer, ui::Point{at.x + kOwnMarkOffset.x, at.y + kOwnMarkOffset.y});
        sprite->SetSize(kOwnCardWidth, kOwnCardHeight);
        sprite->SetVisible(false);
        // Made only where a sprite exists, so ShowOwnSelection may use the overlay once it has
        // found the sprite.
        m_overlays[size_t(card)] = std::make_unique<CQZOverlay>();
    }
}

// An index out of range gives null just like a card with no sprite, so callers need a single test.
GfxLayerStack* BadugiCardSprites::OwnCard(int32_t card) const
{
    return card >= 0 && card < kHandCards ? m_own[size_t(card)] : nullptr;
}

// Returns a new event that the caller must hand on to a sequence or to the scene's events.
CQZEvent* BadugiCardSprites::Flight(const seats::Point& from, const seats::Point& to, int32_t steps)
{
    return new MoveEvent(&m_scene, nullptr, seatcards::FlyingCardImage(), from.x, from.y, to.x, to.y, steps);
}

// Queues the whole exchange in one sequence, the discards first and then the new cards. With drawn
// = 2 the backs go 3, 2 on the way out and 3, 4 on the way in.
void BadugiCardSprites::Draw(int32_t dealer, int32_t seat, int32_t drawn, bool replay, EventSequence* sequence)
{
    GfxLayerStack* backSprite = BackSprite(seat);
    const ZevozOeat* to = Record(dealer);
    if (!backSprite || !to || !sequence || drawn <= 0)
        return;
    const int32_t art = Record(seat)->place;
    const seats::Point seatPoint = Record(seat)->geometry.cardPoint;
    const seats::Point dealerPoint = to->geometry.markerPoint;
    // The seat's backs count down as its cards leave, then up as the new ones come.
    const auto backs = [&](int32_t count) {
        // A replay gets the flights alone and leaves the seat's backs as they are.
        if (replay)
            return;
        auto* set = new LayerSetEvent(&m_scene, backSprite, m_art);
        // Drawing all four cards brings the count to 0, which has no backs picture, so the layer
        // is emptied.
        set->SetLayer(0, count > 0 ? omaha::BacksImage(art, count) : kNoImage);
        sequence->Add(set);
    };
    // One back fewer once each card has left: 4 - k after the k-th would still show it.
    for (int32_t k = 0; k < drawn; ++k) {
        sequence->Add(Flight(seatPoint, dealerPoint, kDrawSteps));
        backs(kHandCards - k - 1);
    }
    // Starts from the cards kept: with drawn = 3, i runs 1 to 3 and the backs show 2, 3, 4.
    for (int32_t i = kHandCards - drawn; i < kHandCards; ++i) {
        sequence->Add(Flight(dealerPoint, seatPoint, kDrawSteps));
        backs(i + 1);
    }
}

void BadugiCardSprites::ShowOwnCard(int32_t card, int32_t code, int32_t mark)
{
    GfxLayerStack* sprite = OwnCard(card);
    const int32_t face = OwnFaceImage(code);
    if (!sprite || face == kNoPicture)
        return;
    sprite->SetLayerImage(m_art, mark, kOwnMarkLayer, 0, 0);
    sprite->SetLayerImage(m_art, kNoImage, kOwnSelectLayer, 0, 0);
    sprite->SetLayerImage(m_art, face, kOwnFaceLayer, 0, 0);
    sprite->SetVisible(true);
    sprite->Redraw();
}

// Leaves visibility alone, so a mark set on a hidden card appears only once the card is shown.
void BadugiCardSprites::ShowOwnMark(int32_t card, int32_t mark)
{
    if (GfxLayerStack* sprite = OwnCard(card)) {
        sprite->SetLayerImage(m_art, mark, kOwnMarkLayer, 0, 0);
        sprite->Redraw();
    }
}

void BadugiCardSprites::ShowOwnSelection(int32_t card, int32_t code, bool selected)
{
    GfxLayerStack* sprite = OwnCard(card);
    const int32_t face = OwnFaceImage(code);
    if (!sprite || face == kNoPicture)
        return;
    // Only a deselection stops here; selecting a hidden card goes on and makes it visible.
    if (!selected && !sprite->IsVisible()) {
        // A card thrown away or still in flight only loses its mark.
        sprite->SetLayerImage(m_art, kNoImage, kOwnSelectLayer, 0, 0);
        return;
    }
    if (selected) {
        CQZOverlay& overlay = *m_overlays[size_t(card)];
        // The overlay's source is set again only when this card's code differs from the last one
        // used, so repeated selections reuse it.
        if (m_overlayCodes[size_t(card)] != code) {
            overlay.SetSource(face, ui::Rect{0, 0, kOwnCardWidth, kOwnCardHeight});
            m_overlayCodes[size_t(card)] = code;
        }
        sprite->SetLayerImage(m_art, kSelectMark, kOwnSelectLayer, 0, 0);
        sprite->SetLayerBitmap(&overlay, kOwnFaceLayer, kOwnCardWidth, kOwnCardHeight);
    } else {
        sprite->SetLayerImage(m_art, kNoImage, kOwnSelectLayer, 0, 0);
        sprite->SetLayerImage(m_art, face, kOwnFaceLayer, 0, 0);
    }
    sprite->SetVisible(true);
    sprite->Redraw();
}

void BadugiCardSprites::HideOwnCards()
{
    // Cancelled before the clearing, so that a deal still in flight can't put faces back on the
    // emptied sprites.
    m_ownRunning.Cancel();
    for (GfxLayerStack* sprite : m_own) {
        if (!sprite)
            continue;
        sprite->Clear();
        sprite->SetVisible(false);
        sprite->Redraw();
    }
}

// Visibility alone isn't enough: a sprite with an empty face layer, perhaps holding just a mark,
// doesn't count as a shown card.
bool BadugiCardSprites::OwnCardShown(int32_t card) const
{
    const GfxLayerStack* sprite = OwnCard(card);
    // A chosen card shows its dimmed face as a bitmap.
    return sprite && sprite->IsVisible() &&
           (sprite->LayerImage(kOwnFaceLayer) != kNoImage || sprite->LayerBitmap(kOwnFaceLayer) != nullptr);
}

bool BadugiCardSprites::OwnShowsCard() const
{
    for (int32_t card = 0; card < kHandCards; ++card)
        if (OwnCardShown(card))
            return true;
    return false;
}

void BadugiCardSprites::DealOwn(int32_t dealer, const Codes& codes, const Marks& marks)
{
    const ZevozOeat* from = Record(dealer);
    m_ownRunning.Cancel();
    // The marks go on at once, so that marks arriving during the flight are not undone by it.
    for (int32_t k = 0; k < kHandCards; ++k)
        if (GfxLayerStack* sprite = OwnCard(k))
            sprite->SetLayerImage(m_art, marks[size_t(k)], kOwnMarkLayer, 0, 0);
    // Puts the final faces on without touching the marks. The codes are captured by value because
    // the sequence keeps this callback after DealOwn has returned and the caller's array may be
    // gone.
    const auto land = [this, codes] {
        for (int32_t k = 0; k < kHandCards; ++k) {
            GfxLayerStack* sprite = OwnCard(k);
            if (!sprite || !IsCard(codes[size_t(k)]))
                continue;
            sprite->SetLayerImage(m_art, kNoImage, kOwnSelectLayer, 0, 0);
            sprite->SetLayerImage(m_art, OwnFaceImage(codes[size_t(k)]), kOwnFaceLayer, 0, 0);
            sprite->SetVisible(true);
            sprite->Redraw();
        }
    };
    // With no record for the dealer there is no point to fly from, so the cards appear at once.
    if (!from) {
        land();
        return;
    }
    auto* sequence = new DealSequence(&m_scene, land);
    for (int32_t k = 0; k < kHandCards; ++k) {
        GfxLayerStack* sprite = OwnCard(k);
        if (!sprite || !IsCard(codes[size_t(k)]))
            continue;
        // Each flight is followed by the event that shows its card, so the face turns up after the
        // back has flown. A hand with two valid codes adds four events.
        sequence->Add(Flight(from->geometry.cardPoint, OwnPoint(k), kDealSteps));
        auto* set = new LayerSetEvent(&m_scene, sprite, m_art);
        set->SetLayer(kOwnSelectLayer, kNoImage);
        set->SetLayer(kOwnFaceLayer, OwnFaceImage(codes[size_t(k)]));
        set->SetVisibility(1);
        sequence->Add(set);
    }
    // The handle is kept so that the next deal or HideOwnCards can stop this one.
    m_ownRunning = m_scene.Events().Add(sequence);
}

void BadugiCardSprites::ThrowOwn(int32_t dealer, const std::array<bool, kHandCards>& selected)
{
    const ZevozOeat* to = Record(dealer);
    for (int32_t k = 0; k < kHandCards; ++k) {
        GfxLayerStack* sprite = OwnCard(k);
        if (!sprite || !selected[size_t(k)])
            continue;
        sprite->Clear();
        sprite->SetVisible(false);
        sprite->Redraw();
        // The card is already hidden, with or without a dealer record. Each flight goes to the
        // scene by itself, not chained in a sequence as in Draw, and its handle isn't kept.
        if (to)
            m_scene.Events().Add(Flight(OwnPoint(k), to->geometry.markerPoint, kThrowSteps));
    }
}

// The hand is hidden even when the dealer has no record. A single back flying from the second
// card's place stands for all the cards.
void BadugiCardSprites::MuckOwn(int32_t dealer)
{
    HideOwnCards();
    if (const ZevozOeat* to = Record(dealer))
        m_scene.Events().Add(Flight(OwnPoint(1), to->geometry.markerPoint, kDealSteps));
}
