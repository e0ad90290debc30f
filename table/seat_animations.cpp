// The board's cards on the table's scene: flights from a seat to the board and back to the
// dealer's marker. Each flight is a sequence: the picture flies, then the sprite it lands on
// changes.
#include "gfx/card_faces.h"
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

GfxLayerStack* CDialogTable::CardSlot(int32_t slot) const
{
    return slot >= 0 && slot < tablelayout::kCardSlots ? m_cardSlots[size_t(slot)] : nullptr;
}

void CDialogTable::AnimateDealCard(int32_t seat, int32_t slot, int32_t card)
{
    m_seatView.StartRound();
    const ZevozOeat* record = m_seats ? m_seats->Seat(seat) : nullptr;
    GfxLayerStack* sprite = CardSlot(slot);
    if (!record || !sprite || !m_scene)
        return;
    const GfxImageId image = BoardCardImage(card);
    auto* flight = new LandingSequence(m_scene.get());
    flight->Add(FlightOf(m_scene.get(), image, record->geometry.cardOrigin, SlotPoint(slot)));
    flight->AddLanding(sprite, image);
    m_slotFlights[size_t(slot)] = m_scene->Events().Add(flight);
    m_slotPending[size_t(slot)] = image;
}

void CDialogTable::SetCardPicture(int32_t slot, int32_t card)
{
    GfxLayerStack* sprite = CardSlot(slot);
    if (!sprite)
        return;
    const GfxImageId image = BoardCardImage(card);
    sprite->SetLayerImage(m_images, image, 0, 0, 0);
    sprite->SetVisible(image != kNoImage);
    sprite->Redraw();
}

void CDialogTable::AnimateCardsToMarker(int32_t seat)
{
    const ZevozOeat* record = m_seats ? m_seats->Seat(seat) : nullptr;
    if (!record || !m_scene)
        return;
    for (int32_t k = 0; k < tablelayout::kCardSlots; ++k) {
        GfxLayerStack* sprite = CardSlot(k);
        if (!sprite)
            continue;
        GfxImageId image = sprite->IsVisible() ? sprite->LayerImage(0) : kNoImage;
        // A card still in flight is gathered too; its landing must not show it again.
        GfxEventHandle& pending = m_slotFlights[size_t(k)];
        if (Alive(*m_scene, pending)) {
            image = m_slotPending[size_t(k)];
            pending.Cancel();
        }
        if (image == kNoImage)
            continue;
        auto* back = new LandingSequence(m_scene.get());
        back->AddLanding(sprite, kNoImage);
        back->Add(FlightOf(m_scene.get(), image, SlotPoint(k), record->geometry.markerPoint));
        m_scene->Events().Add(back);
    }
}
