/*
 * Compares what a table window's sprites and labels draw with what its seats and its hand hold,
 * and returns each mismatch as a line of text. Small helpers turn visible sprites into rectangles,
 * and an empty list of rectangles stands for "not drawn". TableDrawnFaults looks for things
 * missing, overlapping or cut off, LeftoverDrawnFaults for things drawn that the hand no longer
 * has, and AnyHandDrawn for any cards or chips at all. These read the scene as it is at the call
 * and do not wait; ExpectTableDrawn does the waiting, then turns the faults into test failures.
 */
#include "tests/live/table_drawn.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "games/badugi/badugi_table_dlg.h"
#include "games/holdem/holdem_table_dlg.h"
#include "games/omaha/omaha_table_dlg.h"
#include "games/stud/stud_table_dlg.h"
#include "gfx/canvas.h"
#include "gfx/event_kinds.h"
#include "gfx/label.h"
#include "gfx/layer_stack.h"
#include "gfx/main_images.h"
#include "gfx/qz_button.h"
#include "platform/ui/dc.h"
#include "table/action_control.h"
#include "table/dialog_table.h"
#include "table/model/hand_state.h"
#include "table/model/seat_model.h"
#include "table/table_pictures.h"

namespace live {
namespace {

// How long a shot waits for flights still running to land before it looks.
constexpr qint64 kLandMs = 4000;

// Flights and their sequences still to land; a looping blink and a timed wait (a caption's
// end, cards kept up for a while) are what the table shows at rest.
bool Landing(const GfxCanvas& scene)
{
    const GfxEventList& events = const_cast<GfxCanvas&>(scene).Events();
    // Empty slots are passed over. The casts name the two kinds that do not count, so an event of
    // any other kind, a newly added one included, counts as still landing.
    for (int slot = 0; slot < GfxEventList::kSlots; ++slot)
        if (const CQZEvent* event = events.At(slot))
            if (!dynamic_cast<const CQZEvtAnimate*>(event) && !dynamic_cast<const CQZTimeEvent*>(event))
                return true;
    return false;
}

// Gives two corners, not a place and a size: left 10, top 20, right 110, bottom 60 reads
// "(10,20)-(110,60)".
std::string Name(const ui::Rect& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// What a layer of a sprite draws, from its place and its picture's size; empty without one.
ui::Rect LayerArea(const GfxLayerStack& sprite, int layer)
{
    const ui::Point at = sprite.LayerPosition(layer);
    // A layer's own bitmap goes before its image id; the id is looked up only when there is no
    // bitmap.
    if (const CQZBitmap* bitmap = sprite.LayerBitmap(layer))
        return bitmap->SizeRect().Offset(at.x, at.y);
    GfxFrameRect frame{};
    const GfxImageId image = sprite.LayerImage(layer);
    // GetFrameRect answers 0 on success. With no image, no image store or a failed lookup the area
    // stays empty, and AddDrawn then drops it.
    if (image == kNoImage || !GfxMainImages() || GfxMainImages()->GetFrameRect(image, frame) != 0)
        return {};
    // A frame 50 wide and 70 high at (100,200) gives (100,200)-(150,270).
    return ui::Rect::FromXywh(at.x, at.y, frame.width, frame.height);
}

// The areas a shown sprite's layers draw (the layers given, or all).
void AddDrawn(const GfxLayerStack* sprite, std::vector<ui::Rect>& out, int first = 0,
              int last = GfxLayerStack::kLayers - 1)
{
    // A null or hidden sprite adds nothing, so callers can pass on whatever pointer they were
    // given.
    if (!sprite || !sprite->IsVisible())
        return;
    // The last layer is included: 0, 0 means the first layer alone. Empty areas are left out,
    // because callers read an empty list as nothing drawn.
    for (int layer = first; layer <= last; ++layer)
        if (const ui::Rect r = LayerArea(*sprite, layer); !r.IsEmpty())
            out.push_back(r);
}

// The areas where a seat's cards are drawn now, by the game's own sprites.
std::vector<ui::Rect> SeatCards(CDialogTable& table, int32_t seat)
{
    std::vector<ui::Rect> drawn;
    // Shared by the games that keep hole cards: every layer of the seat's card sprite counts, but
    // only the first layer of its back sprite.
    const auto holeCards = [&](const HoleCardSprites* cards) {
        if (!cards)
            return;
        AddDrawn(cards->CardSprite(seat), drawn);
        AddDrawn(cards->BackSprite(seat), drawn, 0, 0);
    };
    // The window's class picks the sprites to read. A table of a class not named here yields no
    // areas, and TableDrawnFaults would then report each seat holding cards as "none drawn", so a
    // new game needs its own branch.
    if (auto* holdem = dynamic_cast<CHoldemTableDlg*>(&table))
        holeCards(holdem->CardSprites());
    else if (auto* omaha = dynamic_cast<COmahaTableDlg*>(&table))
        holeCards(omaha->CardSprites());
    else if (auto* badugi = dynamic_cast<CBadugiTableDlg*>(&table)) {
        if (seat == table.OwnSeat() && badugi->CardSprites()) {
            // The own cards lie in the pick area in the middle.
            for (int32_t k = 0; k < 4; ++k)
                AddDrawn(badugi->CardSprites()->OwnCard(k), drawn);
        } else {
            holeCards(badugi->CardSprites());
        }
    } else if (auto* stud = dynamic_cast<C7CardTableDlg*>(&table)) {
        if (stud->CardSprites())
            AddDrawn(stud->CardSprites()->CardSprite(seat), drawn);
    }
    return drawn;
}

// A seat's plate as drawn: its picture and its rows (or the caption over them).
std::vector<ui::Rect> Plate(const ZevozOeat& seat)
{
    std::vector<ui::Rect> plate;
    AddDrawn(seat.seatPicture, plate, 0, 0);
    // Hidden rows and rows without text do not count. What is added is the label's whole box, not
    // the extent of its text, so the overlap checks work with the box.
    for (const GfxLabel* row : {seat.nameRow, seat.chipsRow, seat.statusLabel})
        if (row && row->IsVisible() && !row->Text().empty())
            plate.push_back(row->Rect());
    return plate;
}

// The seat's record is read without a null check, so s must be a real seat; the loops here keep it
// below SeatCount().
std::string SeatName(const CTable& seats, int32_t s)
{
    return "seat " + std::to_string(s) + " (" + ToStd(seats.Seat(s)->name) + ")";
}

// The frames a seat's turn shows: the glow around its plate and the ring around its hand.
std::vector<ui::Rect> TurnFrames(CDialogTable& table, int32_t seat)
{
    std::vector<ui::Rect> drawn;
    if (const ZevozOeat* record = table.Seats()->Seat(seat))
        for (const GfxLayerStack* frame : record->turnImage)
            AddDrawn(frame, drawn, 0, 0);
    // A stud table has two more sprites per seat that count as turn frames; for other tables the
    // seat record's own images are all there is.
    if (auto* stud = dynamic_cast<C7CardTableDlg*>(&table); stud && stud->CardSprites()) {
        AddDrawn(stud->CardSprites()->TurnSprite(seat), drawn, 0, 0);
        AddDrawn(stud->CardSprites()->HighlightSprite(seat), drawn, 0, 0);
    }
    return drawn;
}

// The stacks in front of a seat: its bet, and what it won.
std::vector<ui::Rect> SeatChips(const CTablePictures& pictures, int32_t seat)
{
    std::vector<ui::Rect> drawn;
    for (int32_t i = 0; i < CTablePictures::kBetStacks; ++i)
        AddDrawn(pictures.BetStack(seat, i), drawn, 0, 0);
    for (int32_t i = 0; i < CTablePictures::kPotStacks; ++i)
        AddDrawn(pictures.SeatPotStack(seat, i), drawn, 0, 0);
    return drawn;
}

// The banner's text as drawn: wrapped at its box's width in its own font.
ui::Rect BannerText(const GfxLabel& banner)
{
    // The width goes in as the wrapping limit and the height starts at 0; the measuring call fills
    // in what the text needs.
    ui::Rect measured{0, 0, banner.Rect().Width(), 0};
    // Without a usable font nothing can be measured. The empty rectangle fits any box, so the
    // caller reports no fault.
    if (!banner.Font() || !banner.Font()->IsValid())
        return {};
    // A single pixel is enough: the context exists only to measure, and kDtCalcRect paints
    // nothing.
    ui::Bitmap scratch(1, 1);
    ui::Dc dc(scratch);
    dc.SelectFont(banner.Font());
    dc.DrawText(ToStd(banner.Text()), measured, ui::kDtCalcRect | ui::kDtWordBreak | ui::kDtCenter | ui::kDtNoPrefix);
    return measured;
}

bool Inside(const ui::Rect& r, const ui::Rect& window)
{
    // Touching the edge is still inside: in a window 800 wide a right edge of 800 passes and 801
    // does not.
    return r.left >= window.left && r.top >= window.top && r.right <= window.right && r.bottom <= window.bottom;
}

} // namespace

// The public way to SeatCards, which other files cannot reach in its unnamed namespace.
std::vector<ui::Rect> SeatCardAreas(CDialogTable& table, int32_t seat)
{
    return SeatCards(table, seat);
}

std::vector<ui::Rect> SeatPlateAreas(CDialogTable& table, int32_t seat)
{
    const ZevozOeat* record = table.Seats() ? table.Seats()->Seat(seat) : nullptr;
    return record ? Plate(*record) : std::vector<ui::Rect>{};
}

std::vector<std::string> TableDrawnFaults(CDialogTable& table)
{
    std::vector<std::string> faults;
    const CTable* seats = table.Seats();
    const handstate::TableHandState* hand = table.Hand();
    // Without seats, a hand or a scene there is nothing to compare, and the list comes back empty
    // just as for a correct table. A caller that needs the table to be up must make sure of that
    // first.
    if (!seats || !hand || !table.Scene())
        return faults;
    const ui::Rect window{0, 0, table.width(), table.height()};

    // Indexed by seat and filled for the whole table before any card is checked, since a card is
    // compared with the plates of later seats too. A seat without an occupant keeps an empty list.
    std::vector<std::vector<ui::Rect>> plates(size_t(seats->SeatCount()));
    for (int32_t s = 0; s < seats->SeatCount(); ++s) {
        const ZevozOeat& seat = *seats->Seat(s);
        if (seat.occupant < 0)
            continue;
        plates[size_t(s)] = Plate(seat);
        if (plates[size_t(s)].empty())
            faults.push_back(SeatName(*seats, s) + ": neither its plate nor its name is drawn");
        for (const ui::Rect& r : plates[size_t(s)])
            if (!Inside(r, window))
                faults.push_back(SeatName(*seats, s) + ": its plate " + Name(r) + " runs past the window's edge");
    }

    // Also gathered in advance, and for unoccupied seats as well, so cards left drawn at an empty
    // seat still count as overlapping others.
    std::vector<std::vector<ui::Rect>> hands(size_t(seats->SeatCount()));
    for (int32_t s = 0; s < seats->SeatCount(); ++s)
        hands[size_t(s)] = SeatCards(table, s);
    for (int32_t s = 0; s < seats->SeatCount(); ++s) {
        const ZevozOeat& seat = *seats->Seat(s);
        const std::vector<ui::Rect>& cards = hands[size_t(s)];
        // Only the first card decides. Codes 0 to 52 count as held here, while the board check
        // below accepts 0 to 51.
        const bool holds = seat.occupant >= 0 && seat.cards[0] >= 0 && seat.cards[0] <= 52;
        if (holds && cards.empty())
            faults.push_back(SeatName(*seats, s) + ": holds cards, none drawn");
        for (const ui::Rect& card : cards) {
            if (!Inside(card, window))
                faults.push_back(SeatName(*seats, s) + ": a card " + Name(card) + " runs past the window's edge");
            // Starts at 0 and includes the seat itself: a card over its own seat's plate is a
            // fault too.
            for (int32_t other = 0; other < seats->SeatCount(); ++other)
                for (const ui::Rect& plate : plates[size_t(other)])
                    if (ui::Intersects(card, plate))
                        faults.push_back(SeatName(*seats, s) + ": a card " + Name(card) + " covers the plate of " +
                                         SeatName(*seats, other) + " " + Name(plate));
            // Starts after s so that a pair of seats is compared once: seats 2 and 5 meet when s
            // is 2, and not again when s is 5.
            for (int32_t other = s + 1; other < seats->SeatCount(); ++other)
                for (const ui::Rect& theirs : hands[size_t(other)])
                    if (ui::Intersects(card, theirs))
                        faults.push_back(SeatName(*seats, s) + ": a card " + Name(card) + " lies on a card of " +
                                         SeatName(*seats, other) + " " + Name(theirs));
        }
        // The frame goes around the seat's own hand, so that hand is swapped for an empty list.
        // The conditional makes a temporary vector, which the range-for keeps alive while it
        // loops.
        for (const ui::Rect& frame : TurnFrames(table, s))
            for (int32_t other = 0; other < seats->SeatCount(); ++other)
                for (const ui::Rect& theirs : other == s ? std::vector<ui::Rect>{} : hands[size_t(other)])
                    if (ui::Intersects(frame, theirs))
                        faults.push_back(SeatName(*seats, s) + ": its turn frame " + Name(frame) +
                                         " lies on the hand of " + SeatName(*seats, other) + " " + Name(theirs));
    }

    // While the player holds the action buttons the turn is his: no other seat shows it.
    bool asked = false;
    // One shown button out of the four is enough.
    for (int i = 0; i < 4; ++i)
        if (const CQZNotifyButton* button = table.Actions().Button(i))
            asked = asked || button->IsShown();
    if (asked && table.IsSeated())
        for (int32_t s = 0; s < seats->SeatCount(); ++s)
            if (s != table.OwnSeat() && !TurnFrames(table, s).empty())
                faults.push_back(SeatName(*seats, s) + ": shows the turn while the player holds the action buttons");

    for (int32_t slot = 0; slot < handstate::kBoardSlots; ++slot) {
        const int32_t code = hand->Board()[size_t(slot)];
        const GfxLayerStack* sprite = table.Board().CardSlot(slot);
        // The message counts from 1: slot 0 is reported as "board card 1".
        if (code >= 0 && code <= 51 && !(sprite && sprite->IsVisible() && sprite->LayerImage(0) != kNoImage))
            faults.push_back("board card " + std::to_string(slot + 1) + " held, not drawn");
    }

    if (const CTablePictures* pictures = table.Pictures())
        for (int32_t s = 0; s < seats->SeatCount(); ++s) {
            if (hand->SeatBet(s) <= 0)
                continue;
            bool chips = false;
            // One visible stack with a picture satisfies the check; whether the chips add up to
            // the bet is not compared.
            for (int32_t i = 0; i < CTablePictures::kBetStacks; ++i)
                if (const GfxLayerStack* stack = pictures->BetStack(s, i))
                    chips =
                        chips || (stack->IsVisible() && (stack->LayerImage(0) != kNoImage || stack->LayerBitmap(0)));
            if (!chips)
                faults.push_back(SeatName(*seats, s) + ": a bet of " + std::to_string(hand->SeatBet(s)) +
                                 " cents without its chips");
        }

    // The pot box stands only under a caption: no empty frame offers a pot.
    if (const GfxLayerStack* box = table.Board().PotBox(); box && box->IsVisible()) {
        bool captioned = false;
        // One visible label with text is enough to account for the box.
        for (int i = 0; i < 4; ++i)
            if (const GfxLabel* label = table.Board().PotLabel(i))
                captioned = captioned || (label->IsVisible() && !label->Text().empty());
        if (!captioned)
            faults.push_back("the pot box " + Name(LayerArea(*box, 0)) + " stands empty");
    }

    // The result banner reads whole: no seat's chips lie on it.
    const GfxLabel* banner = table.Controls().statusLine;
    // A banner without text counts as absent, here and in the two banner checks that follow.
    if (const CTablePictures* pictures = table.Pictures(); pictures && banner && !banner->Text().empty())
        for (int32_t s = 0; s < seats->SeatCount(); ++s)
            for (const ui::Rect& chips : SeatChips(*pictures, s))
                if (ui::Intersects(chips, banner->Rect()))
                    faults.push_back(SeatName(*seats, s) + ": chips " + Name(chips) + " lie on the result banner " +
                                     Name(banner->Rect()));
    // ... lies on no seat's plate or hand ...
    if (banner && !banner->Text().empty())
        for (int32_t s = 0; s < seats->SeatCount(); ++s)
            for (const auto* drawn : {&plates[size_t(s)], &hands[size_t(s)]})
                for (const ui::Rect& r : *drawn)
                    if (ui::Intersects(r, banner->Rect()))
                        faults.push_back(SeatName(*seats, s) +
                                         (drawn == &plates[size_t(s)] ? ": its plate " : ": a card ") + Name(r) +
                                         " lies under the result banner " + Name(banner->Rect()));
    // ... and whole: its text, wrapped as the banner wraps it, fits inside its box.
    if (banner && !banner->Text().empty())
        if (const ui::Rect text = BannerText(*banner);
            text.Width() > banner->Rect().Width() || text.Height() > banner->Rect().Height())
            faults.push_back("the banner's text \"" + ToStd(banner->Text()) + "\" needs " +
                             std::to_string(text.Width()) + "x" + std::to_string(text.Height()) + ", its box " +
                             Name(banner->Rect()) + " cuts it");
    return faults;
}

void ExpectTableDrawn(CDialogTable& table, const std::string& shot)
{
    // The wait goes on while the display lags behind the scene, or while flights run and faults
    // remain. Faults with nothing in flight end it at once, since no landing could mend them.
    // After kLandMs the check runs regardless.
    QElapsedTimer waited;
    waited.start();
    // The canvas's last frame on the display, and the table showing what it holds or its
    // flights landed: the grab shows what the sprites hold. A table already right is shot at
    // once, so a moment that passes (cards kept up for a while) is not waited away.
    while (table.Scene() && waited.elapsed() < kLandMs &&
           (!table.Scene()->DisplayIsScene() || (Landing(*table.Scene()) && !TableDrawnFaults(table).empty())))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The faults are taken afresh after the wait. ADD_FAILURE does not stop the test, so every
    // fault of the shot is reported.
    for (const std::string& fault : TableDrawnFaults(table))
        ADD_FAILURE() << "shot " << shot << ": " << fault;
}

std::vector<std::string> LeftoverDrawnFaults(CDialogTable& table)
{
    std::vector<std::string> faults;
    const CTable* seats = table.Seats();
    const handstate::TableHandState* hand = table.Hand();
    if (!seats || !hand || !table.Scene())
        return faults;
    const CTablePictures* pictures = table.Pictures();
    // A picture in the first layer counts whether it comes from an image id or a bitmap; a null
    // stack counts as not drawn.
    const auto chips = [](const GfxLayerStack* stack) {
        return stack && stack->IsVisible() && (stack->LayerImage(0) != kNoImage || stack->LayerBitmap(0));
    };
    for (int32_t s = 0; s < seats->SeatCount(); ++s) {
        const ZevozOeat& seat = *seats->Seat(s);
        // The same rule as in TableDrawnFaults. Keep the two alike, or a seat could be faulted
        // both for showing its cards and for not showing them.
        const bool holds = seat.occupant >= 0 && seat.cards[0] >= 0 && seat.cards[0] <= 52;
        if (!holds && !SeatCards(table, s).empty())
            faults.push_back(SeatName(*seats, s) + ": cards drawn, it holds none");
        // The loop's condition also skips seats with a bet and tables without pictures. The break
        // below keeps it to one line per seat, however many stacks are left.
        for (int32_t i = 0; pictures && hand->SeatBet(s) <= 0 && i < CTablePictures::kBetStacks; ++i)
            if (chips(pictures->BetStack(s, i))) {
                faults.push_back(SeatName(*seats, s) + ": a bet's chips drawn, it bets nothing");
                break;
            }
    }
    // Runs up to and including kSidePots: pot 0 has its own number of stacks, and the pots after
    // it share another.
    for (int32_t pot = 0; pictures && pot <= CTablePictures::kSidePots; ++pot) {
        if (hand->PotAmount(pot) > 0)
            continue;
        const int32_t stacks = pot == 0 ? CTablePictures::kPotStacks : CTablePictures::kSidePotStacks;
        for (int32_t i = 0; i < stacks; ++i)
            if (chips(pictures->PotStack(pot, i))) {
                faults.push_back("pot " + std::to_string(pot) + ": chips drawn, it holds nothing");
                break;
            }
    }
    for (int32_t slot = 0; slot < handstate::kBoardSlots; ++slot) {
        const int32_t code = hand->Board()[size_t(slot)];
        const GfxLayerStack* sprite = table.Board().CardSlot(slot);
        // The reverse of the board check in TableDrawnFaults: a code outside 0 to 51 means the
        // slot should show no card.
        if ((code < 0 || code > 51) && sprite && sprite->IsVisible() && sprite->LayerImage(0) != kNoImage)
            faults.push_back("board card " + std::to_string(slot + 1) + " drawn, the hand holds none there");
    }
    return faults;
}

std::vector<std::string> AnyHandDrawn(CDialogTable& table)
{
    std::vector<std::string> drawn;
    const CTable* seats = table.Seats();
    // The hand is not asked for, since nothing here is weighed against it: whatever is drawn gets
    // listed.
    if (!seats || !table.Scene())
        return drawn;
    const CTablePictures* pictures = table.Pictures();
    for (int32_t s = 0; s < seats->SeatCount(); ++s) {
        if (!SeatCards(table, s).empty())
            drawn.push_back(SeatName(*seats, s) + ": cards drawn");
        // Covers both a seat's bet and what it won, as SeatChips gathers the two together.
        if (pictures && !SeatChips(*pictures, s).empty())
            drawn.push_back(SeatName(*seats, s) + ": chips drawn before it");
    }
    for (int32_t pot = 0; pictures && pot <= CTablePictures::kSidePots; ++pot) {
        std::vector<ui::Rect> chips;
        const int32_t stacks = pot == 0 ? CTablePictures::kPotStacks : CTablePictures::kSidePotStacks;
        // Goes by drawn area, so a stack whose picture has no size is not listed, while
        // LeftoverDrawnFaults accepts the image id alone.
        for (int32_t i = 0; i < stacks; ++i)
            AddDrawn(pictures->PotStack(pot, i), chips, 0, 0);
        if (!chips.empty())
            drawn.push_back("pot " + std::to_string(pot) + ": chips drawn");
    }
    for (int32_t slot = 0; slot < handstate::kBoardSlots; ++slot)
        if (const GfxLayerStack* card = table.Board().CardSlot(slot);
            card && card->IsVisible() && card->LayerImage(0) != kNoImage)
            drawn.push_back("board card " + std::to_string(slot + 1) + " drawn");
    return drawn;
}

} // namespace live
