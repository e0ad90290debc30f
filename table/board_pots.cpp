// The chips' way at the end of each betting round and of the hand: bets collected into the
// pots (a new side pot moving the last one aside first) and the pots flying to the winners,
// as one animation sequence per message.
#include <algorithm>

#include "gfx/event_kinds.h"
#include "gfx/label.h"
#include "table/board_display.h"
#include "table/dialog_table.h"
#include "table/model/chip_split.h"
#include "table/table_layout.h"

namespace {

// Passed to each MoveEvent below, so a stack's flight takes the same number of steps whatever the
// distance.
constexpr int32_t kChipSteps = 10;
constexpr int32_t kSideBlockPoints = 4;
// Index of the block's first layout point. With four points to a block the left one covers 11 to
// 14 and the right one 15 to 18, so moving either base must keep the two runs apart.
constexpr int32_t kLeftBlock = 11;
constexpr int32_t kRightBlock = 15;

// A sound played through the host when the sequence reaches it, so that the application's
// sound switch and "OnlyMyTurnSound" apply as for every game sound.
class HostSoundEvent final : public CQZEvent {
public:
    HostSoundEvent(GfxCanvas* owner, TableHost& host, const char* file) : CQZEvent(owner), m_host(host), m_file(file) {}
    bool Step() override
    {
        m_host.PlayGameSound(m_file, false);
        return false;
    }
    void Reset() override {}

private:
    TableHost& m_host;
    // The pointer is kept, not the text, so the name must outlive the event. A static array such
    // as kCollectSound does.
    const char* m_file;
};

constexpr char kCollectSound[] = "sounds\\chip_collect.wav";

// Builds the step that puts a picture into a stack's sprite, or hides the sprite when the bitmap
// is null. Callers rely on that: the unused slots of a split are null and so clear what stood
// there before. Without a sprite there is no step, and AddTo drops the null.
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

// Even pots use the left block and odd ones the right, and stacks past the fourth wrap onto the
// same four points. Pot 3, stack 5 gives 15 + 5 % 4 = point 16. The block index chosen in
// AnimateCollect and AnimatePotToWinner uses the same parity and must stay in step with this.
ui::Point BoardDisplay::BlockPoint(int32_t pot, int32_t stack) const
{
    const int32_t first = pot % 2 == 0 ? kLeftBlock : kRightBlock;
    return LayoutPoint(first + stack % kSideBlockPoints);
}

bool BoardDisplay::CollectSoundOn() const
{
    return !m_host.GetSettingBool("OnlyMyTurnSound");
}

// Builds one sequence for the whole plan: for each pot its pause, the move of the pot shown last
// if a side pot opens, the bets' flight, then the landing. Members of a group run together, the
// groups one after another. The hand's state already holds the result of the collection, so
// SeatBet here means what is left in front of a seat, not what was bet.
void BoardDisplay::AnimateCollect(const handstate::CollectPlan& plan)
{
    GfxCanvas* scene = m_table.Scene();
    CTablePictures* pictures = m_table.Pictures();
    handstate::TableHandState* hand = m_table.Hand();
    CTable* seats = m_table.Seats();
    // Tested before the first event is created, so an early return leaves no half-built sequence
    // behind.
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
            // Block 1 is the left one and 2 the right, as in m_potAmounts; the parity matches
            // BlockPoint, so the pictures and the flight end at the same side.
            const int32_t block = pot.leavingPot % 2 == 0 ? 1 : 2;
            auto* show = new EventGroup(scene);
            auto* move = new EventGroup(scene);
            for (int32_t k = 0; k < int32_t(split.stacks.size()); ++k) {
                CQZBitmap* bitmap = m_chips.GetStackBitmap(split.stacks[size_t(k)]);
                AddTo(show, StackStep(scene, pictures->PotStack(block, k % kSideBlockPoints), bitmap));
                const ui::Point from = m_layoutPoints[size_t(k)];
                const ui::Point to = BlockPoint(pot.leavingPot, k);
                move->Add(new MoveEvent(scene, bitmap, kNoImage, from.x, from.y, to.x, to.y, kChipSteps));
            }
            if (GfxLabel* label = m_potAmounts[size_t(block)]) {
                auto* caption = new CQZEvtLabel(scene, label);
                caption->SetText(pot.leavingText);
                // The text is set even with the option off; the option decides just whether the
                // label shows.
                caption->SetShow(m_table.Timers().Option(TableTimers::kShowSidePots));
                show->Add(caption);
            }
            sequence->Add(show);
            sequence->Add(move);
        }

        // Every seat's chips for this pot fly to the main pot's stack points in turn.
        auto* group = new EventGroup(scene);
        // Clamped at zero, because a negative count would otherwise reach the modulo below.
        const int32_t points = std::max(pictures->CountPotStacks(pot.amount), 0);
        // Declared outside the seats' loop so that the chips of all seats share one round of
        // targets. With three points and two seats of two stacks each, they land on points 0, 1, 2
        // and 0.
        int32_t target = 0;
        for (const handstate::ChipMove& chipsMoved : pot.moves) {
            const ZevozOeat& record = *seats->Seat(chipsMoved.seat);
            std::array<CQZBitmap*, CTablePictures::kBetStacks> stacks = {};
            m_chips.SplitEvenly(stacks, chipsMoved.amount, unit);
            for (int32_t k = 0; k < CTablePictures::kBetStacks; ++k) {
                if (!stacks[size_t(k)])
                    continue;
                const seats::StackPoint from = record.geometry.stacks[k];
                ui::Point to = m_layoutPoints[0];
                // With no counted pot stack the chips spread to the right of point 0 instead, 27
                // apart: bet stack 2 lands 54 to the right.
                if (points > 0)
                    to = m_layoutPoints[size_t(target++ % std::min(points, CTablePictures::kPotStacks))];
                else
                    to = ui::Point{m_layoutPoints[0].x + 27 * k, m_layoutPoints[0].y};
                group->Add(new MoveEvent(scene, stacks[size_t(k)], kNoImage, from.x, from.y, to.x, to.y, kChipSteps));
            }
            // What stays in front of the seat.
            std::array<CQZBitmap*, CTablePictures::kBetStacks> left = {};
            // Slots that get no stack stay null, and their StackStep hides the sprite, so a bet
            // collected whole leaves nothing in front of the seat.
            m_chips.SplitEvenly(left, hand->SeatBet(chipsMoved.seat), unit);
            for (int32_t k = 0; k < CTablePictures::kBetStacks; ++k)
                AddTo(group, StackStep(scene, pictures->BetStack(chipsMoved.seat, k), left[size_t(k)]));
        }
        sequence->Add(group);

        // Added after the flight's group, so the pot's new stacks, its caption and the sound come
        // when the chips have arrived.
        auto* landed = new EventGroup(scene);
        // A pot that takes no chips in this round lands silently.
        if (!pot.moves.empty() && CollectSoundOn())
            landed->Add(new HostSoundEvent(scene, m_host, kCollectSound));
        std::array<CQZBitmap*, CTablePictures::kPotStacks> potStacks = {};
        m_chips.SplitIntoChips(potStacks, pot.amount, CTablePictures::kPotStacks);
        for (int32_t k = 0; k < CTablePictures::kPotStacks; ++k)
            AddTo(landed, StackStep(scene, pictures->PotStack(0, k), potStacks[size_t(k)]));
        if (m_potLabels[0]) {
            auto* caption = new CQZEvtLabel(scene, m_potLabels[0]);
            caption->SetText(handstate::PotCaption(pot.pot));
            caption->SetShow(true);
            landed->Add(caption);
        }
        sequence->Add(landed);
    }
    // The total pot counts the bets left in front of the seats and the pots.
    int32_t pots = 0;
    // The seat count also bounds the pot index. The sum goes into share 0 as a whole instead of
    // being divided among the seats.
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
    // Queued once it is complete, with all pots of the plan in it.
    scene->Events().Add(sequence);
    pictures->UpdateTotalPot();
}

// Adds one sequence to the group: the pot's pictures leave, the chips fly, then they stand at the
// seat. Winners of the same pot share the group, so their sequences run side by side. AnimateAward
// has checked the seats before calling; a seat the model does not have adds nothing.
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
    // Splits this winner's share, not the pot, so a divided pot sends each winner the chips of his
    // own amount.
    const chips::Split split = chips::SplitPlain(amount, CTablePictures::kPotStacks);
    for (int32_t k = 0; k < int32_t(split.stacks.size()); ++k) {
        // Main-pot chips all start from point 0, while side-pot chips start from their block's
        // four points. At the seat the stacks wrap round its kSeatStacks places.
        const ui::Point from = pot < 0 ? m_layoutPoints[0] : BlockPoint(pot, k);
        const seats::StackPoint to = record->geometry.stacks[k % seats::kSeatStacks];
        fly->Add(new MoveEvent(scene, m_chips.GetStackBitmap(split.stacks[size_t(k)]), kNoImage, from.x, from.y, to.x,
                               to.y, kChipSteps));
    }
    auto* land = new EventGroup(scene);
    std::array<CQZBitmap*, CTablePictures::kBetStacks> stacks = {};
    const handstate::TableHandState* hand = m_table.Hand();
    m_chips.SplitEvenly(stacks, amount, hand ? hand->BetUnit() : 0);
    for (int32_t k = 0; k < CTablePictures::kBetStacks; ++k)
        AddTo(land, StackStep(scene, pictures->BetStack(seat, k), stacks[size_t(k)]));
    pictures->AnimateBetAmount(seat, amount, stacks, land);
    steps->Add(leave);
    steps->Add(fly);
    steps->Add(land);
    group->Add(steps);
}

// Pots are paid one after another, each after its own pause, while the winners of one pot are paid
// together. The sound is added once to a pot's group, so a split pot does not play it for each
// winner.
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
        if (CollectSoundOn())
            group->Add(new HostSoundEvent(scene, m_host, kCollectSound));
        sequence->Add(new CQZTimeEvent(scene, nullptr, pot.pauseBeforeMs));
        sequence->Add(group);
    }
    // Clears the shares at once, without waiting for the flights; this includes share 0, where
    // AnimateCollect put the whole sum.
    for (int32_t seat = 0; seat < seats->SeatCount(); ++seat)
        pictures->SetPotShare(seat, 0);
    scene->Events().Add(sequence);
}
