// The dealer's marker and the turn on a table's scene: the marker's sprite at each seat and
// its way round the table, the glow around the plate at a seat's turn and the blink around
// its cards.
#include "gfx/event_kinds.h"
#include "gfx/image_set.h"
#include "table/dialog_table.h"
#include "table/model/seat_animation_plan.h"
#include "table/model/turn_pictures.h"
#include "table/scene_flights.h"
#include "table/seat_display.h"

namespace {

// Under the board cards, over the chairs.
constexpr int kMarkerGroup = 5;
// The turn indicator's pictures by tick, drawn around the seat's plate.
constexpr GfxImageId kTurnImages[4] = {0xA0004, 0xA0003, 0xA0002, 0xA0003};
constexpr int kTurnTicks[4] = {0, 5, 10, 15};
constexpr int kTurnLoopLast = 18;
constexpr int32_t kTurnInset = 4;

} // namespace

GfxLayerStack* SeatDisplay::MarkerSprite(int32_t seat)
{
    ZevozOeat* record = Seats() ? Seats()->Seat(seat) : nullptr;
    if (!record || !Scene() || seat >= seats::kPlaceCount)
        return nullptr;
    GfxLayerStack*& sprite = m_markerSprites[size_t(seat)];
    if (!sprite) {
        const seats::Point at = record->geometry.markerPoint;
        sprite = Scene()->AllocLayerStack(at.x, at.y, kMarkerGroup, false);
        if (sprite)
            sprite->SetVisible(false);
    }
    return sprite;
}

void SeatDisplay::SetSeatMarker(int32_t seat)
{
    if (!Seats())
        return;
    for (int32_t i = 0; i < Seats()->SeatCount(); ++i) {
        const bool here = i == seat;
        Seats()->Seat(i)->markerImage = here ? seatanim::kMarkerImage : seatanim::kNoImage;
        GfxLayerStack* sprite = here ? MarkerSprite(i) : m_markerSprites[size_t(i)];
        if (!sprite)
            continue;
        sprite->SetLayerImage(m_images, here ? seatanim::kMarkerImage : kNoImage, 0, 0, 0);
        sprite->SetVisible(here);
        sprite->Redraw();
    }
}

void SeatDisplay::DrawSeatChips(int32_t dealerSeat)
{
    if (Seats() && Seats()->Seat(dealerSeat))
        SetSeatMarker(dealerSeat);
}

void SeatDisplay::AnimateMarkerMove(int32_t from, int32_t to)
{
    if (!Seats() || !Scene())
        return;
    const std::vector<seatanim::MarkerStep> path = seatanim::MarkerPath(from, to, Seats()->SeatCount());
    if (path.empty())
        return;
    // A marker shown anywhere but where it leaves from goes at once.
    for (int32_t seat = 0; seat < Seats()->SeatCount(); ++seat) {
        GfxLayerStack* sprite = seat == from ? nullptr : m_markerSprites[size_t(seat)];
        if (sprite && sprite->IsVisible()) {
            sprite->SetVisible(false);
            sprite->Redraw();
        }
        Seats()->Seat(seat)->markerImage = seat == to ? seatanim::kMarkerImage : seatanim::kNoImage;
    }
    auto* travel = new LandingSequence(Scene());
    for (const seatanim::MarkerStep& step : path) {
        GfxLayerStack* sprite = MarkerSprite(step.seat);
        switch (step.kind) {
        case seatanim::MarkerStep::kHide:
            if (sprite)
                travel->AddLanding(sprite, kNoImage);
            break;
        case seatanim::MarkerStep::kMove:
            travel->Add(FlightOf(Scene(), seatanim::kMarkerImage, Seats()->Seat(step.seat)->geometry.markerPoint,
                                 Seats()->Seat(step.next)->geometry.markerPoint));
            break;
        case seatanim::MarkerStep::kShow:
            if (sprite)
                travel->AddLanding(sprite, seatanim::kMarkerImage);
            break;
        }
    }
    Scene()->Events().Add(travel);
}

void SeatDisplay::ShowTurn(int32_t seat, bool on)
{
    ZevozOeat* record = Seats() ? Seats()->Seat(seat) : nullptr;
    if (!record || !Scene())
        return;
    HideSeatTurns();
    if (!on)
        return;
    const turns::TurnPictures show =
        turns::TableTurn(seat == m_table.OwnSeat(), m_table.IsReplay(), m_table.HasOwnCards());
    if (show.popUp)
        m_table.PopUpToFront(true);
    if (show.glow)
        ShowSeatTurnGlow(seat);
    if (show.ring)
        ShowSeatTurnImage(seat);
}

void SeatDisplay::HideSeatTurns()
{
    m_turnBlink.Cancel();
    m_turnGlow.Cancel();
    for (int32_t seat = 0; Seats() && seat < Seats()->SeatCount(); ++seat) {
        ZevozOeat& record = *Seats()->Seat(seat);
        for (GfxLayerStack* image : record.turnImage)
            if (image) {
                image->Clear();
                image->SetVisible(false);
                image->Redraw();
            }
    }
}

void SeatDisplay::ShowSeatTurnGlow(int32_t seat, bool loop)
{
    ZevozOeat* record = Seats() ? Seats()->Seat(seat) : nullptr;
    if (!record || !Scene())
        return;
    GfxLayerStack*& glow = record->turnImage[0];
    if (!glow) {
        // Behind the seat's plate, so that the plate sits inside the glow.
        const seats::Point at = record->geometry.seatPicture;
        glow = Scene()->AllocLayerStack(at.x - kTurnInset, at.y - kTurnInset, 13, false);
    }
    if (!glow)
        return;
    auto* frames = new CQZEvtAnimate(Scene(), glow, m_images, 0, loop);
    for (int k = 0; k < 4; ++k)
        frames->SetFrame(kTurnTicks[k], kTurnImages[k]);
    // A looping glow holds its last picture to the cycle's end, 19 frames in all.
    if (loop)
        frames->SetFrame(kTurnLoopLast, kTurnImages[3]);
    glow->SetLayerImage(m_images, kTurnImages[0], 0, 0, 0);
    glow->SetVisible(true);
    glow->Redraw();
    m_turnGlow = Scene()->Events().Add(frames);
}

void SeatDisplay::ShowSeatTurnImage(int32_t seat)
{
    ZevozOeat* record = Seats() ? Seats()->Seat(seat) : nullptr;
    if (m_turnImage == kNoImage || !record)
        return;
    GfxLayerStack*& ring = record->turnImage[1];
    if (!ring) {
        // Around the seat's hand beside its plate, three pixels past it on every side.
        GfxFrameRect f{0, 0, 6, 6};
        if (m_images)
            m_images->GetFrameRect(m_turnImage, f);
        const seats::Point at = Seats()->HandPoint(seat, f.width - 6, f.height - 6);
        ring = Scene()->AllocLayerStack(at.x - 3, at.y - 3, 2, false);
    }
    if (!ring)
        return;
    // One blink as the turn comes.
    auto* blink = new CQZEvtAnimate(Scene(), ring, m_images, 0, false);
    blink->SetFrame(0, m_turnImage);
    blink->SetFrame(10, kNoImage);
    ring->SetLayerImage(m_images, m_turnImage, 0, 0, 0);
    ring->SetVisible(true);
    ring->Redraw();
    m_turnBlink = Scene()->Events().Add(blink);
}
