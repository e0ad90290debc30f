/*
 * Shows chips, bet amounts, pots, the total and avatars on a table's canvas. Build takes the
 * labels and layer stacks from the canvas and keeps them per seat and per pot; the drawing methods
 * then only change what those show. Changes are made at once or, given an event group, queued as
 * steps of an animation. Each seat's bet and pot share are remembered and summed for the total
 * label. Bet labels also give way to a keep-out rectangle, which is checked again whenever a label
 * is placed or a pulse ends.
 */
#include "table/table_pictures.h"

#include <algorithm>

#include "framework/amount.h"
#include "table/model/bet_rules.h"
#include "table/widgets/evt_ani_label.h"

namespace {

// Canvas groups: 0 is drawn on top. Stacks further back (depth 1, 2) lie under nearer ones.
constexpr int kStackGroup = 8;
// Stacks use groups 8 to 10, so an avatar at 12 lies beneath all of them.
constexpr int kAvatarGroup = 12;

ui::Rect ToRect(const seats::Box& b)
{
    return ui::Rect{b.left, b.top, b.right, b.bottom};
}

// A missing sprite is skipped, and a null bitmap hides the sprite, so callers can pass a whole
// array of stacks and have the unused places cleared.
void ShowStack(GfxLayerStack* sprite, CQZBitmap* bitmap)
{
    if (!sprite)
        return;
    sprite->SetLayerBitmap(bitmap, 0, 0, 0);
    sprite->SetVisible(bitmap != nullptr);
    sprite->Redraw();
}

// A step that shows a bet label (its placing, its pulse's end) and then keeps it off the
// keep-out rectangle, which may have come while the step waited its turn.
template <class Event>
class ThenKeepOut final : public Event {
public:
    template <class... Args>
    explicit ThenKeepOut(std::function<void()> after, Args&&... args)
        : Event(std::forward<Args>(args)...), m_after(std::move(after))
    {}
    // The callback runs only when the base event reports that it is done. Earlier, the label might
    // not be showing yet and the check would miss it.
    bool Step() override
    {
        const bool more = Event::Step();
        if (!more)
            m_after();
        return more;
    }
    // An event ended this way gets the same check as one that ran through its steps.
    bool Finish() override
    {
        const bool ran = Event::Finish();
        m_after();
        return ran;
    }

private:
    // The callbacks given here capture the CTablePictures object, so it must outlive the events
    // that hold them.
    std::function<void()> m_after;
};

} // namespace

CTablePictures::CTablePictures(GfxCanvas& canvas, CTable& seats, CChipFactory& chips, RandomAvatar random)
    : m_canvas(canvas), m_seats(seats), m_chips(chips), m_random(std::move(random))
{}

// Labels are handed out in order, with the canvas's count as the next index. When none is left the
// result is null and the count stays as it was, so users of a label must test it.
GfxLabel* CTablePictures::TakeLabel(const ui::Font* font)
{
    const int index = m_canvas.LabelsInUse();
    GfxLabel* label = index < GfxCanvas::kLabels ? m_canvas.Label(index) : nullptr;
    if (!label)
        return nullptr;
    m_canvas.SetLabelsInUse(index + 1);
    label->Setup(ui::Rect{}, font, TString(), false);
    label->SetWordBreak(false);
    return label;
}

GfxLayerStack* CTablePictures::TakeStack(const seats::StackPoint& at)
{
    // A depth outside 0 to 2 is treated as 0. Depth 2 gives group 10, which is drawn under a
    // nearer stack in group 8.
    const int depth = at.depth >= 0 && at.depth <= 2 ? at.depth : 0;
    return m_canvas.AllocLayerStack(at.x, at.y, kStackGroup + depth, false);
}

// Each call takes new labels and stacks from the canvas and overwrites the pointers to the earlier
// ones. Only a seat picture that is already there is kept.
void CTablePictures::Build(const PotLayout& layout, const ui::Font* font)
{
    for (int32_t i = 0; i < m_seats.SeatCount() && i < seats::kPlaceCount; ++i) {
        ZevozOeat& seat = *m_seats.Seat(i);
        SeatSprites& s = m_sprites[size_t(i)];
        for (int32_t k = 0; k < kBetStacks; ++k)
            s.bets[size_t(k)] = TakeStack(seat.geometry.stacks[k]);
        // The pot stacks stand at the same points as the bet stacks but are separate sprites, so a
        // share of the pot can be shown without touching the bet's sprites.
        for (int32_t k = 0; k < kPotStacks; ++k)
            s.pot[size_t(k)] = TakeStack(seat.geometry.stacks[k]);
        s.betLabel = TakeLabel(font);
        if (!seat.seatPicture) {
            seat.seatPicture =
                m_canvas.AllocLayerStack(seat.geometry.seatPicture.x, seat.geometry.seatPicture.y, kAvatarGroup, false);
        }
    }
    for (int32_t k = 0; k < kPotStacks; ++k)
        m_mainPot[size_t(k)] = TakeStack(layout.mainPot[size_t(k)]);
    for (int32_t p = 0; p < kSidePots; ++p)
        for (int32_t k = 0; k < kSidePotStacks; ++k)
            m_sidePots[size_t(p)][size_t(k)] = TakeStack(layout.sidePots[size_t(p)][size_t(k)]);
    m_total = TakeLabel(font);
    // The canvas may have run out of labels, in which case the table works without a total.
    if (m_total) {
        m_total->SetRect(layout.totalLabel);
        m_total->SetAlignment(GfxLabel::kCenter, GfxLabel::kTop);
    }
}

// Null unless the table has a record for the seat and the seat fits the sprite array; callers take
// null as nothing to do.
CTablePictures::SeatSprites* CTablePictures::Sprites(int32_t seat)
{
    return m_seats.Seat(seat) && seat < seats::kPlaceCount ? &m_sprites[size_t(seat)] : nullptr;
}

TString CTablePictures::AmountText(int32_t amount) const
{
    TString text(std::string_view(m_options.currency));
    text.Append(FormatCents(amount, true));
    return text;
}

// Draws at once, without a group. The stacks are split first because the label's place depends on
// which of them hold chips. The bet is stored here, not in AnimateBetAmount, so an animated amount
// alone does not change the total.
void CTablePictures::DrawSeatBet(int32_t seat, int32_t amount, int32_t perStack)
{
    SeatSprites* s = Sprites(seat);
    if (!s)
        return;
    std::array<CQZBitmap*, kBetStacks> stacks = {};
    m_chips.SplitEvenly(stacks, amount, perStack);
    for (int32_t k = 0; k < kBetStacks; ++k)
        ShowStack(s->bets[size_t(k)], stacks[size_t(k)]);
    AnimateBetAmount(seat, amount, stacks);
    s->bet = std::max(amount, 0);
    UpdateTotalPot();
}

// With a group, the text and visibility wait for their step, while the label's rectangle and
// alignment change right away. Without one, everything happens now.
void CTablePictures::AnimateBetAmount(int32_t seat, int32_t amount, std::span<CQZBitmap* const> stacks,
                                      EventGroup* group)
{
    SeatSprites* s = Sprites(seat);
    if (!s || !s->betLabel)
        return;
    const ZevozOeat& record = *m_seats.Seat(seat);
    seats::StackPoint shown[seats::kSeatStacks];
    int32_t count = 0;
    // Only places that hold a bitmap count towards the label's position. Bitmaps at 0 and 2 fill
    // shown[0] and shown[1] with those two points, and count becomes 2.
    for (size_t k = 0; k < stacks.size() && k < size_t(seats::kSeatStacks); ++k)
        if (stacks[k])
            shown[count++] = record.geometry.stacks[k];
    seats::Box rect{};
    // An amount below 1 skips the placing, and the label is hidden further down.
    const bool placed = amount >= 1 && bets::BetLabelRect(record.place, bets::StacksBox(shown, count), rect);
    GfxLabel& label = *s->betLabel;
    if (placed) {
        label.SetRect(ToRect(rect));
        // Places below 4 align right, place 4 is centred and higher places align left.
        label.SetAlignment(record.place < 4    ? GfxLabel::kRight
                           : record.place == 4 ? GfxLabel::kCenter
                                               : GfxLabel::kLeft,
                           GfxLabel::kTop);
    }
    if (group) {
        auto* step = new ThenKeepOut<CQZEvtLabel>([this, seat] { ApplyKeepOut(seat); }, &m_canvas, &label);
        if (placed)
            step->SetText(AmountText(amount));
        step->SetShow(placed);
        group->Add(step);
    } else {
        if (placed)
            label.SetText(AmountText(amount));
        label.SetVisible(placed);
        label.Invalidate();
    }
    // The new placing decides whether the label shows. A flag left over from the old bet would let
    // ApplyKeepOut bring back a label that was just hidden for an amount of 0.
    s->keptOut = false;
    if (placed)
        PulseBetLabel(seat, label, group);
    // In a group the step makes this check itself once it has placed the label; now would be too
    // early.
    if (!group)
        ApplyKeepOut(seat);
}

// An empty rectangle lifts the restriction, and the labels hidden because of it come back.
void CTablePictures::SetLabelKeepOut(const ui::Rect& rect)
{
    m_keepOut = rect;
    for (int32_t seat = 0; seat < seats::kPlaceCount; ++seat)
        ApplyKeepOut(seat);
}

// keptOut marks a label that was hidden here. Only such a label is shown again when the rectangle
// moves away, so one hidden for lack of a bet stays hidden.
void CTablePictures::ApplyKeepOut(int32_t seat)
{
    SeatSprites* s = Sprites(seat);
    GfxLabel* label = s ? s->betLabel : nullptr;
    if (!label)
        return;
    const bool covered = !m_keepOut.IsEmpty() && ui::Intersects(label->Rect(), m_keepOut);
    // A pulse still running shows the label at its end and then comes back here.
    if (covered && label->IsVisible()) {
        label->SetVisible(false);
        label->Invalidate();
        s->keptOut = true;
    } else if (!covered && s->keptOut) {
        s->keptOut = false;
        label->SetVisible(true);
        label->Invalidate();
    }
}

// Without a pulse test, or when it says no, the label simply stays as placed.
void CTablePictures::PulseBetLabel(int32_t seat, GfxLabel& label, EventGroup* group)
{
    if (!m_pulseWanted || !m_pulseWanted())
        return;
    // A new bet at the seat starts its pulse afresh rather than racing the last one.
    GfxEventHandle& last = m_pulses[size_t(seat)];
    last.Cancel();
    auto* pulse = new ThenKeepOut<CQZEvtAniLabel>([this, seat] { ApplyKeepOut(seat); }, &m_canvas, &label);
    if (!group) {
        // Only a pulse added straight to the canvas's events is remembered for cancelling; one in
        // a group runs as part of that group.
        last = m_canvas.Events().Add(pulse);
        return;
    }
    // A full group does not take the pulse, so it is still owned here and must be deleted.
    if (group->Count() < seatanim::kMaxGroupEvents)
        group->Add(pulse);
    else
        delete pulse;
}

// Pot 0 is the main pot and pot 1 is m_sidePots[0]; other numbers are ignored. Only chips change
// here: the total comes from the seats' bets and shares.
void CTablePictures::DrawPotChips(int32_t pot, int32_t amount)
{
    std::span<GfxLayerStack*> sprites;
    if (pot == 0)
        sprites = m_mainPot;
    else if (pot >= 1 && pot <= kSidePots)
        sprites = m_sidePots[size_t(pot - 1)];
    else
        return;
    std::array<CQZBitmap*, kPotStacks> stacks = {};
    // A side pot has four places: its amount is merged into four stacks, not cut after the
    // fourth of six, so that what shows is nearer what the pot holds.
    m_chips.SplitIntoChips(std::span(stacks).first(sprites.size()), amount, int32_t(sprites.size()));
    for (size_t k = 0; k < sprites.size(); ++k)
        ShowStack(sprites[k], stacks[k]);
}

// The amount is split now, but the sprites change only when the group's steps run. Places without
// chips get a step too, which hides whatever they showed before.
void CTablePictures::AnimatePotChips(int32_t seat, int32_t amount, EventGroup* group)
{
    SeatSprites* s = Sprites(seat);
    if (!s || !group)
        return;
    std::array<CQZBitmap*, kPotStacks> stacks = {};
    m_chips.SplitIntoChips(stacks, amount, kPotStacks);
    for (int32_t k = 0; k < kPotStacks; ++k) {
        if (!s->pot[size_t(k)])
            continue;
        auto* step = new LayerSetEvent(&m_canvas, s->pot[size_t(k)], m_canvas.ImageSet());
        step->SetLayerBitmap(0, stacks[size_t(k)]);
        step->SetVisibility(stacks[size_t(k)] ? 1 : 0);
        group->Add(step);
    }
}

int32_t CTablePictures::CountPotStacks(int32_t amount) const
{
    return int32_t(chips::SplitPlain(amount, kPotStacks).stacks.size());
}

// The total label is not refreshed here; the new share shows at the next UpdateTotalPot, for
// instance through DrawSeatBet.
void CTablePictures::SetPotShare(int32_t seat, int32_t amount)
{
    if (SeatSprites* s = Sprites(seat))
        s->potShare = std::max(amount, 0);
}

// Two bets of 500 and 250 with one pot share of 1000 give 1750. The sum is kept in 64 bits, as
// several large 32-bit amounts could overflow, and is capped at INT32_MAX for AmountText.
void CTablePictures::UpdateTotalPot()
{
    int64_t total = 0;
    for (const SeatSprites& s : m_sprites)
        total += int64_t(s.bet) + s.potShare;
    if (!m_total)
        return;
    // The text is updated even when the option hides the total. At 0 the old text stays in the
    // label, but the label is hidden.
    const bool show = total >= 1 && m_options.showTotalPot;
    if (total >= 1)
        m_total->SetText(AmountText(int32_t(std::min<int64_t>(total, INT32_MAX))));
    m_total->SetVisible(show);
    m_total->Invalidate();
    ShowCaption(m_totalCaption, m_totalCaptionText, show);
}

// The label is only pointed to, so it must stay valid until another one or null is set. The update
// at the end brings the new caption in line with the current total.
void CTablePictures::SetTotalCaption(GfxLabel* caption, const TString& text)
{
    m_totalCaption = caption;
    m_totalCaptionText = text;
    UpdateTotalPot();
}

void ShowCaption(GfxLabel* caption, const TString& text, bool withAmount)
{
    if (!caption)
        return;
    // The caption is emptied rather than hidden, so its visibility stays in its owner's hands.
    caption->SetText(withAmount ? text : TString());
    caption->Invalidate();
}

void CTablePictures::HideBetLabel(int32_t seat)
{
    if (seat < 0 || seat >= seats::kPlaceCount)
        return;
    // The pulse goes first, since its end would show the label again. Clearing keptOut stops
    // ApplyKeepOut from doing the same.
    m_pulses[size_t(seat)].Cancel();
    m_sprites[size_t(seat)].keptOut = false;
    if (GfxLabel* label = m_sprites[size_t(seat)].betLabel) {
        label->SetVisible(false);
        label->Invalidate();
    }
}

void CTablePictures::ShowBetLabels(bool on, int32_t seatCount)
{
    for (int32_t seat = 0; seat < seatCount && seat < seats::kPlaceCount; ++seat) {
        GfxLabel* label = m_sprites[size_t(seat)].betLabel;
        // Switching on brings back only labels with a bet of at least 1 and a text; the others are
        // hidden just as when switching off.
        if (!on || !label || m_sprites[size_t(seat)].bet < 1 || label->Text().empty()) {
            HideBetLabel(seat);
            continue;
        }
        label->SetVisible(true);
        label->Invalidate();
        // Must follow SetVisible, because ApplyKeepOut only hides a label that is visible.
        ApplyKeepOut(seat);
    }
}

// Clears bets, pots and amounts but leaves the avatars. The total is updated last, when the sums
// are 0, so that its label and caption disappear too.
void CTablePictures::ResetTablePictures()
{
    for (int32_t seat = 0; seat < int32_t(m_sprites.size()); ++seat)
        HideBetLabel(seat);
    for (SeatSprites& s : m_sprites) {
        for (GfxLayerStack* sprite : s.bets)
            ShowStack(sprite, nullptr);
        for (GfxLayerStack* sprite : s.pot)
            ShowStack(sprite, nullptr);
        s.bet = 0;
        s.potShare = 0;
    }
    for (GfxLayerStack* sprite : m_mainPot)
        ShowStack(sprite, nullptr);
    for (auto& pot : m_sidePots)
        for (GfxLayerStack* sprite : pot)
            ShowStack(sprite, nullptr);
    UpdateTotalPot();
}

void CTablePictures::SetSeatAvatar(int32_t seat, int32_t avatar, bool hidden)
{
    ZevozOeat* record = m_seats.Seat(seat);
    if (!record || !record->seatPicture)
        return;
    // A random number is drawn on every call and passed along with the requested avatar; without a
    // generator it is 0.
    const int32_t n = bets::AvatarOf(avatar, m_random ? m_random() : 0);
    GfxLayerStack& sprite = *record->seatPicture;
    sprite.SetLayerImage(m_canvas.ImageSet(), MakeImageId(bets::kAvatarSheet, n), 0, 0, 0);
    sprite.SetTransparent(false);
    sprite.SetVisible(m_options.showAvatars && !hidden);
    sprite.Redraw();
}

GfxLayerStack* CTablePictures::BetStack(int32_t seat, int32_t i) const
{
    return m_seats.Seat(seat) && seat < seats::kPlaceCount && i >= 0 && i < kBetStacks
               ? m_sprites[size_t(seat)].bets[size_t(i)]
               : nullptr;
}

GfxLayerStack* CTablePictures::SeatPotStack(int32_t seat, int32_t i) const
{
    return m_seats.Seat(seat) && seat < seats::kPlaceCount && i >= 0 && i < kPotStacks
               ? m_sprites[size_t(seat)].pot[size_t(i)]
               : nullptr;
}

// The main pot has more places than a side pot, so index 4 can be valid for pot 0 and still give
// null for pot 1.
GfxLayerStack* CTablePictures::PotStack(int32_t pot, int32_t i) const
{
    if (pot == 0)
        return i >= 0 && i < kPotStacks ? m_mainPot[size_t(i)] : nullptr;
    if (pot >= 1 && pot <= kSidePots && i >= 0 && i < kSidePotStacks)
        return m_sidePots[size_t(pot - 1)][size_t(i)];
    return nullptr;
}

GfxLabel* CTablePictures::BetLabel(int32_t seat) const
{
    return m_seats.Seat(seat) && seat < seats::kPlaceCount ? m_sprites[size_t(seat)].betLabel : nullptr;
}
