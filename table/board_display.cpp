/*
 * Draws the middle of a table on its scene: the board's cards, the pot box with its captions, the
 * pot amounts and the chips that fly between seats and pots. Sprites and labels are created first.
 * After that a state is either set at once (SetPots, SetPotsFromState, SetCardPicture) or played
 * as event sequences (the Animate methods) that change the same sprites and labels step by step.
 * Amounts come from the hand state and the seats' pot entries, chip pictures from the chip
 * factory. The pot box is never set with its texts: FollowCaptions derives its visibility from the
 * four captions, whoever changed them last.
 */
#include "table/board_display.h"

#include <algorithm>

#include "framework/amount.h"
#include "gfx/canvas.h"
#include "table/card_faces.h"
#include "gfx/event_kinds.h"
#include "gfx/label.h"
#include "gfx/skin_colors.h"
#include "platform/ui/window.h"
#include "shared/table_settings.h"
#include "table/model/chip_split.h"
#include "table/model/hand_state.h"
#include "table/model/seat_model.h"
#include "table/scene_flights.h"
#include "table/seat_display.h"
#include "table/table_controls.h"
#include "shell/table_host.h"
#include "table/table_layout.h"
#include "table/table_pictures.h"
#include "table/table_timers.h"

using namespace tablelayout;

// The layout starts as a copy of the built-in points, so that SetLayoutPoint can move a point for
// this table alone.
BoardDisplay::BoardDisplay(BoardWindow& table, TableHost& host, CChipFactory& chips, GfxImageSet* images)
    : m_table(table), m_host(host), m_chips(chips), m_images(images), m_layoutPoints(kPoints)
{}

// Sprites and labels take their place when they are created, so a point they use has to be set
// before CreateSprites and CreatePotAmounts. Chip flights read the points each time they are
// built.
void BoardDisplay::SetLayoutPoint(int32_t index, ui::Point at)
{
    // An index outside the table is ignored rather than growing it: the other methods rely on
    // fixed indices.
    if (index >= 0 && index < int32_t(m_layoutPoints.size()))
        m_layoutPoints[size_t(index)] = at;
}

// An unknown index gives a default point, not an error, so the caller can't tell it from a real
// point with the same coordinates.
ui::Point BoardDisplay::LayoutPoint(int32_t index) const
{
    return index >= 0 && index < int32_t(m_layoutPoints.size()) ? m_layoutPoints[size_t(index)] : ui::Point{};
}

// Needs the scene and the pictures to exist already, as both are used without a test. It must run
// before CreatePotCaptions, which picks up the total label built here.
void BoardDisplay::CreateSprites(const ui::Font* stackFont, const ui::Font* totalFont, const char* currency)
{
    GfxCanvas& scene = *m_table.Scene();
    for (int k = 0; k < kCardSlots; ++k) {
        const ui::Point at = m_layoutPoints[size_t(kFirstCardSlot + k)];
        m_cardSlots[size_t(k)] = scene.AllocLayerStack(at.x, at.y, 2, false);
    }
    const ui::Point pot = m_layoutPoints[kPotBoxPoint];
    m_potBox = scene.AllocLayerStack(pot.x, pot.y, 12, false);
    if (m_potBox) {
        // The box gets its picture now but stays hidden until FollowCaptions finds a caption with
        // text.
        m_potBox->SetLayerImage(m_images, kPotBox, 0, 0, 0);
        m_potBox->SetVisible(false);
        m_potBox->Redraw();
    }
    CTablePictures& pictures = *m_table.Pictures();
    PotLayout layout{};
    // Points 0 to 5 are the main pot's stacks. Points 11 to 14 and 15 to 18 are the two side-pot
    // blocks, which PotStack addresses as blocks 1 and 2. BlockPoint computes the same places for
    // the flights, so the two must change together.
    for (size_t k = 0; k < 6; ++k)
        layout.mainPot[k] = {m_layoutPoints[k].x, m_layoutPoints[k].y, 0};
    for (size_t k = 0; k < 4; ++k) {
        layout.sidePots[0][k] = {m_layoutPoints[11 + k].x, m_layoutPoints[11 + k].y, 0};
        layout.sidePots[1][k] = {m_layoutPoints[15 + k].x, m_layoutPoints[15 + k].y, 0};
    }
    // The total is the pot box's last row, under its "Current total pot" caption.
    layout.totalLabel = kTotalAmount;
    pictures.Build(layout, stackFont);
    // The total label can only be asked for after Build, which receives its rectangle in the
    // layout.
    if (GfxLabel* total = pictures.TotalLabel()) {
        total->SetFont(totalFont);
        total->SetColor(SkinColors::Get(kSkinTblMainPot));
    }
    TablePictureOptions options;
    options.currency = currency;
    pictures.SetOptions(options);
}

// Fills the four labels FollowCaptions looks at: the pot's caption and amount, then the total's
// caption and amount. The last one belongs to the table's pictures and is only borrowed here, so
// it may be null.
void BoardDisplay::CreatePotCaptions(const LabelMaker& take, const ui::Font* font)
{
    // Each caption shows with its amount (ShowCaption), never over an empty row.
    m_potLabels[0] = take(kPotCaption, font, "", true, GfxLabel::kCenter);
    m_potLabels[1] = take(kPotAmount, font, "", true, GfxLabel::kCenter);
    m_potLabels[2] = take(kTotalCaption, font, "", true, GfxLabel::kCenter);
    CTablePictures* pictures = m_table.Pictures();
    m_potLabels[3] = pictures ? pictures->TotalLabel() : nullptr;
    if (pictures)
        pictures->SetTotalCaption(m_potLabels[2], "Current total pot");
    for (GfxLabel* label : m_potLabels)
        if (label)
            label->Invalidate();
}

// Index 0 is the main pot's label, 1 and 2 the side pots'. A layout point is the label's top left
// corner: with a point of (100, 50) and a size of 60 by 14 the rectangle ends at (160, 64).
void BoardDisplay::CreatePotAmounts(const LabelMaker& take, const ui::Font* font)
{
    for (int k = 0; k < 3; ++k) {
        const ui::Point at = m_layoutPoints[size_t(kPotLabelPoint + k)];
        const ui::Size size = k == 0 ? kMainPotLabel : kSidePotLabel;
        m_potAmounts[size_t(k)] = take(ui::Rect{at.x, at.y, at.x + size.cx, at.y + size.cy}, font, "", false,
                                       k == 0   ? GfxLabel::kCenter
                                       : k == 1 ? GfxLabel::kRight
                                                : GfxLabel::kLeft);
    }
}

// Redraws the chips of the listed pots only, but counts the total anew over all pots. Without a
// hand or seats nothing changes; without pictures the box's text and the seats' pot text are still
// updated.
void BoardDisplay::SetPots(const std::vector<int32_t>& pots)
{
    handstate::TableHandState* hand = m_table.Hand();
    CTable* seats = m_table.Seats();
    CTablePictures* pictures = m_table.Pictures();
    if (!hand || !seats)
        return;
    for (int32_t pot : pots) {
        const PotEntry* entry = seats->Pot(pot);
        // Only pot 0 has its amount in the box. Without an entry for it the box keeps what it
        // showed.
        if (pot == 0 && entry)
            ShowMainPot(entry->amountText);
        if (pictures)
            pictures->DrawPotChips(pot, hand->PotAmount(pot));
    }
    seats->BuildPotText();
    if (pictures) {
        // Pot numbers run up to the seat count here, whatever the list holds, so a partial update
        // still gives the full sum. With 80 in the main pot and 40 in a side pot, share 0 becomes
        // 120.
        int32_t pot = 0;
        for (int32_t i = 0; i < seats->SeatCount(); ++i)
            pot += hand->PotAmount(i);
        pictures->SetPotShare(0, pot);
        pictures->UpdateTotalPot();
    }
}

// Shows a whole state without animation. The reset comes first so that a side pot of the earlier
// state leaves no text behind. It also hides the side-pot labels, and filling in their texts
// doesn't show them again: ApplySidePotOption does, if the option is on.
void BoardDisplay::SetPotsFromState(const std::vector<int32_t>& pots)
{
    ResetPots();
    SetPots(pots);
    CTable* seats = m_table.Seats();
    // Starts at 1 because SetPots has already written pot 0 to the box. A pot without an entry
    // gets an empty text, which ApplySidePotOption keeps hidden.
    for (int32_t pot = 1; seats && pot < int32_t(m_potAmounts.size()); ++pot) {
        const PotEntry* entry = seats->Pot(pot);
        if (GfxLabel* label = m_potAmounts[size_t(pot)]) {
            label->SetText(entry ? entry->amountText : TString());
            label->Invalidate();
        }
    }
}

void BoardDisplay::ResetPots()
{
    // The box's caption may still name the hand's last side pot.
    ShowMainPot(TString());
    // All three texts are emptied, but only the side pots' labels are hidden below; the main one
    // keeps its visibility.
    for (GfxLabel* label : {m_potAmounts[0], m_potAmounts[1], m_potAmounts[2]}) {
        if (!label)
            continue;
        label->SetText(TString());
        label->Invalidate();
    }
    for (GfxLabel* label : {m_potAmounts[1], m_potAmounts[2]})
        if (label)
            label->SetVisible(false);
}

// An empty text and an amount of zero are treated alike: caption and amount both go blank, so no
// "0" stands in the box. The box itself isn't touched here; FollowCaptions brings it into line.
void BoardDisplay::ShowMainPot(const TString& amountText)
{
    const int32_t amount = amountText.empty() ? 0 : ParseAmountStr(amountText);
    const CTablePictures* pictures = m_table.Pictures();
    ShowCaption(m_potLabels[0], handstate::PotCaption(0), amount > 0);
    if (m_potLabels[1]) {
        // With the currency sign, as the total under it reads: "80" over "$80" reads as two sums.
        m_potLabels[1]->SetText(amount > 0 ? (pictures ? pictures->AmountText(amount) : amountText) : TString());
        m_potLabels[1]->Invalidate();
    }
}

// Has to run after captions change, including changes made later by a running sequence, which is
// why it reads the labels themselves and not the amounts. One visible label with text is enough to
// keep the box up.
void BoardDisplay::FollowCaptions()
{
    if (!m_potBox)
        return;
    const bool captioned = std::any_of(m_potLabels.begin(), m_potLabels.end(), [](const GfxLabel* label) {
        return label && label->IsVisible() && !label->Text().empty();
    });
    // Returning when nothing changed makes repeated calls cheap, as the box is redrawn only when
    // it appears or goes.
    if (captioned == m_potBox->IsVisible())
        return;
    m_potBox->SetVisible(captioned);
    m_potBox->Redraw();
}

// To be called when the option changes or the texts were set anew. A label without text stays
// hidden even with the option on.
void BoardDisplay::ApplySidePotOption()
{
    const bool sidePots = m_table.Timers().Option(TableTimers::kShowSidePots);
    for (GfxLabel* label : {m_potAmounts[1], m_potAmounts[2]}) {
        if (!label)
            continue;
        label->SetVisible(sidePots && !label->Text().empty());
        label->Invalidate();
    }
}

// The board's cards on the table's scene: flights from a seat to the board and back to the
// dealer's marker. Each flight is a sequence: the picture flies, then the sprite it lands on
// changes.
namespace {

// A card without a frame gives kNoImage, which SetCardPicture turns into a hidden sprite.
GfxImageId BoardCardImage(int32_t card)
{
    const int32_t frame = CardFrame(kSheetCommCards, 0, card);
    return frame < 0 ? kNoImage : MakeImageId(kSheetCommCards, frame);
}

// The slot isn't checked here: callers pass only slots for which CardSlot returned a sprite.
seats::Point SlotPoint(int32_t slot)
{
    const ui::Point at = tablelayout::kPoints[size_t(tablelayout::kFirstCardSlot + slot)];
    return {at.x, at.y};
}

// Whether the event a handle names is still in the list.
bool Alive(GfxCanvas& scene, const GfxEventHandle& handle)
{
    // A finished event's slot, and even its address, can be taken by a newer event. The serial
    // number tells the two apart, so that Cancel never hits a stranger's animation.
    const CQZEvent* event = scene.Events().At(handle.Slot());
    return event && event == handle.Event() && event->Serial() == handle.Serial();
}

} // namespace

// Out of range gives null, so one null test in the caller covers both a bad slot and a sprite that
// was not created.
GfxLayerStack* BoardDisplay::CardSlot(int32_t slot) const
{
    return slot >= 0 && slot < tablelayout::kCardSlots ? m_cardSlots[size_t(slot)] : nullptr;
}

// The sprite on the board changes only when the flight lands; until then the card exists only as
// the flying picture. The seat display's new round is started before the checks, so it happens
// even when no card can fly.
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
    // The handle and the image are kept for AnimateCardsToMarker: while the card is in the air the
    // sprite doesn't know it yet.
    m_slotFlights[size_t(slot)] = scene->Events().Add(flight);
    m_slotPending[size_t(slot)] = image;
}

// Changes the slot at once, without a flight.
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

// Each slot gets a sequence of its own on the scene, so the cards leave together, not one after
// another. Slots with neither a shown card nor one in flight are skipped.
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
        // Visibility is asked first because a hidden sprite's layer says nothing about a card on
        // the board.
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
        // The reverse order of a deal: the sprite is emptied first, then the picture flies. The
        // other way round the card would be seen on the board and in the air at once.
        back->AddLanding(sprite, kNoImage);
        back->Add(FlightOf(scene, image, SlotPoint(k), record->geometry.markerPoint));
        scene->Events().Add(back);
    }
}

// The chips' way at the end of each betting round and of the hand: bets collected into the
// pots (a new side pot moving the last one aside first) and the pots flying to the winners,
// as one animation sequence per message.
namespace {

constexpr int32_t kChipSteps = 10;
constexpr int32_t kSideBlockPoints = 4;
// First layout points of the two side-pot blocks, each kSideBlockPoints long: 11 to 14 and 15 to
// 18, the same points CreateSprites gives to the pictures.
constexpr int32_t kLeftBlock = 11;
constexpr int32_t kRightBlock = 15;

// A sound played through the host when the sequence reaches it, so that the application's
// sound switch and "OnlyMyTurnSound" apply as for every game sound.
class HostSoundEvent final : public CQZEvent {
public:
    // Keeps the file name's pointer, not a copy, so it must outlive the event; a string constant
    // does.
    HostSoundEvent(GfxCanvas* owner, TableHost& host, const char* file) : CQZEvent(owner), m_host(host), m_file(file) {}
    bool Step() override
    {
        m_host.PlayGameSound(m_file, false);
        return false;
    }
    void Reset() override {}

private:
    TableHost& m_host;
    const char* m_file;
};

constexpr char kCollectSound[] = "sounds\\chip_collect.wav";

// One step for both showing and clearing a stack: a bitmap is set and shown, a null bitmap hides
// the sprite. A missing sprite gives no step at all, which AddTo then drops.
LayerSetEvent* StackStep(GfxCanvas* scene, GfxLayerStack* sprite, CQZBitmap* bitmap)
{
    if (!sprite)
        return nullptr;
    auto* step = new LayerSetEvent(scene, sprite, scene->ImageSet());
    step->SetLayerBitmap(0, bitmap);
    step->SetVisibility(bitmap ? 1 : 0);
    return step;
}

template <class Container>
void AddTo(Container* container, CQZEvent* event)
{
    if (event)
        container->Add(event);
}

} // namespace

// Even pots use the left block, odd ones the right, and stacks wrap after four places. Pot 2,
// stack 5 gives 11 + 5 % 4 = 12; pot 3, stack 0 gives 15.
ui::Point BoardDisplay::BlockPoint(int32_t pot, int32_t stack) const
{
    const int32_t first = pot % 2 == 0 ? kLeftBlock : kRightBlock;
    return LayoutPoint(first + stack % kSideBlockPoints);
}

// Asked while a sequence is being built, so a change of the setting doesn't add or remove sounds
// in one already queued.
bool BoardDisplay::CollectSoundOn() const
{
    return !m_host.GetSettingBool("OnlyMyTurnSound");
}

// For each pot of the plan the sequence gets a pause, the move of the last pot aside if a side pot
// opens, the flight of the bets and the landing. The hand state must already be the one after the
// collection, because SeatBet is read as what remains in front of a seat.
void BoardDisplay::AnimateCollect(const handstate::CollectPlan& plan)
{
    GfxCanvas* scene = m_table.Scene();
    CTablePictures* pictures = m_table.Pictures();
    handstate::TableHandState* hand = m_table.Hand();
    CTable* seats = m_table.Seats();
    if (!scene || !pictures || !hand || !seats)
        return;
    const int32_t unit = hand->BetUnit();
    auto* sequence = new EventSequence(scene);
    for (const handstate::CollectedPot& pot : plan.pots) {
        if (pot.pauseBeforeMs > 0)
            sequence->Add(new CQZTimeEvent(scene, nullptr, pot.pauseBeforeMs));
        if (pot.pot == 0)
            ShowMainPot(pot.amountText);

        if (pot.opensSidePot) {
            // The pot shown last goes to its side-pot block: the block shows its stacks first,
            // then they fly there from the middle, which shows the new pot once its bets are in.
            const chips::Split split = chips::SplitPlain(pot.leavingAmount, CTablePictures::kPotStacks);
            // The same even and odd rule as BlockPoint, so pictures and flights agree: a leaving
            // pot 0 goes to block 1 on the left, pot 1 to block 2 on the right.
            const int32_t block = pot.leavingPot % 2 == 0 ? 1 : 2;
            auto* show = new EventGroup(scene);
            auto* move = new EventGroup(scene);
            for (int32_t k = 0; k < int32_t(split.stacks.size()); ++k) {
                CQZBitmap* bitmap = m_chips.GetStackBitmap(split.stacks[size_t(k)]);
                // A split may have more stacks than the block has places. They wrap, so stack 4
                // uses place 0 again, for its picture here and for its flight in BlockPoint.
                AddTo(show, StackStep(scene, pictures->PotStack(block, k % kSideBlockPoints), bitmap));
                const ui::Point from = m_layoutPoints[size_t(k)];
                const ui::Point to = BlockPoint(pot.leavingPot, k);
                move->Add(new MoveEvent(scene, bitmap, kNoImage, from.x, from.y, to.x, to.y, kChipSteps));
            }
            if (GfxLabel* label = m_potAmounts[size_t(block)]) {
                auto* caption = new CQZEvtLabel(scene, label);
                caption->SetText(pot.leavingText);
                // The text is set even when the option is off, so that ApplySidePotOption can show
                // the label later.
                caption->SetShow(m_table.Timers().Option(TableTimers::kShowSidePots));
                show->Add(caption);
            }
            sequence->Add(show);
            sequence->Add(move);
        }

        // Every seat's chips for this pot fly to the main pot's stack points in turn.
        auto* group = new EventGroup(scene);
        // The places the finished pot will fill. The target counter runs on across seats: with
        // three places the bet stacks go to 0, 1, 2, 0, 1 and so on, instead of each seat starting
        // at 0. With no places they are spread to the right of the first point.
        const int32_t points = std::max(pictures->CountPotStacks(pot.amount), 0);
        int32_t target = 0;
        for (const handstate::ChipMove& chipsMoved : pot.moves) {
            // Used without a null test: the plan may name only seats the table has.
            const ZevozOeat& record = *seats->Seat(chipsMoved.seat);
            std::array<CQZBitmap*, CTablePictures::kBetStacks> stacks = {};
            m_chips.SplitEvenly(stacks, chipsMoved.amount, unit);
            for (int32_t k = 0; k < CTablePictures::kBetStacks; ++k) {
                if (!stacks[size_t(k)])
                    continue;
                const seats::StackPoint from = record.geometry.stacks[k];
                ui::Point to = m_layoutPoints[0];
                if (points > 0)
                    to = m_layoutPoints[size_t(target++ % std::min(points, CTablePictures::kPotStacks))];
                else
                    to = ui::Point{m_layoutPoints[0].x + 27 * k, m_layoutPoints[0].y};
                group->Add(new MoveEvent(scene, stacks[size_t(k)], kNoImage, from.x, from.y, to.x, to.y, kChipSteps));
            }
            // What stays in front of the seat.
            std::array<CQZBitmap*, CTablePictures::kBetStacks> left = {};
            // Places the split leaves null are hidden by StackStep, so a seat with nothing left
            // ends up with no stacks.
            m_chips.SplitEvenly(left, hand->SeatBet(chipsMoved.seat), unit);
            for (int32_t k = 0; k < CTablePictures::kBetStacks; ++k)
                AddTo(group, StackStep(scene, pictures->BetStack(chipsMoved.seat, k), left[size_t(k)]));
        }
        sequence->Add(group);

        auto* landed = new EventGroup(scene);
        // The sound belongs to the landing, after the flight, and only when some seat's chips
        // moved.
        if (!pot.moves.empty() && CollectSoundOn())
            landed->Add(new HostSoundEvent(scene, m_host, kCollectSound));
        std::array<CQZBitmap*, CTablePictures::kPotStacks> potStacks = {};
        // Again null places are cleared, so a main pot that now needs fewer stacks keeps none of
        // the old ones.
        m_chips.SplitIntoChips(potStacks, pot.amount, CTablePictures::kPotStacks);
        for (int32_t k = 0; k < CTablePictures::kPotStacks; ++k)
            AddTo(landed, StackStep(scene, pictures->PotStack(0, k), potStacks[size_t(k)]));
        // The box names the main pot over its amount; the other pots show theirs by their chips.
        if (m_potLabels[0] && pot.pot == 0) {
            auto* caption = new CQZEvtLabel(scene, m_potLabels[0]);
            caption->SetText(handstate::PotCaption(pot.pot));
            caption->SetShow(true);
            landed->Add(caption);
        }
        sequence->Add(landed);
    }
    // The total pot counts the bets left in front of the seats and the pots.
    int32_t pots = 0;
    for (int32_t i = 0; i < seats->SeatCount(); ++i)
        pots += hand->PotAmount(i);
    pictures->SetPotShare(0, pots);
    for (int32_t seat = 0; seat < seats->SeatCount(); ++seat)
        pictures->DrawSeatBet(seat, hand->SeatBet(seat), unit);
    // The bets' stacks stay up until their chips fly: the sequence hides them as it goes.
    for (const handstate::CollectedPot& pot : plan.pots)
        for (const handstate::ChipMove& chipsMoved : pot.moves)
            for (int32_t k = 0; k < CTablePictures::kBetStacks; ++k)
                if (GfxLayerStack* sprite = pictures->BetStack(chipsMoved.seat, k)) {
                    sprite->SetVisible(false);
                    sprite->Redraw();
                }
    seats->BuildPotText();
    scene->Events().Add(sequence);
    pictures->UpdateTotalPot();
}

// Only builds the steps and adds them to the caller's group. A negative pot means the one in the
// middle, otherwise it is the side pot's number. The amount is this winner's part, not the whole
// pot. AnimateAward has checked the seats, which are used here without a test.
void BoardDisplay::AnimatePotToWinner(int32_t seat, int32_t pot, int32_t amount, EventGroup* group)
{
    GfxCanvas* scene = m_table.Scene();
    CTablePictures* pictures = m_table.Pictures();
    const ZevozOeat* record = m_table.Seats()->Seat(seat);
    if (!record || !group || !scene || !pictures)
        return;
    auto* steps = new EventSequence(scene);
    // The pot's pictures go, then its chips fly to the seat, then they stand in front of it.
    auto* leave = new EventGroup(scene);
    if (pot < 0) {
        for (int32_t k = 0; k < CTablePictures::kPotStacks; ++k)
            AddTo(leave, StackStep(scene, pictures->PotStack(0, k), nullptr));
        // The pot's amount goes with its chips: the box would still offer what was won.
        for (GfxLabel* label : {m_potLabels[0], m_potLabels[1]})
            if (label) {
                auto* caption = new CQZEvtLabel(scene, label);
                caption->SetText(TString());
                leave->Add(caption);
            }
    } else {
        const int32_t block = pot % 2 == 0 ? 1 : 2;
        for (int32_t k = 0; k < CTablePictures::kSidePotStacks; ++k)
            AddTo(leave, StackStep(scene, pictures->PotStack(block, k), nullptr));
        if (GfxLabel* label = m_potAmounts[size_t(block)]) {
            auto* caption = new CQZEvtLabel(scene, label);
            caption->SetShow(false);
            leave->Add(caption);
        }
    }
    auto* fly = new EventGroup(scene);
    const chips::Split split = chips::SplitPlain(amount, CTablePictures::kPotStacks);
    for (int32_t k = 0; k < int32_t(split.stacks.size()); ++k) {
        // Chips from the middle all start at its first point; those of a side pot start from their
        // own places in the block.
        const ui::Point from = pot < 0 ? m_layoutPoints[0] : BlockPoint(pot, k);
        const seats::StackPoint to = record->geometry.stacks[k % seats::kSeatStacks];
        fly->Add(new MoveEvent(scene, m_chips.GetStackBitmap(split.stacks[size_t(k)]), kNoImage, from.x, from.y, to.x,
                               to.y, kChipSteps));
    }
    auto* land = new EventGroup(scene);
    std::array<CQZBitmap*, CTablePictures::kBetStacks> stacks = {};
    const handstate::TableHandState* hand = m_table.Hand();
    // The landed chips are split anew in the hand's bet unit, so they can differ from the stacks
    // that flew. Without a hand the unit is 0.
    m_chips.SplitEvenly(stacks, amount, hand ? hand->BetUnit() : 0);
    for (int32_t k = 0; k < CTablePictures::kBetStacks; ++k)
        AddTo(land, StackStep(scene, pictures->BetStack(seat, k), stacks[size_t(k)]));
    pictures->AnimateBetAmount(seat, amount, stacks, land);
    // The group runs its members together, so these three need a sequence of their own to keep
    // their order, while several winners of one pot are still paid at the same time.
    steps->Add(leave);
    steps->Add(fly);
    steps->Add(land);
    group->Add(steps);
}

// The pots are paid one after another in the plan's order, the winners of one pot together. A
// winner whose seat has no record is skipped and the others are still shown.
void BoardDisplay::AnimateAward(const handstate::AwardPlan& plan, uint32_t delayMs)
{
    GfxCanvas* scene = m_table.Scene();
    CTablePictures* pictures = m_table.Pictures();
    CTable* seats = m_table.Seats();
    if (!scene || !pictures || !seats)
        return;
    auto* sequence = new EventSequence(scene);
    if (delayMs > 0)
        sequence->Add(new CQZTimeEvent(scene, nullptr, delayMs));
    for (const handstate::AwardedPot& pot : plan.pots) {
        auto* group = new EventGroup(scene);
        for (const handstate::Winner& winner : pot.winners)
            AnimatePotToWinner(winner.seat, pot.from, winner.amount, group);
        // One sound for each pot, however many share it. It stands beside the winners' steps in
        // the group, so it starts with them and doesn't wait for the chips to land.
        if (CollectSoundOn())
            group->Add(new HostSoundEvent(scene, m_host, kCollectSound));
        sequence->Add(new CQZTimeEvent(scene, nullptr, pot.pauseBeforeMs));
        sequence->Add(group);
    }
    // The shares are cleared now, while the sequence is only being queued, so they are already
    // zero when the chips start to fly.
    for (int32_t seat = 0; seat < seats->SeatCount(); ++seat)
        pictures->SetPotShare(seat, 0);
    scene->Events().Add(sequence);
}
