// The hand's course on a real table window: the recorded hand played message by message, what
// the seats, the board and the pots show after each step, the sounds in their order, and the
// chip buttons' blink on the manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "gfx/event_kinds.h"
#include "gfx/label.h"
#include "gfx/qz_button.h"
#include "gfx/static_label.h"
#include "gfx/static_notify.h"
#include "platform/sys/clock.h"
#include "protocol/message_lines.h"
#include "gfx/layer_stack.h"
#include "gfx/tooltip.h"
#include "table/model/seat_animation_plan.h"
#include "table/table_layout.h"
#include "table/table_pictures.h"
#include "table/table_timers.h"
#include "table_rig.h"

namespace {

using tabletest::TableRig;

std::vector<CQZMessage> RecordedHand()
{
    MessageLines lines;
    EXPECT_TRUE(ReadMessageFile(FP_SOURCE_DIR "/tests/table/data/holdem_hand.txt", lines));
    EXPECT_TRUE(lines.badLines.empty());
    return lines.messages;
}

// Runs the scene's animations frame by frame on the manual clock until none is left, as the
// picture timer would; then draws.
void Animate(TableRig& rig)
{
    GfxCanvas& scene = *rig->Scene();
    for (int frame = 0; frame < 2000 && scene.Events().Count() > 0; ++frame) {
        platform::AdvanceManualClock(30);
        scene.Events().StepAll();
    }
    EXPECT_EQ(scene.Events().Count(), 0);
    rig.Settle();
}

// Plays the recorded hand, each message's animations to their end, up to (not including) the
// first message of this type from from on.
size_t PlayUntil(TableRig& rig, std::vector<CQZMessage>& hand, size_t from, int32_t type, int skip = 0)
{
    size_t i = from;
    for (; i < hand.size(); ++i) {
        if (hand[i].Type() == type && skip-- == 0)
            break;
        // Not fed through the rig, which would end the animations (and their sounds) at once.
        rig->OnTableMessage(hand[i]);
        Animate(rig);
    }
    return i;
}

void Seat(TableRig& rig, int32_t seat)
{
    ASSERT_TRUE(rig->SetOwnSeat(seat));
    rig->SetSeated(true);
}

// The sounds asked for, by file name.
std::vector<std::string> SoundNames(const TableRig& rig)
{
    std::vector<std::string> names;
    for (const std::string& path : rig.host.sounds)
        names.push_back(path.substr(path.find_last_of("/\\") + 1));
    return names;
}

bool AnyStackShown(TableRig& rig)
{
    CTablePictures& pictures = *rig->Pictures();
    for (int32_t seat = 0; seat < rig->Seats()->SeatCount(); ++seat)
        for (int32_t k = 0; k < CTablePictures::kBetStacks; ++k)
            if (pictures.BetStack(seat, k) && pictures.BetStack(seat, k)->IsVisible())
                return true;
    for (int32_t pot = 0; pot <= CTablePictures::kSidePots; ++pot)
        for (int32_t k = 0; k < CTablePictures::kPotStacks; ++k)
            if (pictures.PotStack(pot, k) && pictures.PotStack(pot, k)->IsVisible())
                return true;
    return false;
}

TEST(TableCourse, TheRecordedHandPlaysOnTheTable)
{
    TableRig rig;
    rig.host.settings["OnlyMyTurnSound"] = "0";
    CDialogTable& table = *rig;
    Seat(rig, 4);
    std::vector<CQZMessage> hand = RecordedHand();
    ASSERT_FALSE(hand.empty());

    // The table state: names and chips in the seats' rows, the marker at the dealer.
    size_t at = 0;
    rig.Feed(hand[at++]);
    rig.Settle();
    const CTable& seats = *table.Seats();
    EXPECT_EQ(seats.Seat(0)->nameRow->Text(), "Marlowe");
    EXPECT_TRUE(seats.Seat(0)->nameRow->IsVisible());
    EXPECT_EQ(seats.Seat(0)->chipsRow->Text(), "148");
    EXPECT_EQ(seats.Seat(2)->chipsRow->Text(), "(sitting out)");
    EXPECT_EQ(seats.Seat(7)->chipsRow->Text(), "(disconnected)");
    EXPECT_FALSE(seats.Seat(3)->nameRow->IsVisible());
    const ZevozOeat& dealer = *seats.Seat(0);
    const ui::Rect nameRect = dealer.nameRow->Rect();
    bool drawn = false;
    const ui::ColorRef felt = rig.Pixel(nameRect.left - 30, nameRect.top - 30);
    for (int32_t x = nameRect.left; x < nameRect.right && !drawn; ++x)
        for (int32_t y = nameRect.top; y < nameRect.bottom && !drawn; ++y)
            drawn = rig.Pixel(x, y) != rig.Pixel(nameRect.left, nameRect.top) && rig.Pixel(x, y) != felt;
    EXPECT_TRUE(drawn) << "no text in the dealer's name row";
    ASSERT_NE(table.SeatView().MarkerSprite(0), nullptr);
    EXPECT_TRUE(table.SeatView().MarkerSprite(0)->IsVisible());
    EXPECT_TRUE(table.Hand()->SeatInput());

    // The flop: three cards at the board's first three points.
    at = PlayUntil(rig, hand, at, 17);
    rig->OnTableMessage(hand[at++]);
    Animate(rig);
    for (int32_t slot = 0; slot < 5; ++slot) {
        SCOPED_TRACE(slot);
        GfxLayerStack* card = table.Board().CardSlot(slot);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->IsVisible(), slot < 3);
        const ui::Point point = tablelayout::kPoints[size_t(tablelayout::kFirstCardSlot + slot)];
        EXPECT_EQ(card->Position().x, point.x);
        EXPECT_EQ(card->Position().y, point.y);
    }

    // To the end of the hand and the next reset: an empty table.
    at = PlayUntil(rig, hand, at, 21);
    // A side pot opened on the way: the box still names the main pot over the main pot's amount.
    ASSERT_GT(table.Hand()->PotAmount(1), 0);
    EXPECT_EQ(table.Board().PotLabel(0)->Text(), "Active pot");
    EXPECT_EQ(table.Board().PotLabel(1)->Text(), table.Seats()->Pot(0)->amountText);
    EXPECT_TRUE(table.Board().PotBox()->IsVisible());
    rig->OnTableMessage(hand[at++]);
    Animate(rig);
    EXPECT_TRUE(table.Pictures()->BetStack(1, 0)->IsVisible()) << "the main pot's winner";
    // The pot went to its winner: the box no longer offers its amount.
    EXPECT_EQ(table.Board().PotLabel(1)->Text(), "");
    EXPECT_EQ(table.Board().PotLabel(0)->Text(), "");
    CQZMessage reset(22, table.Settings().name);
    rig.Feed(reset);
    Animate(rig);
    EXPECT_FALSE(AnyStackShown(rig));
    for (int32_t slot = 0; slot < 5; ++slot)
        EXPECT_FALSE(table.Board().CardSlot(slot)->IsVisible());
    EXPECT_EQ(table.Hand()->PotAmount(0), 0);
    EXPECT_EQ(seats.Seat(0)->nameRow->Text(), "Marlowe");
    // The pot box is back as the table opened it: no pot caption over no amount.
    EXPECT_EQ(table.Board().PotLabel(0)->Text(), "");
    EXPECT_EQ(table.Board().PotLabel(1)->Text(), "");
    EXPECT_EQ(table.Board().PotLabel(2)->Text(), "") << "the total's caption over no total";
    EXPECT_FALSE(table.Board().PotLabel(3)->IsVisible());
    EXPECT_FALSE(table.Board().PotBox()->IsVisible()) << "an empty pot box stands on the felt";

    // Every sound in its order: bets, the pocket deal, folds, the collections, the deals, the award.
    const std::vector<std::string> expected = {
        "chip_bet.wav",     "chip_bet.wav",  "deal_pocket.wav", "chip_bet.wav", "card_fold_muck.wav",
        "chip_bet.wav",     "chip_bet.wav",  "chip_bet.wav",    "chip_bet.wav", "chip_bet.wav",
        "chip_collect.wav", "card_deal.wav", "chip_bet.wav",    "chip_bet.wav", "chip_bet.wav",
        "chip_collect.wav", "card_deal.wav", "check.wav",       "check.wav",    "check.wav",
        "card_deal.wav",    "check.wav",     "check.wav",       "check.wav",    "chip_collect.wav",
        "chip_collect.wav",
    };
    EXPECT_EQ(SoundNames(rig), expected);
}

TEST(TableCourse, CollectedBetsStandInTheMiddle)
{
    TableRig rig;
    Seat(rig, 4);
    std::vector<CQZMessage> replay = RecordedHand();
    const size_t sixteen = PlayUntil(rig, replay, 0, 16);
    rig->OnTableMessage(replay[sixteen]);
    Animate(rig);
    int shown = 0;
    for (int32_t k = 0; k < CTablePictures::kPotStacks; ++k) {
        GfxLayerStack* stack = rig->Pictures()->PotStack(0, k);
        if (!stack->IsVisible())
            continue;
        ++shown;
        EXPECT_EQ(stack->Position().x, tablelayout::kPoints[size_t(k)].x);
        EXPECT_EQ(stack->Position().y, tablelayout::kPoints[size_t(k)].y);
    }
    EXPECT_GT(shown, 0);
    EXPECT_EQ(rig->Board().PotLabel(0)->Text(), "Active pot");
    EXPECT_EQ(rig->Board().PotLabel(1)->Text(), "240");
    // The total is the pot box's last row.
    GfxLabel* total = rig->Board().PotLabel(3);
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total, rig->Pictures()->TotalLabel());
    EXPECT_EQ(total->Rect(), tablelayout::kTotalAmount);
    EXPECT_TRUE(total->IsVisible());
    EXPECT_EQ(total->Text(), "240");
    EXPECT_EQ(rig->Board().PotLabel(2)->Text(), "Current total pot");
    EXPECT_EQ(rig->Hand()->PotAmount(0), 24000);
    // No bet stands in front of a seat once collected.
    for (int32_t seat = 0; seat < rig->Seats()->SeatCount(); ++seat)
        for (int32_t k = 0; k < CTablePictures::kBetStacks; ++k)
            EXPECT_FALSE(rig->Pictures()->BetStack(seat, k)->IsVisible()) << seat;
}

// Bets collected while the last amount still pulses: the pulse's end must not bring an amount
// back onto the felt once its chips have gone to the pot.
TEST(TableCourse, CollectedBetsLeaveNoAmountBehind)
{
    TableRig rig;
    Seat(rig, 4);
    std::vector<CQZMessage> replay = RecordedHand();
    size_t sixteen = 0;
    size_t lastBet = 0;
    for (; sixteen < replay.size() && replay[sixteen].Type() != 16; ++sixteen)
        if (replay[sixteen].Type() == 9)
            lastBet = sixteen;
    ASSERT_LT(sixteen, replay.size());
    PlayUntil(rig, replay, 0, 9, int(std::count_if(replay.begin(), replay.begin() + lastBet, [](const CQZMessage& m) {
                  return m.Type() == 9;
              })));
    for (size_t i = lastBet; i <= sixteen; ++i)
        rig->OnTableMessage(replay[i]);
    Animate(rig);
    for (int32_t seat = 0; seat < 9; ++seat)
        if (GfxLabel* bet = rig->Pictures()->BetLabel(seat)) {
            SCOPED_TRACE(seat);
            EXPECT_FALSE(bet->IsVisible());
        }
}

TEST(TableCourse, ChipButtonsBlinkForFiveSeconds)
{
    TableRig rig;
    rig.Feed(7, {{"RB", "1"}});
    CQZNotifyButton* chips = rig->Controls().SkinButton(6);
    ASSERT_NE(chips, nullptr);
    EXPECT_TRUE(chips->IsShown());
    EXPECT_TRUE(chips->IsBlinking());
    // Twenty ticks of 250 ms: five seconds, then the blink stops by itself.
    for (int i = 0; i < 19; ++i) {
        chips->OnTimer(CQZButton::kBlinkTimer);
        EXPECT_TRUE(chips->IsBlinking()) << i;
    }
    chips->OnTimer(CQZButton::kBlinkTimer);
    EXPECT_FALSE(chips->IsBlinking());
    EXPECT_EQ(chips->BlinkPhase(), 0);
    // A second state with the buttons up does not blink again; "RB" of 0 takes them down.
    rig.Feed(7, {{"RB", "1"}});
    EXPECT_FALSE(chips->IsBlinking());
    rig.Feed(7, {{"RB", "0"}});
    EXPECT_FALSE(chips->IsShown());
}

TEST(TableCourse, OutOfRangeSeatsAtHeadsUpChangeNothing)
{
    TableRig rig({{"M", "2"}});
    rig.Feed(7, {{"D", "1"}, {"U0N", "ann"}, {"U0B", "10"}, {"U1N", "bob"}, {"U1B", "10"}});
    for (int32_t type : {5, 9, 15, 19})
        rig.Feed(type, {{"X", "2"}, {"F", "5"}, {"O", "1"}, {"L", "Bet"}, {"C", "fold"}});
    rig.Feed(7, {{"D", "5"}, {"A", "3"}, {"U0N", "ann"}, {"U1N", "bob"}});
    rig.Feed(41, {{"X", "2"}, {"A", "5"}});
    rig.Feed(16, {{"P0T", "5"}, {"P0C7", "5"}, {"P0M7", "0"}});
    rig.Feed(21, {{"P0M5", "5"}, {"P0W5", "1"}});
    rig.Feed(2, {{"X", "9"}});
    rig.Settle();
    EXPECT_EQ(rig->Hand()->Dealer(), 1);
    EXPECT_EQ(rig->Seats()->Seat(0)->name, "ann");
}

// The own-player area follows the seat the room gives the player: emptied with that seat
// (or at log-out), so that a seat taken later is the only one the window knows.
TEST(TableCourse, TheOwnSeatGoesWithTheRoomsSeat)
{
    // A tourney table: no "Get Chips" button shares the avatar's place.
    TableRig rig({{"QZ", "MULTITOURNEY"}, {"TRNID", "7"}});
    CDialogTable& table = *rig;
    rig.Feed(55, {{"X", "4"}});
    rig.Feed(9, {{"X", "4"}, {"N", "hero"}, {"B", "200"}, {"A", "5"}});
    EXPECT_EQ(table.OwnSeat(), 4);
    EXPECT_EQ(table.OwnArea().Label(0)->LabelText(), "hero");
    EXPECT_EQ(table.OwnArea().Label(1)->LabelText(), "200");
    EXPECT_TRUE(table.OwnArea().Avatar()->IsShown());

    rig.Feed(9, {{"X", "4"}, {"E", "1"}});
    EXPECT_FALSE(table.IsSeated());
    EXPECT_EQ(table.OwnSeat(), -1);
    EXPECT_EQ(table.OwnArea().Label(0)->LabelText(), "");
    EXPECT_EQ(table.OwnArea().Label(1)->LabelText(), "");
    EXPECT_FALSE(table.OwnArea().Avatar()->IsShown());

    // Sitting down again elsewhere: the new seat is the own one, the old stays empty.
    rig.Feed(55, {{"X", "2"}});
    rig.Feed(9, {{"X", "2"}, {"N", "hero"}, {"B", "150"}});
    EXPECT_TRUE(table.IsSeated());
    EXPECT_EQ(table.OwnSeat(), 2);
    EXPECT_EQ(table.OwnArea().Label(1)->LabelText(), "150");
    EXPECT_FALSE(table.Seats()->Seat(4)->nameRow->IsVisible());

    // A table state without the own seat is no unseating: only the server's word that he left
    // (above) or a log-out is.
    rig.Feed(7, {{"U4N", "ann"}});
    EXPECT_TRUE(table.IsSeated());
    EXPECT_EQ(table.OwnSeat(), 2);
    EXPECT_EQ(table.OwnArea().Label(0)->LabelText(), "");
    rig.Feed(9, {{"X", "2"}, {"N", "hero"}, {"B", "150"}});
    table.OnLogout();
    EXPECT_EQ(table.OwnSeat(), -1);
    EXPECT_EQ(table.OwnArea().Label(0)->LabelText(), "");

    // At a ring table the seated player's "Get Chips" button keeps its place uncovered.
    TableRig ring;
    ring.Feed(55, {{"X", "4"}});
    ring.Feed(9, {{"X", "4"}, {"N", "hero"}, {"B", "200"}, {"A", "5"}});
    EXPECT_EQ(ring->OwnArea().Label(0)->LabelText(), "hero");
    ASSERT_NE(ring->Controls().SkinButton(7), nullptr);
    EXPECT_TRUE(ring->Controls().SkinButton(7)->IsShown());
    EXPECT_FALSE(ring->OwnArea().Avatar()->IsShown());
}

// Face-up cards cover the seat's plate: later captions change its rows' texts but leave
// them hidden until the cards are gone.
TEST(TableCourse, FaceUpCardsKeepTheSeatRowsHidden)
{
    TableRig rig;
    // The core's rule for a game whose faces lie over the plate.
    rig->SeatView().SetCardPolicy({SeatDisplay::CardPolicy::Cards::kOverPlate, nullptr, nullptr});
    rig.Feed(55, {{"X", "4"}});
    rig.Feed(7, {{"U4N", "hero"}, {"U4B", "200"}, {"U4D", "0"}, {"U4C0", "12"}, {"U4C1", "25"}});
    // As a game layer does when it lays the faces over the seat.
    rig->SeatView().ClearSeat(4);
    const ZevozOeat& seat = *rig->Seats()->Seat(4);
    rig.Feed(9, {{"X", "4"}, {"B", "150"}, {"F", "50"}});
    EXPECT_FALSE(seat.nameRow->IsVisible());
    EXPECT_FALSE(seat.chipsRow->IsVisible());
    EXPECT_EQ(seat.chipsRow->Text(), "150");
    rig.Feed(22);
    rig.Feed(0, {{"H", "7"}});
    EXPECT_TRUE(seat.nameRow->IsVisible());
    EXPECT_TRUE(seat.chipsRow->IsVisible());
}

// The full state lays a seat's known cards where its avatar would show: the avatar stays
// hidden under them, as at a seat's action, and shows at a seat without known cards.
TEST(TableCourse, FullStateHidesTheAvatarUnderKnownCards)
{
    TableRig rig;
    // The core's rule for a game whose faces lie over the plate.
    rig->SeatView().SetCardPolicy({SeatDisplay::CardPolicy::Cards::kOverPlate, nullptr, nullptr});
    rig.host.settings["ShowAvatars"] = "1";
    rig.Feed(7, {{"U4N", "hero"},
                 {"U4B", "200"},
                 {"U4A", "3"},
                 {"U4C0", "12"},
                 {"U4C1", "25"},
                 {"U2N", "ann"},
                 {"U2B", "90"},
                 {"U2A", "5"},
                 {"U2C0", "52"},
                 {"U2C1", "52"}});
    ASSERT_TRUE(rig->Timers().Option(TableTimers::kShowAvatars));
    EXPECT_FALSE(rig->Seats()->Seat(4)->seatPicture->IsVisible());
    EXPECT_TRUE(rig->Seats()->Seat(2)->seatPicture->IsVisible());
}

TEST(TableCourse, ANotedPlayersSeatShowsTheMarkerAndItsTextOnHover)
{
    TableRig rig;
    rig.host.tools.notes["Penny"] = "Bluffs the river";
    rig.Feed(7, {{"U1N", "Penny"}, {"U1B", "90"}, {"U1D", "0"}, {"U6N", "Otto"}, {"U6B", "120"}, {"U6D", "0"}});
    const ZevozOeat& penny = *rig->Seats()->Seat(1);
    const ZevozOeat& otto = *rig->Seats()->Seat(6);
    ASSERT_NE(penny.noteIcon, nullptr);
    EXPECT_TRUE(penny.noteIcon->IsVisible());
    EXPECT_FALSE(otto.noteIcon->IsVisible());
    // Looked up under the account's own name.
    EXPECT_NE(std::find(rig.host.tools.noteLookups.begin(), rig.host.tools.noteLookups.end(), "hero|Penny"),
              rig.host.tools.noteLookups.end());
    // Beside the plate, on the side away from the felt's middle.
    for (const ZevozOeat* s : {&penny, &otto}) {
        const seats::Point at = seats::NoteIconPoint(s->geometry, s->place);
        EXPECT_EQ(s->noteIcon->Position().x, at.x);
        EXPECT_EQ(s->noteIcon->Position().y, at.y);
    }
    // The marker's picture is on the table where it stands.
    const ui::Rect icon = penny.noteIcon->LayerRect(0);
    EXPECT_EQ(icon.Width(), seats::kNoteIconWidth);
    EXPECT_EQ(icon.Height(), seats::kNoteIconHeight);
    // Resting on it shows the note; leaving hides it.
    rig->SeatView().ShowNoteTip(ui::Point{icon.left + 5, icon.top + 7});
    ASSERT_NE(rig->SeatView().NoteTip(), nullptr);
    EXPECT_TRUE(rig->SeatView().NoteTip()->IsTipShown());
    EXPECT_EQ(rig->SeatView().NoteTip()->Text(), "Bluffs the river");
    rig->SeatView().ShowNoteTip(ui::Point{icon.left - 40, icon.top});
    EXPECT_FALSE(rig->SeatView().NoteTip()->IsTipShown());
    // The seat emptied, the marker goes with the player.
    rig.Feed(7, {{"U6N", "Otto"}, {"U6B", "120"}, {"U6D", "0"}});
    EXPECT_FALSE(penny.noteIcon->IsVisible());
    EXPECT_TRUE(penny.noteText.empty());
}

// A seat held for its player after he left shows the reserved picture, and neither his note's
// marker nor its tip, by the table state or by his leaving.
TEST(TableCourse, AHeldSeatKeepsNoNoteOfItsLastPlayer)
{
    using Keys = std::vector<std::pair<std::string, std::string>>;
    const std::vector<std::pair<int32_t, Keys>> holds = {
        {7, {{"U1R", "1"}, {"U6N", "Otto"}, {"U6B", "120"}, {"U6D", "0"}}},
        {9, {{"X", "1"}, {"E", "1"}, {"R", "1"}}},
        {9, {{"X", "1"}, {"R", "1"}}},
    };
    for (const auto& [type, keys] : holds) {
        SCOPED_TRACE(std::to_string(type) + " " + std::to_string(keys.size()));
        TableRig rig;
        rig.host.tools.notes["Penny"] = "Bluffs the river";
        rig.Feed(7, {{"U1N", "Penny"}, {"U1B", "90"}, {"U1D", "0"}, {"U6N", "Otto"}, {"U6B", "120"}, {"U6D", "0"}});
        const ZevozOeat& penny = *rig->Seats()->Seat(1);
        ASSERT_TRUE(penny.noteIcon->IsVisible());
        const ui::Rect icon = penny.noteIcon->LayerRect(0);
        rig->SeatView().ShowNoteTip(ui::Point{icon.left + 5, icon.top + 7});
        ASSERT_TRUE(rig->SeatView().NoteTip()->IsTipShown());

        CQZMessage hold(type, rig->Settings().name);
        for (const auto& [key, value] : keys)
            hold.Set(TString(key), TString(value));
        rig.Feed(hold);
        EXPECT_EQ(penny.occupant, kHeldSeat);
        EXPECT_TRUE(penny.seatPicture->IsVisible());
        EXPECT_EQ(penny.seatPicture->LayerImage(0), seatanim::kReservedSeatImage);
        EXPECT_FALSE(penny.noteIcon->IsVisible());
        EXPECT_TRUE(penny.noteText.empty());
        EXPECT_FALSE(rig->SeatView().NoteTip()->IsTipShown());
        // Resting where the marker was shows nothing.
        rig->SeatView().ShowNoteTip(ui::Point{icon.left + 5, icon.top + 7});
        EXPECT_FALSE(rig->SeatView().NoteTip()->IsTipShown());
    }
}

} // namespace

// The top right seat's amount is placed inside the status banner: while the banner tells who
// wins what, that amount stays hidden, and it shows again when the banner goes. Amounts clear
// of the banner are left alone.
TEST(TableCourse, TheStatusBannerShowsAloneOverAnAmountPlacedInsideIt)
{
    TableRig rig;
    CTablePictures& pictures = *rig->Pictures();
    const GfxLabel* inside = pictures.BetLabel(0);
    const GfxLabel* clear = pictures.BetLabel(4);
    pictures.DrawSeatBet(0, 1350, 100);
    pictures.DrawSeatBet(4, 200, 100);
    ASSERT_TRUE(inside->IsVisible() && clear->IsVisible());
    // No layout puts an amount inside the banner any more: keep one out by hand.
    ASSERT_FALSE(ui::Intersects(clear->Rect(), inside->Rect()));
    const ui::Rect banner = inside->Rect();

    pictures.SetLabelKeepOut(banner);
    EXPECT_FALSE(inside->IsVisible());
    EXPECT_TRUE(clear->IsVisible());
    // An amount placed while the banner is up, at once or as a step of an animation.
    pictures.DrawSeatBet(0, 1500, 100);
    EXPECT_FALSE(inside->IsVisible());
    EventGroup group(rig->Scene());
    std::array<CQZBitmap*, CTablePictures::kBetStacks> stacks = {};
    stacks[0] = pictures.BetStack(0, 0)->LayerBitmap(0);
    ASSERT_NE(stacks[0], nullptr);
    pictures.AnimateBetAmount(0, 1500, stacks, &group);
    group.Finish();
    EXPECT_FALSE(inside->IsVisible());

    const TString amount = inside->Text();
    pictures.SetLabelKeepOut(ui::Rect{});
    EXPECT_TRUE(inside->IsVisible());
    EXPECT_EQ(inside->Text(), amount);
    EXPECT_NE(ToStd(amount).find("15"), std::string::npos);
    EXPECT_TRUE(clear->IsVisible());
}

namespace {

bool AnyPotStackShown(TableRig& rig, int32_t pot)
{
    const int32_t stacks = pot == 0 ? CTablePictures::kPotStacks : CTablePictures::kSidePotStacks;
    for (int32_t k = 0; k < stacks; ++k)
        if (GfxLayerStack* stack = rig->Pictures()->PotStack(pot, k);
            stack && stack->IsVisible() && stack->LayerBitmap(0))
            return true;
    return false;
}

// A new side pot: the last pot's stacks show on their block while the middle still holds
// them, then fly there; the middle shows the new pot at the end.
TEST(TableCourse, ANewSidePotFillsItsBlockFirst)
{
    TableRig rig;
    rig->OnTableMessage(*tabletest::MakeMessage(16, rig->Settings().name, {{"P0T", "30"}}));
    Animate(rig);
    ASSERT_TRUE(AnyPotStackShown(rig, 0));
    ASSERT_FALSE(AnyPotStackShown(rig, 1));
    const CQZBitmap* oldPot = rig->Pictures()->PotStack(0, 0)->LayerBitmap(0);

    rig->OnTableMessage(*tabletest::MakeMessage(16, rig->Settings().name, {{"P0T", "45"}, {"P1T", "20"}}));
    GfxCanvas& scene = *rig->Scene();
    bool blockSeen = false;
    for (int frame = 0; frame < 2000 && scene.Events().Count() > 0 && !blockSeen; ++frame) {
        platform::AdvanceManualClock(30);
        scene.Events().StepAll();
        if (!AnyPotStackShown(rig, 1))
            continue;
        blockSeen = true;
        EXPECT_TRUE(AnyPotStackShown(rig, 0)) << "the middle emptied before the block filled";
        EXPECT_EQ(rig->Pictures()->PotStack(0, 0)->LayerBitmap(0), oldPot) << "the middle shows the new pot already";
        EXPECT_EQ(rig->Board().PotAmountLabel(1)->Text(), "45");
    }
    EXPECT_TRUE(blockSeen);
    Animate(rig);
    EXPECT_TRUE(AnyPotStackShown(rig, 1));
    EXPECT_TRUE(AnyPotStackShown(rig, 0));
}

} // namespace
