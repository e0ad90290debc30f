// What happens at a seat, on the table's scene: card flights to the board and back to the
// marker, the marker's way round the table, action captions, seat pictures. Each flight is a
// sequence: the picture flies, then the sprite it lands on changes.
#include <array>
#include <functional>

#include "gfx/card_faces.h"
#include "gfx/event_kinds.h"
#include "table/dialog_table.h"
#include "table/model/seat_animation_plan.h"
#include "table/table_layout.h"

namespace {

// Under the board cards, over the chairs.
constexpr int kMarkerGroup = 5;
constexpr ui::ColorRef kAllInColor = 0x0000FFFF;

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

MoveEvent* CourseOf(GfxCanvas* scene, GfxImageId image, seats::Point from, seats::Point to)
{
    const seatanim::Flight f = seatanim::CardFlight(from, to);
    auto* move = new MoveEvent(scene, nullptr, image, from.x, from.y, to.x, to.y, f.steps);
    move->SetCourse(float(from.x), float(from.y), f.dx, f.dy, f.steps);
    return move;
}

// A flight whose pictures land even when the table ends every animation at once (a new hand,
// a new state): Finish sets each sprite it would have set, in order. A cancelled flight lands
// nowhere.
class LandingSequence : public EventSequence {
public:
    explicit LandingSequence(GfxCanvas* owner) : EventSequence(owner) {}

    void AddLanding(GfxLayerStack* sprite, GfxImageId image)
    {
        auto* set = new LayerSetEvent(Owner(), sprite, Owner()->ImageSet());
        set->SetLayer(0, image);
        set->SetVisibility(image == kNoImage ? 0 : 1);
        if (Add(set) && m_count < kMaxChildren)
            m_landings[size_t(m_count++)] = {sprite, image};
    }

    bool Finish() override
    {
        if (!IsActive())
            return false;
        for (int i = 0; i < m_count; ++i) {
            GfxLayerStack& sprite = *m_landings[size_t(i)].sprite;
            sprite.SetLayerImage(Owner()->ImageSet(), m_landings[size_t(i)].image, 0, 0, 0);
            sprite.SetVisible(m_landings[size_t(i)].image != kNoImage);
            sprite.Redraw();
        }
        return true;
    }

private:
    struct Landing {
        GfxLayerStack* sprite;
        GfxImageId image;
    };
    std::array<Landing, kMaxChildren> m_landings = {};
    int m_count = 0;
};

// The end of a seat's action caption, decided when it comes.
class CaptionEnd final : public CQZEvent {
public:
    CaptionEnd(GfxCanvas* canvas, std::function<void()> end) : CQZEvent(canvas), m_end(std::move(end)) {}
    bool Step() override
    {
        m_end();
        return false;
    }
    void Reset() override {}
    bool Finish() override { return Run(); }

private:
    std::function<void()> m_end;
};

// Whether the event a handle names is still in the list.
bool Alive(GfxCanvas& scene, const GfxEventHandle& handle)
{
    const CQZEvent* event = scene.Events().At(handle.Slot());
    return event && event == handle.Event() && event->Serial() == handle.Serial();
}

// The seat's picture shows the image and its second picture hides.
void ShowSeatPicture(ZevozOeat* record, GfxImageId image, GfxImageSet* images)
{
    if (!record || !record->seatPicture)
        return;
    record->seatPicture->SetLayerImage(images, image, 0, 0, 0);
    record->seatPicture->SetVisible(true);
    record->seatPicture->Redraw();
    if (record->secondPicture) {
        record->secondPicture->SetVisible(false);
        record->secondPicture->Redraw();
    }
}

} // namespace

GfxLayerStack* CDialogTable::CardSlot(int32_t slot) const
{
    return slot >= 0 && slot < tablelayout::kCardSlots ? m_cardSlots[size_t(slot)] : nullptr;
}

GfxLayerStack* CDialogTable::MarkerSprite(int32_t seat)
{
    ZevozOeat* record = m_seats ? m_seats->Seat(seat) : nullptr;
    if (!record || !m_scene || seat >= seats::kPlaceCount)
        return nullptr;
    GfxLayerStack*& sprite = m_markerSprites[size_t(seat)];
    if (!sprite) {
        const seats::Point at = record->geometry.markerPoint;
        sprite = m_scene->AllocLayerStack(at.x, at.y, kMarkerGroup, false);
        if (sprite)
            sprite->SetVisible(false);
    }
    return sprite;
}

void CDialogTable::AnimateDealCard(int32_t seat, int32_t slot, int32_t card)
{
    m_raisedThisRound = false;
    const ZevozOeat* record = m_seats ? m_seats->Seat(seat) : nullptr;
    GfxLayerStack* sprite = CardSlot(slot);
    if (!record || !sprite || !m_scene)
        return;
    const GfxImageId image = BoardCardImage(card);
    auto* flight = new LandingSequence(m_scene.get());
    flight->Add(CourseOf(m_scene.get(), image, record->geometry.cardOrigin, SlotPoint(slot)));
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
        back->Add(CourseOf(m_scene.get(), image, SlotPoint(k), record->geometry.markerPoint));
        m_scene->Events().Add(back);
    }
}

void CDialogTable::AnimateMarkerMove(int32_t from, int32_t to)
{
    if (!m_seats || !m_scene)
        return;
    const std::vector<seatanim::MarkerStep> path = seatanim::MarkerPath(from, to, m_seats->SeatCount());
    if (path.empty())
        return;
    // A marker shown anywhere but where it leaves from goes at once.
    for (int32_t seat = 0; seat < m_seats->SeatCount(); ++seat) {
        GfxLayerStack* sprite = seat == from ? nullptr : m_markerSprites[size_t(seat)];
        if (sprite && sprite->IsVisible()) {
            sprite->SetVisible(false);
            sprite->Redraw();
        }
        m_seats->Seat(seat)->markerImage = seat == to ? seatanim::kMarkerImage : seatanim::kNoImage;
    }
    auto* travel = new LandingSequence(m_scene.get());
    for (const seatanim::MarkerStep& step : path) {
        GfxLayerStack* sprite = MarkerSprite(step.seat);
        switch (step.kind) {
        case seatanim::MarkerStep::kHide:
            if (sprite)
                travel->AddLanding(sprite, kNoImage);
            break;
        case seatanim::MarkerStep::kMove:
            travel->Add(CourseOf(m_scene.get(), seatanim::kMarkerImage, m_seats->Seat(step.seat)->geometry.markerPoint,
                                 m_seats->Seat(step.next)->geometry.markerPoint));
            break;
        case seatanim::MarkerStep::kShow:
            if (sprite)
                travel->AddLanding(sprite, seatanim::kMarkerImage);
            break;
        }
    }
    m_scene->Events().Add(travel);
}

void CDialogTable::SetSeatMarker(int32_t seat)
{
    if (!m_seats)
        return;
    for (int32_t i = 0; i < m_seats->SeatCount(); ++i) {
        const bool here = i == seat;
        m_seats->Seat(i)->markerImage = here ? seatanim::kMarkerImage : seatanim::kNoImage;
        GfxLayerStack* sprite = here ? MarkerSprite(i) : m_markerSprites[size_t(i)];
        if (!sprite)
            continue;
        sprite->SetLayerImage(m_images, here ? seatanim::kMarkerImage : kNoImage, 0, 0, 0);
        sprite->SetVisible(here);
        sprite->Redraw();
    }
}

void CDialogTable::DrawSeatChips(int32_t dealerSeat)
{
    if (m_seats && m_seats->Seat(dealerSeat))
        SetSeatMarker(dealerSeat);
}

void CDialogTable::SetSeatsPicture(int32_t dealerSeat)
{
    if (!m_seats)
        return;
    const bool avatars = m_timers.Option(TableTimers::kShowAvatars);
    for (int32_t seat = 0; seat < m_seats->SeatCount(); ++seat) {
        ZevozOeat& record = *m_seats->Seat(seat);
        if (record.occupant == kEmptySeat) {
            DispatchByState(seat);
            continue;
        }
        // A held seat keeps its reserved picture.
        if (record.occupant < 0 || !record.seatPicture)
            continue;
        const bool shown = avatars && SeatHasNoKnownCards(seat);
        if (record.seatPicture->IsVisible() != shown) {
            record.seatPicture->SetVisible(shown);
            record.seatPicture->Redraw();
        }
    }
    DrawSeatChips(dealerSeat);
}

void CDialogTable::ShowSeatAction(int32_t seat, const TString& caption)
{
    ZevozOeat* record = m_seats ? m_seats->Seat(seat) : nullptr;
    if (!record)
        return;
    const seatanim::CaptionEffects effects = seatanim::SeatCaptionEffects(caption, seat, m_ownSeat, *record);
    if (effects.checkSound && m_soundOn)
        m_host.PlayGameSound("sounds\\check.wav", false);
    if (!SeatCaptionAllowed(seat))
        return;
    if (effects.raisedThisRound)
        m_raisedThisRound = true;
    if (effects.allIn) {
        record->chipsText = "* All In *";
        if (record->chipsRow) {
            record->chipsRow->SetText(record->chipsText);
            record->chipsRow->SetColor(kAllInColor);
            record->chipsRow->Invalidate();
        }
    }
    if (!record->statusLabel || !m_scene)
        return;
    record->statusLabel->SetText(caption);
    FitSeatRows(seat);
    record->statusLabel->SetVisible(true);
    record->statusLabel->Invalidate();
    for (GfxLabel* row : {record->nameRow, record->chipsRow}) {
        if (row) {
            row->SetVisible(false);
            row->Invalidate();
        }
    }
    // Each caption restores the seat by itself, so a second caption never strands the first.
    // The rows come back only while no face-up cards lie over them: a hand shown within the
    // caption's time keeps the seat's name and chips off its cards.
    auto* restore = new CaptionEnd(m_scene.get(), [this, seat] {
        ZevozOeat* shown = m_seats ? m_seats->Seat(seat) : nullptr;
        if (!shown)
            return;
        if (shown->statusLabel) {
            shown->statusLabel->SetVisible(false);
            shown->statusLabel->Invalidate();
        }
        const bool rows = SeatCaptionAllowed(seat);
        for (GfxLabel* row : {shown->nameRow, shown->chipsRow})
            if (row) {
                row->SetVisible(rows);
                row->Invalidate();
            }
    });
    m_scene->Events().Add(new CQZTimeEvent(m_scene.get(), restore, seatanim::kCaptionMs));
}

void CDialogTable::ShowSeatImage(int32_t seat)
{
    ShowSeatPicture(m_seats ? m_seats->Seat(seat) : nullptr, seatanim::kActiveSeatImage, m_images);
}

void CDialogTable::HideSeatImage(int32_t seat)
{
    ZevozOeat* record = m_seats ? m_seats->Seat(seat) : nullptr;
    if (!record || !record->seatPicture)
        return;
    record->seatPicture->SetLayerImage(m_images, kNoImage, 0, 0, 0);
    record->seatPicture->Redraw();
}

void CDialogTable::EmptySeat(int32_t seat, int32_t reserved)
{
    ZevozOeat* record = m_seats ? m_seats->Seat(seat) : nullptr;
    if (!record)
        return;
    record->name.Clear();
    record->location.Clear();
    record->playerId.Clear();
    record->betText.Clear();
    record->chipsText.Clear();
    record->occupant = reserved > 0 ? kHeldSeat : kEmptySeat;
    for (GfxLabel* row : {record->nameRow, record->chipsRow})
        if (row)
            row->SetText(TString());
    if (reserved <= 0) {
        DispatchByState(seat);
        return;
    }
    ShowSeatPicture(record, seatanim::kReservedSeatImage, m_images);
}
