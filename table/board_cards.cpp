// The board's cards on the table's scene: flights from a seat to the board and back to the
// dealer's marker. Each flight is a sequence: the picture flies, then the sprite it lands on
// changes.
#include "table/card_faces.h"
#include "table/board_display.h"
#include "table/dialog_table.h"
#include "table/scene_flights.h"
#include "table/table_layout.h"

namespace {

GfxImageId BoardCardImage(int32_t card)
{
    const int32_t frame = CardFrame(kSheetCommCards, 0, card);
    return frame < 0 ? kNoImage : MakeImageId(kSheetCommCards, frame);
}

seats::Point SlotPoint(int32_t slot)
{
    const ui::Point at = tablelayout::kPoints[size_t(tablelayout::kFirstCardSlot + slot)];
    return {at.x, at.y};
}

// Whether the event a handle names is still in the list.
bool Alive(GfxCanvas& scene, const GfxEventHandle& handle)
{
    const CQZEvent* event = scene.Events().At(handle.Slot());
    return event && event == handle.Event() && event->Serial() == handle.Serial();
}

} // namespace

GfxLayerStack* BoardDisplay::CardSlot(int32_t slot) const
{
    return slot >= 0 && slot < tablelayout::kCardSlots ? m_cardSlots[size_t(slot)] : nullptr;
}

void BoardDisplay::AnimateDealCard(int32_t seat, int32_t slot, int32_t card)
{
    m_table.SeatView().StartRound();
    const CTable* seats = m_table.Seats();
    const ZevozOeat* record = seats ? seats->Seat(seat) : nullptr;
    GfxLayerStack* sprite = CardSlot(slot);
    GfxCanvas* scene = m_table.Scene();
    if (!record || !sprite || !scene)
        return;
    const GfxImageId image = BoardCardImage(card);
    auto* flight = new LandingSequence(scene);
    flight->Add(FlightOf(scene, image, record->geometry.cardOrigin, SlotPoint(slot)));
    flight->AddLanding(sprite, image);
    m_slotFlights[size_t(slot)] = scene->Events().Add(flight);
    m_slotPending[size_t(slot)] = image;
}

void BoardDisplay::SetCardPicture(int32_t slot, int32_t card)
{
    GfxLayerStack* sprite = CardSlot(slot);
    if (!sprite)
        return;
    const GfxImageId image = BoardCardImage(card);
    sprite->SetLayerImage(m_images, image, 0, 0, 0);
    sprite->SetVisible(image != kNoImage);
    sprite->Redraw();
}

void BoardDisplay::ClearCards()
{
    for (int32_t slot = 0; slot < tablelayout::kCardSlots; ++slot)
        SetCardPicture(slot, kNoCard);
}

void BoardDisplay::AnimateCardsToMarker(int32_t seat)
{
    const CTable* seats = m_table.Seats();
    const ZevozOeat* record = seats ? seats->Seat(seat) : nullptr;
    GfxCanvas* scene = m_table.Scene();
    if (!record || !scene)
        return;
    for (int32_t k = 0; k < tablelayout::kCardSlots; ++k) {
        GfxLayerStack* sprite = CardSlot(k);
        if (!sprite)
            continue;
        GfxImageId image = sprite->IsVisible() ? sprite->LayerImage(0) : kNoImage;
        // A card still in flight is gathered too; its landing must not show it again.
        GfxEventHandle& pending = m_slotFlights[size_t(k)];
        if (Alive(*scene, pending)) {
            image = m_slotPending[size_t(k)];
            pending.Cancel();
        }
        if (image == kNoImage)
            continue;
        auto* back = new LandingSequence(scene);
        back->AddLanding(sprite, kNoImage);
        back->Add(FlightOf(scene, image, SlotPoint(k), record->geometry.markerPoint));
        scene->Events().Add(back);
    }
}
