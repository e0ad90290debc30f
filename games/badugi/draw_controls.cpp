/*
 * Builds and drives what the player sees and clicks during a draw: click regions, a blinking
 * button, texts on the felt, turn frames and the pre-selection box. Build must run first, since it
 * registers the regions and takes the sprites and labels the other methods work on. Arm, Blink,
 * Press, Track and Release share the button's current picture and pressed state, which together
 * decide what the next tick or mouse event does. Sprites or labels that could not be had stay
 * null, and the methods that use them check for that.
 */
#include "games/badugi/draw_controls.h"

#include "games/badugi/badugi_model.h"
#include "games/omaha/omaha_model.h"
#include "gfx/event_kinds.h"
#include "gfx/image_set.h"
#include "gfx/label.h"
#include "gfx/layer_stack.h"
#include "gfx/shared_fonts.h"
#include "gfx/skin_colors.h"
#include "platform/ui/button.h"
#include "platform/ui/window.h"

using namespace badugi;

namespace {

// A seat's draw ("Drew 2") just past its hand, on the side away from its plate: the plate, the
// hand and what it drew read as one row; at a side seat under the hand (over it at the bottom),
// as beside it the top seat's hand may lie. The rows' point for it lies among other seats' cards
// once the hands lie beside the plates.
seats::Point SeatDrawPoint(const CTable& table, int32_t seat)
{
    const int32_t w = omaha::kSpriteWidth, h = omaha::kSpriteHeight;
    const seats::SeatGeometry& g = table.Seat(seat)->geometry;
    const seats::Point hand = table.HandPoint(seat, w, h);
    const seats::Box plate = seats::PlateBox(g);
    constexpr int32_t kGap = 2;
    // The text goes under a hand that starts at or below the plate's bottom. A hand that merely
    // reaches past the plate's top gets it there too if that top lies above the felt's middle. For
    // a plate from 100 to 150 and a felt middle of 240, a hand from 90 to 150 has its text below.
    const bool below = hand.y >= plate.bottom || (hand.y + h > plate.top && plate.top < seats::kFeltMiddle.y);
    if (below)
        return {hand.x + (w - kSeatDrawWidth) / 2, hand.y + h + kGap};
    return {hand.x + (w - kSeatDrawWidth) / 2, hand.y - kSeatDrawHeight - kGap};
}

// Over the cards and the board, under the status line.
constexpr int kControlGroup = 4;
constexpr int kFrameGroup = 2;
// Positions in the blink's animation: the picture stands from 0, is gone from 10, and a second
// empty entry at 18 stretches the dark part.
constexpr int32_t kFrameBlinkOff = 10;
constexpr int32_t kFrameBlinkLast = 18;
constexpr int32_t kPreSelectWidth = 200;
constexpr int32_t kPreSelectHeight = 18;

ui::Rect RectOf(const Box& box)
{
    return ui::Rect{box.left, box.top, box.right, box.bottom};
}

// Falls back to the default font, so the result can be dereferenced, as Build does for the box.
const ui::Font* Font(int n)
{
    const ui::Font* font = SharedFonts::Get(n);
    return font ? font : &ui::Font::Default();
}

} // namespace

DrawControls::DrawControls(ui::Window& owner, GfxCanvas& canvas, GfxImageSet* images, CTable& seats)
    : m_owner(owner), m_canvas(canvas), m_images(images), m_seats(seats)
{}

DrawControls::~DrawControls() = default;

// Takes the canvas's next unused label: with 5 in use it gets index 5 and raises the count to 6.
// If there is none, the count stays and the caller gets null. The label starts empty in the
// announcement colour, which callers may replace.
GfxLabel* DrawControls::TakeLabel(const Box& box, int font, int align)
{
    GfxLabel* label = m_canvas.Label(m_canvas.LabelsInUse());
    if (!label)
        return nullptr;
    m_canvas.SetLabelsInUse(m_canvas.LabelsInUse() + 1);
    label->Setup(RectOf(box), Font(font), TString(), false);
    label->SetAlignment(align, GfxLabel::kMiddle);
    label->SetColor(SkinColors::Get(kSkinTblAnouncement));
    return label;
}

void DrawControls::MakePatch(PatchLabel& patch, const Box& box, const CQZBitmap* felt)
{
    patch.label = TakeLabel(box, 1, GfxLabel::kCenter);
    patch.sprite = m_canvas.AllocLayerStack(box.left, box.top, kControlGroup, false);
    // A patch with a label but no sprite still takes text in SetPatch, yet Shows reports it as not
    // shown.
    if (!patch.label || !patch.sprite)
        return;
    patch.label->SetWordBreak(true);
    // The text is drawn into a dimmed copy of the felt beneath it, as the status line is.
    patch.overlay = std::make_unique<CQZOverlay>();
    patch.overlay->SetSource(felt, RectOf(box));
    patch.overlay->SetLabel(patch.label);
    patch.label->SetSprite(patch.sprite);
    patch.sprite->SetLayerImage(m_images, kNoImage, 1, 0, 0);
    // The sprite gets a bare pointer; the patch keeps ownership of the overlay.
    patch.sprite->SetLayerBitmap(patch.overlay.get(), 0, box.right - box.left, box.bottom - box.top);
    patch.sprite->SetVisible(false);
}

void DrawControls::Build(const CQZBitmap* felt)
{
    m_map.SetOwner(&m_owner);
    m_map.SetBounds(kPickBounds.left, kPickBounds.top, kPickBounds.right, kPickBounds.bottom);
    for (int32_t card = 0; card < kHandCards; ++card) {
        const Box& r = kCardRegions[size_t(card)];
        // Each card's message number is the first one plus its index, so card 2 has
        // kFirstRegionMessage + 2.
        m_regions[size_t(card)] =
            m_map.AddRegion(r.left, r.top, r.right, r.bottom, true, {}, kFirstRegionMessage + uint32_t(card), false);
    }
    // The Draw region takes the slot after the cards; EnableDraw and RegionEnabled rely on that
    // index.
    m_regions[kHandCards] = m_map.AddRegion(kDrawRegion.left, kDrawRegion.top, kDrawRegion.right, kDrawRegion.bottom,
                                            true, {}, kDrawRegionMessage, false);
    // Nothing is clickable until EnableCard, EnableDraw or Arm turns a region on.
    DisableRegions();

    m_frame = m_canvas.AllocLayerStack(kPickFrame.x, kPickFrame.y, kFrameGroup, false);
    if (m_frame)
        m_frame->SetVisible(false);
    m_button = m_canvas.AllocLayerStack(kDrawRegion.left, kDrawRegion.top, kControlGroup, false);
    if (m_button)
        m_button->SetVisible(false);
    const Box inset = {kDrawRegion.left + kButtonLabelInset, kDrawRegion.top + kButtonLabelInset,
                       kDrawRegion.right - kButtonLabelInset, kDrawRegion.bottom - kButtonLabelInset};
    m_buttonLabel = TakeLabel(inset, 1, GfxLabel::kCenter);
    if (m_buttonLabel)
        m_buttonLabel->SetColor(SkinColors::Get(kSkinTblActionButton));

    // Without a felt picture there is nothing to dim, so the three patches get no label and
    // setting their text does nothing.
    if (felt) {
        MakePatch(m_round, kRoundLabel, felt);
        MakePatch(m_middle, kMiddleLabel, felt);
        MakePatch(m_hint, kHintLabel, felt);
    }
    if (m_round.label)
        m_round.label->SetColor(SkinColors::Get(kSkinTblDrawRoundLabel));

    // Stops at the smaller of the seat count and kPlaceCount, the limit SeatDrawLabel checks too.
    // The places are worked out once, from where the hands lie now.
    for (int32_t seat = 0; seat < m_seats.SeatCount() && seat < seats::kPlaceCount; ++seat) {
        const seats::Point at = SeatDrawPoint(m_seats, seat);
        GfxLabel* label = TakeLabel({at.x, at.y, at.x + kSeatDrawWidth, at.y + kSeatDrawHeight}, 11, GfxLabel::kCenter);
        if (label)
            label->SetColor(SkinColors::Get(kSkinTblPlayerInfo));
        m_seatDraws[size_t(seat)] = label;
    }

    m_preSelect = new ui::CheckBox(&m_owner, kPreSelectBox, ToStd(PreSelectCaption(false)));
    m_preSelect->MoveTo(ui::Rect{kPreSelectPoint.x, kPreSelectPoint.y, kPreSelectPoint.x + kPreSelectWidth,
                                 kPreSelectPoint.y + kPreSelectHeight});
    m_preSelect->SetFont(*Font(11));
    m_preSelect->SetTextColor(SkinColors::Get(kSkinTblAdvancedAction));
    m_preSelect->Show(false);
}

void DrawControls::EnableCard(int32_t card, bool on)
{
    // Without this check an index of kHandCards would switch the Draw region instead of a card.
    if (card >= 0 && card < kHandCards)
        m_map.EnableRegion(m_regions[size_t(card)], on);
}

void DrawControls::EnableDraw(bool on)
{
    m_map.EnableRegion(m_regions[kHandCards], on);
}

// Stops the clicks on the cards and the button; the button's picture and blink timer stay as Arm
// left them.
void DrawControls::DisableRegions()
{
    for (int32_t id : m_regions)
        m_map.EnableRegion(id, false);
}

bool DrawControls::RegionEnabled(int32_t region) const
{
    if (region < 0 || region >= kRegions)
        return false;
    // The cast is there because the lookup is not const; nothing is changed through it.
    const CRegion* found = const_cast<CHotMap&>(m_map).FindRegion(m_regions[size_t(region)]);
    return found && found->enabled;
}

// Region, picture and timer change together: the armed picture is the one Blink starts from, and
// the idle one makes Blink do nothing. The timer is set on the owner window, so its ticks arrive
// there.
void DrawControls::Arm(bool on)
{
    m_armed = on;
    EnableDraw(on);
    SetButtonImage(on ? kDrawArmed : kDrawIdle);
    if (on)
        m_owner.SetTimer(kBlinkTimer, kBlinkMs);
    else
        m_owner.KillTimer(kBlinkTimer);
}

// Swaps the armed and blink pictures at each call. A pressed or idle button matches neither case,
// so a tick during a press does not wipe out the pressed look.
void DrawControls::Blink()
{
    if (m_buttonImage == kDrawArmed)
        SetButtonImage(kDrawBlink);
    else if (m_buttonImage == kDrawBlink)
        SetButtonImage(kDrawArmed);
}

void DrawControls::SetButtonImage(int32_t image)
{
    // Kept even without a sprite, because Blink chooses its next picture from this value.
    m_buttonImage = image;
    if (!m_button)
        return;
    m_button->SetLayerImage(m_images, image, 0, 0, 0);
    m_button->Redraw();
    // The label lies over the picture: drawn again with it.
    if (m_buttonLabel)
        m_buttonLabel->Invalidate();
}

void DrawControls::ShowButton(bool shown)
{
    if (m_button) {
        // Puts the remembered picture back, so a button shown again matches its current state.
        m_button->SetLayerImage(m_images, m_buttonImage, 0, 0, 0);
        m_button->SetVisible(shown);
        m_button->Redraw();
    }
    if (m_buttonLabel) {
        m_buttonLabel->SetVisible(shown);
        m_buttonLabel->Invalidate();
    }
}

void DrawControls::SetButtonLabel(const TString& text)
{
    if (m_buttonLabel)
        m_buttonLabel->SetText(text);
}

// Hides the picture and its label; the click region and the blink timer go on until Arm(false).
void DrawControls::HideButton()
{
    ShowButton(false);
}

void DrawControls::Press()
{
    m_pressed = true;
    // The press itself never reaches the mouse-down handler (the pick map takes it): the
    // pressed look comes here, not at the next move.
    SetButtonImage(kDrawPressed);
}

void DrawControls::Track(int32_t x, int32_t y)
{
    // Dragging off the button shows it armed again and dragging back shows it pressed, so the
    // player sees whether letting go will count.
    if (m_pressed)
        SetButtonImage(kDrawRegion.Contains(x, y) ? kDrawPressed : kDrawArmed);
}

// True when a press began on the button and ends inside it, which makes it a click. Letting go
// outside cancels the press, and a second release without a new press gives false.
bool DrawControls::Release(int32_t x, int32_t y)
{
    if (!m_pressed)
        return false;
    m_pressed = false;
    SetButtonImage(kDrawArmed);
    return kDrawRegion.Contains(x, y);
}

void DrawControls::SetPatch(PatchLabel& patch, const TString& text)
{
    if (!patch.label)
        return;
    // The text goes in before the redraw, as the overlay draws this label. An empty text hides the
    // sprite, so no dimmed patch is left on the felt.
    patch.label->SetText(text);
    if (patch.sprite) {
        patch.sprite->SetVisible(!text.empty());
        patch.sprite->Redraw();
    }
}

void DrawControls::SetRound(const TString& text)
{
    SetPatch(m_round, text);
}

void DrawControls::SetMiddle(const TString& text)
{
    SetPatch(m_middle, text);
}

void DrawControls::SetHint(const TString& text)
{
    SetPatch(m_hint, text);
}

bool DrawControls::Shows(const GfxLabel* label) const
{
    if (!label || label->Text().empty())
        return false;
    // SetPatch switches a patch's sprite and not its label, so the sprite's visibility decides
    // here; other labels answer for themselves.
    for (const PatchLabel* patch : {&m_round, &m_middle, &m_hint})
        if (patch->label == label)
            return patch->sprite && patch->sprite->IsVisible();
    return label->IsVisible();
}

void DrawControls::SetSeatDraw(int32_t seat, const TString& text, bool shown)
{
    GfxLabel* label = SeatDrawLabel(seat);
    if (!label)
        return;
    label->SetText(text);
    label->SetVisible(shown);
    label->Invalidate();
}

GfxLabel* DrawControls::SeatDrawLabel(int32_t seat) const
{
    return seat >= 0 && seat < seats::kPlaceCount ? m_seatDraws[size_t(seat)] : nullptr;
}

void DrawControls::BlinkTurnFrame()
{
    if (!m_frame)
        return;
    // One handle is kept for the frame's blink, so the running one is cancelled before the new one
    // replaces it.
    m_frameBlink.Cancel();
    auto* blink = new CQZEvtAnimate(&m_canvas, m_frame, m_images, 0, true);
    blink->SetFrame(0, kSeatTurnImage);
    blink->SetFrame(kFrameBlinkOff, kNoImage);
    blink->SetFrame(kFrameBlinkLast, kNoImage);
    // Makes the sprite visible at once; the animation's entries name pictures only, and
    // ClearTurnFrame may have hidden it.
    ShowTurnFrame();
    m_frameBlink = m_canvas.Events().Add(blink);
}

void DrawControls::ShowTurnFrame()
{
    if (!m_frame)
        return;
    m_frame->SetLayerImage(m_images, kSeatTurnImage, 0, 0, 0);
    m_frame->SetVisible(true);
    m_frame->Redraw();
}

void DrawControls::ClearTurnFrame()
{
    // Cancelled before the sprite is cleared, or the blink's next step could put the picture back.
    m_frameBlink.Cancel();
    if (!m_frame)
        return;
    m_frame->Clear();
    m_frame->SetVisible(false);
    m_frame->Redraw();
}

GfxLayerStack* DrawControls::SecondTurn(int32_t seat)
{
    ZevozOeat* record = m_seats.Seat(seat);
    if (!record)
        return nullptr;
    // A reference into the seat's record: the sprite made on first use is stored there and found
    // by later calls, keeping its first position.
    GfxLayerStack*& sprite = record->turnImage[1];
    if (!sprite) {
        // Around the seat's four cards, under them, where the hand lies beside the plate.
        const seats::Point hand = m_seats.HandPoint(seat, omaha::kSpriteWidth, omaha::kSpriteHeight);
        // Starts at the hand's size, so without an image set the offset is zero. A picture 20
        // wider than the hand starts 10 to its left.
        GfxFrameRect frame{0, 0, omaha::kSpriteWidth, omaha::kSpriteHeight};
        if (m_images)
            m_images->GetFrameRect(kSecondTurnImage, frame);
        const seats::Point at = {hand.x + (omaha::kSpriteWidth - frame.width) / 2,
                                 hand.y + (omaha::kSpriteHeight - frame.height) / 2};
        sprite = m_canvas.AllocLayerStack(at.x, at.y, kFrameGroup, false);
    }
    return sprite;
}

void DrawControls::ShowSecondTurn(int32_t seat)
{
    GfxLayerStack* sprite = SecondTurn(seat);
    if (!sprite)
        return;
    sprite->SetLayerImage(m_images, kSecondTurnImage, 0, 0, 0);
    sprite->SetVisible(true);
    sprite->Redraw();
}

void DrawControls::BlinkSecondTurn(int32_t seat)
{
    GfxLayerStack* sprite = SecondTurn(seat);
    if (!sprite)
        return;
    auto* blink = new CQZEvtAnimate(&m_canvas, sprite, m_images, 0, true);
    blink->SetFrame(0, kSecondTurnImage);
    blink->SetFrame(kFrameBlinkOff, kNoImage);
    blink->SetFrame(kFrameBlinkLast, kNoImage);
    ShowSecondTurn(seat);
    // One blink serves all seats, so starting it here ends the one at another seat; that seat's
    // sprite still needs ClearSecondTurn.
    m_secondBlink.Cancel();
    m_secondBlink = m_canvas.Events().Add(blink);
}

void DrawControls::ClearSecondTurn(int32_t seat)
{
    m_secondBlink.Cancel();
    ZevozOeat* record = m_seats.Seat(seat);
    // Reads the record directly, since SecondTurn would allocate a sprite just to clear it.
    if (!record || !record->turnImage[1])
        return;
    record->turnImage[1]->Clear();
    record->turnImage[1]->SetVisible(false);
    record->turnImage[1]->Redraw();
}

void DrawControls::ShowPreSelect(bool shown, bool hotkeys)
{
    if (!m_preSelect)
        return;
    // The caption is renewed when the box appears, as RefreshPreSelect skips a hidden one.
    if (shown)
        m_preSelect->SetText(ToStd(PreSelectCaption(hotkeys)));
    m_preSelect->Show(shown);
}

void DrawControls::HidePreSelect()
{
    if (m_preSelect)
        m_preSelect->Show(false);
}

void DrawControls::RefreshPreSelect(bool hotkeys)
{
    // Sets the text only on a visible box whose caption no longer fits the hotkey setting.
    if (m_preSelect && !m_preSelect->isHidden() && PreSelectStale(TString(m_preSelect->Text().c_str()), hotkeys))
        m_preSelect->SetText(ToStd(PreSelectCaption(hotkeys)));
}
