// The seat animations played on a real table window: flights counted in frames of the
// picture timer, captions on the manual clock, the bet pulse's fonts.
#include <gtest/gtest.h>

#include "games/common/game_windows.h"
#include "games/holdem/holdem_windows.h"
#include "table/card_faces.h"
#include "platform/sys/clock.h"
#include "table/model/seat_animation_plan.h"
#include "table/table_factory.h"
#include "table/table_layout.h"
#include "table/table_pictures.h"
#include "table/widgets/evt_ani_label.h"
#include "table_rig.h"

namespace {

using tabletest::TableRig;

// Steps the scene's events frame by frame until none is left; the frames it took.
int FramesToEnd(CDialogTable& table, int limit = 200)
{
    int frames = 0;
    while (table.Scene()->Events().Count() > 0 && frames < limit) {
        table.Scene()->Events().StepAll();
        ++frames;
    }
    return frames;
}

TEST(SeatAnimations, ADealtCardLandsOnItsBoardSlotAfterItsFlight)
{
    TableRig rig;
    CDialogTable& table = *rig;
    const int32_t card = 12; // the ace of clubs
    table.Board().AnimateDealCard(3, 2, card);
    GfxLayerStack& slot = *table.Board().CardSlot(2);
    const ui::Point target = tablelayout::kPoints[size_t(tablelayout::kFirstCardSlot + 2)];
    EXPECT_EQ(slot.Position().x, target.x);
    EXPECT_EQ(slot.Position().y, target.y);
    // Five frames of flight and the frame that ends it; the card shows in the next.
    for (int i = 0; i < 6; ++i)
        table.Scene()->Events().StepAll();
    EXPECT_NE(slot.LayerImage(0), MakeImageId(kSheetCommCards, CardPictureIndex(card)));
    EXPECT_EQ(FramesToEnd(table), 1);
    EXPECT_EQ(slot.LayerImage(0), MakeImageId(kSheetCommCards, CardPictureIndex(card)));
    EXPECT_TRUE(slot.IsVisible());
    // Ending every animation at once lands the card too.
    table.Board().AnimateDealCard(3, 3, card);
    table.Scene()->FinishEvents();
    EXPECT_EQ(table.Board().CardSlot(3)->LayerImage(0), MakeImageId(kSheetCommCards, CardPictureIndex(card)));
    // No flight for a slot or seat that does not exist.
    table.Board().AnimateDealCard(3, 5, card);
    table.Board().AnimateDealCard(9, 0, card);
    EXPECT_EQ(table.Scene()->Events().Count(), 0);
}

TEST(SeatAnimations, GatheredCardsHideIncludingOneStillInFlight)
{
    TableRig rig;
    CDialogTable& table = *rig;
    table.Board().SetCardPicture(0, 1);
    table.Board().SetCardPicture(1, 2);
    table.Board().AnimateDealCard(0, 2, 3);
    table.Board().AnimateCardsToMarker(4);
    // The cancelled flight does not land when everything ends at once.
    table.Scene()->FinishEvents();
    for (int32_t k = 0; k < 3; ++k) {
        EXPECT_FALSE(table.Board().CardSlot(k)->IsVisible()) << k;
        EXPECT_EQ(table.Board().CardSlot(k)->LayerImage(0), kNoImage) << k;
    }
    // A card set at once goes back too.
    table.Board().SetCardPicture(4, 9);
    table.Board().AnimateCardsToMarker(4);
    EXPECT_EQ(table.Scene()->Events().Count(), 1);
}

TEST(SeatAnimations, MarkerTravelsSeatBySeatAndIgnoresSeatsThatDoNotExist)
{
    TableRig rig({{"M", "6"}});
    CDialogTable& table = *rig;
    ASSERT_EQ(table.Seats()->SeatCount(), 6);
    table.SeatView().SetSeatMarker(5);
    ASSERT_TRUE(table.SeatView().MarkerSprite(5)->IsVisible());

    table.SeatView().AnimateMarkerMove(5, 1);
    // Hide, two moves (5 > 0 > 1) of five frames and an ending frame each, show.
    EXPECT_EQ(FramesToEnd(table), 1 + 2 * 6 + 1);
    EXPECT_FALSE(table.SeatView().MarkerSprite(5)->IsVisible());
    EXPECT_TRUE(table.SeatView().MarkerSprite(1)->IsVisible());
    EXPECT_EQ(table.SeatView().MarkerSprite(1)->LayerImage(0), seatanim::kMarkerImage);
    for (int32_t seat = 0; seat < 6; ++seat)
        EXPECT_EQ(table.Seats()->Seat(seat)->markerImage, seat == 1 ? seatanim::kMarkerImage : seatanim::kNoImage);

    // A target outside the seats: nothing queued, the marker stays.
    table.SeatView().AnimateMarkerMove(1, 9);
    table.SeatView().AnimateMarkerMove(1, 6);
    EXPECT_EQ(table.Scene()->Events().Count(), 0);
    EXPECT_TRUE(table.SeatView().MarkerSprite(1)->IsVisible());
    // An origin outside them places the marker directly, and none stays behind.
    table.SeatView().AnimateMarkerMove(9, 3);
    EXPECT_EQ(FramesToEnd(table), 1);
    EXPECT_TRUE(table.SeatView().MarkerSprite(3)->IsVisible());
    EXPECT_FALSE(table.SeatView().MarkerSprite(1)->IsVisible());
}

TEST(SeatAnimations, DealerMessageMovesTheMarker)
{
    TableRig rig({{"M", "6"}});
    rig.Feed(2, {{"X", "4"}});
    EXPECT_TRUE(rig->SeatView().MarkerSprite(4)->IsVisible());
    rig.Feed(2, {{"X", "0"}});
    EXPECT_TRUE(rig->SeatView().MarkerSprite(0)->IsVisible());
    EXPECT_FALSE(rig->SeatView().MarkerSprite(4)->IsVisible());
    rig.Feed(2, {{"X", "9"}});
    rig.Feed(2, {{"X", "seat"}});
    rig.Feed(2, {{"X", "2"}});
    EXPECT_TRUE(rig->SeatView().MarkerSprite(2)->IsVisible());
    EXPECT_FALSE(rig->SeatView().MarkerSprite(0)->IsVisible());
}

TEST(SeatAnimations, CaptionGivesWayToNameAndChipsAfterItsOwnDelay)
{
    TableRig rig;
    CDialogTable& table = *rig;
    ZevozOeat& seat = *table.Seats()->Seat(2);
    seat.chipsText = "12.50";
    table.SeatView().ShowSeatAction(2, "Bet");
    table.Scene()->Events().StepAll();
    EXPECT_TRUE(seat.statusLabel->IsVisible());
    EXPECT_EQ(ToStd(seat.statusLabel->Text()), "Bet");
    EXPECT_FALSE(seat.nameRow->IsVisible());
    EXPECT_FALSE(seat.chipsRow->IsVisible());

    platform::AdvanceManualClock(1000);
    table.Scene()->Events().StepAll();
    table.SeatView().ShowSeatAction(2, "Raise");
    table.Scene()->Events().StepAll();
    platform::AdvanceManualClock(499);
    table.Scene()->Events().StepAll();
    EXPECT_FALSE(seat.nameRow->IsVisible());
    // The first caption's restore comes 1500 ms after it, the second's does not wait for it.
    platform::AdvanceManualClock(1);
    table.Scene()->Events().StepAll();
    EXPECT_TRUE(seat.nameRow->IsVisible());
    EXPECT_TRUE(seat.chipsRow->IsVisible());
    EXPECT_FALSE(seat.statusLabel->IsVisible());
    EXPECT_TRUE(table.SeatView().RaisedThisRound());
    // A dealt card starts a new round of raises.
    table.Board().AnimateDealCard(2, 0, 1);
    EXPECT_FALSE(table.SeatView().RaisedThisRound());
}

// A seat update while an action caption is up (the blinds' captions come with the seats'
// new chips) keeps the rows under the caption until it ends.
TEST(SeatAnimations, ASeatUpdateUnderACaptionWaitsForItsEnd)
{
    TableRig rig;
    CDialogTable& table = *rig;
    ZevozOeat& seat = *table.Seats()->Seat(2);
    seat.occupant = 2;
    seat.name = "Gideon";
    seat.chipsText = "655";
    table.SeatView().ShowSeatAction(2, "Small Blind");
    table.Scene()->Events().StepAll();
    for (const auto& update : {&SeatDisplay::ShowSeatStatus, &SeatDisplay::ShowSeatPlayer}) {
        (table.SeatView().*update)(2);
        EXPECT_TRUE(seat.statusLabel->IsVisible());
        EXPECT_FALSE(seat.nameRow->IsVisible());
        EXPECT_FALSE(seat.chipsRow->IsVisible());
    }
    platform::AdvanceManualClock(1500);
    table.Scene()->Events().StepAll();
    EXPECT_FALSE(seat.statusLabel->IsVisible());
    EXPECT_TRUE(seat.nameRow->IsVisible());
    EXPECT_EQ(ToStd(seat.nameRow->Text()), "Gideon");
}

// A game layer that shows captions at every seat, cards or not.
class CaptionsEverywhere : public CHoldemTablePNLimitDlg {
public:
    CaptionsEverywhere(TableHost& host, const ZevozOettings& settings, bool replay, GfxImageSet* images)
        : CHoldemTablePNLimitDlg(host, settings, replay, images)
    {
        SeatView().SetCardPolicy({SeatDisplay::CardPolicy::Cards::kBesidePlate, nullptr, nullptr});
    }
};

std::unique_ptr<CDialogTable> BuildCaptionsEverywhere(TableHost& host, const ZevozOettings& settings, bool replay,
                                                      GfxImageSet* images)
{
    return gamewindows::Build<CaptionsEverywhere>(host, settings, replay, images);
}

TEST(SeatAnimations, BettingWithNoChipsLeftShowsAllInAndCheckingNever)
{
    {
        SetTableWindowBuilder('H', &BuildCaptionsEverywhere);
        TableRig rig;
        SetTableWindowBuilder('H', &BuildHoldemTableWindow);
        CDialogTable& table = *rig;
        ZevozOeat& seat = *table.Seats()->Seat(4);
        seat.cards[0] = 7;
        seat.chipsText = "0";
        seat.chipsRow->SetText("0");
        const size_t sounds = rig.host.sounds.size();
        table.SeatView().ShowSeatAction(4, "Check");
        EXPECT_EQ(ToStd(seat.chipsRow->Text()), "0");
        EXPECT_EQ(rig.host.sounds.size(), sounds + 1);
        table.SeatView().SetSoundOn(false);
        table.SeatView().ShowSeatAction(4, "Check");
        EXPECT_EQ(rig.host.sounds.size(), sounds + 1);
        table.SeatView().ShowSeatAction(4, "Call");
        EXPECT_EQ(ToStd(seat.chipsRow->Text()), "* All In *");
        EXPECT_EQ(seat.chipsRow->Color(), ui::ColorRef(0x0000FFFF));
    }
    // The base rule: a seat whose cards are known shows no caption.
    TableRig rig;
    // The core's rule for a game whose faces lie over the plate.
    rig->SeatView().SetCardPolicy({SeatDisplay::CardPolicy::Cards::kOverPlate, nullptr, nullptr});
    rig->Seats()->Seat(4)->cards[0] = 7;
    rig->SeatView().ShowSeatAction(4, "Fold");
    EXPECT_FALSE(rig->Seats()->Seat(4)->statusLabel->IsVisible());
}

// The bet amount swells for ten frames, shrinks for ten, and stays in bold of the base height.
TEST(SeatAnimations, BetPulseRunsItsTwentyHeightsAndEndsInBoldBase)
{
    GfxLabel label;
    label.Setup(ui::Rect{0, 0, 40, 20}, &ui::Font::Default(), "$5", true);
    CQZEvtAniLabel pulse(nullptr, &label);
    std::vector<int32_t> heights;
    bool more = true;
    while (more && heights.size() < 40) {
        more = pulse.Step();
        heights.push_back(label.Font()->Spec().height);
        EXPECT_TRUE(label.OwnsFont());
    }
    const std::vector<int32_t> expected = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                                           24, 23, 22, 21, 20, 19, 18, 17, 16, 15};
    EXPECT_EQ(heights, expected);
    EXPECT_EQ(label.Font()->Spec().weight, 700);
    EXPECT_EQ(label.Font()->Spec().face, "VERDANA");
    EXPECT_TRUE(label.IsVisible());

    CQZEvtAniLabel orphan(nullptr, nullptr);
    EXPECT_FALSE(orphan.Step());
}

TEST(SeatAnimations, BetPulseFollowsTheSettingAndTheGroupsRoom)
{
    TableRig rig;
    CDialogTable& table = *rig;
    CTablePictures& pictures = *rig->Pictures();
    rig.host.settings["AnimateBetAmounts"] = "0";
    pictures.DrawSeatBet(1, 300, 100);
    EXPECT_EQ(table.Scene()->Events().Count(), 0);
    EXPECT_FALSE(pictures.BetLabel(1)->OwnsFont());

    rig.host.settings["AnimateBetAmounts"] = "1";
    pictures.DrawSeatBet(1, 300, 100);
    EXPECT_EQ(table.Scene()->Events().Count(), 1);
    // A second bet at the seat restarts the pulse instead of running two at once.
    pictures.DrawSeatBet(1, 500, 100);
    table.Scene()->Events().StepAll();
    EXPECT_EQ(table.Scene()->Events().Count(), 1);
    EXPECT_EQ(pictures.BetLabel(1)->Font()->Spec().height, 16);
    table.Scene()->Events().StepAll();
    EXPECT_EQ(pictures.BetLabel(1)->Font()->Spec().height, 17);
    // Ended at once, the amount is not left swollen.
    table.Scene()->FinishEvents();
    EXPECT_EQ(pictures.BetLabel(1)->Font()->Spec().height, 15);

    EventGroup full(table.Scene());
    for (int i = 0; i < seatanim::kMaxGroupEvents; ++i)
        full.Add(new CQZEvtLabel(table.Scene(), nullptr));
    std::array<CQZBitmap*, 4> stacks = {};
    for (int32_t k = 0; k < 4; ++k)
        stacks[size_t(k)] = pictures.BetStack(1, k)->LayerBitmap(0);
    pictures.AnimateBetAmount(1, 300, stacks, &full);
    EXPECT_EQ(full.Count(), seatanim::kMaxGroupEvents);
    EventGroup roomy(table.Scene());
    pictures.AnimateBetAmount(1, 300, stacks, &roomy);
    EXPECT_EQ(roomy.Count(), 2); // the label's step and its pulse
}

} // namespace

namespace {

TEST(SeatAnimations, EmptiedSeatsShowTheirPictures)
{
    TableRig rig;
    ZevozOeat& seat = *rig->Seats()->Seat(3);
    seat.name = "Marlowe";
    seat.chipsText = "40";
    rig->Pictures()->SetSeatAvatar(3, 5);
    rig->SeatView().EmptySeat(3, 1);
    EXPECT_EQ(seat.occupant, kHeldSeat);
    EXPECT_TRUE(seat.name.empty() && seat.chipsText.empty());
    EXPECT_EQ(seat.seatPicture->LayerImage(0), seatanim::kReservedSeatImage);
    EXPECT_TRUE(seat.seatPicture->IsVisible());
    // The plate's rounded corners show the felt, not the key colour, though the seat's avatar
    // drew opaque before.
    const ui::Point corner = seat.seatPicture->Position();
    EXPECT_NE(rig.Pixel(corner.x, corner.y), ui::Rgb(255, 0, 255));
    // A free seat offers itself while the player has none; once seated he is offered none.
    rig->SeatView().EmptySeat(3, 0);
    EXPECT_EQ(seat.occupant, kEmptySeat);
    EXPECT_EQ(seat.seatPicture->LayerImage(0), seatanim::kActiveSeatImage);
    rig.Feed(55, {{"X", "1"}});
    rig->SeatView().EmptySeat(3, 0);
    EXPECT_EQ(seat.seatPicture->LayerImage(0), kNoImage);
    // A private table offers its free seats only to an account that may sit there.
    for (const bool vip : {false, true}) {
        TableRig privateTable({{"VIP", "1"}});
        privateTable.host.vip = vip;
        privateTable->SeatView().EmptySeat(3, 0);
        EXPECT_EQ(privateTable->Seats()->Seat(3)->seatPicture->LayerImage(0),
                  vip ? seatanim::kActiveSeatImage : kNoImage)
            << "vip " << vip;
    }
    // Seats that do not exist change nothing.
    rig->SeatView().EmptySeat(9, 1);
    rig->SeatView().ShowSeatImage(-1);
    rig->SeatView().SetSeatMarker(12);
    for (int32_t s = 0; s < rig->Seats()->SeatCount(); ++s)
        EXPECT_EQ(rig->Seats()->Seat(s)->markerImage, seatanim::kNoImage);
}

} // namespace

TEST(SeatAnimations, ATwoWordCaptionShowsWholeOnTheSeatsPlate)
{
    TableRig rig({{"M", "9"}});
    rig.host.settings["ShowAvatars"] = "1";
    rig.Feed(7, {{"U1N", "ann"}, {"U1B", "90"}, {"U1A", "5"}});
    ASSERT_TRUE(rig->Timers().Option(TableTimers::kShowAvatars));
    const ZevozOeat& seat = *rig->Seats()->Seat(1);
    rig->SeatView().ShowSeatAction(1, "Small Blind");
    rig->Scene()->Events().StepAll();
    for (int i = 0; i < 3 && rig->Scene()->HasWork(); ++i)
        rig->StepPicture();
    ASSERT_TRUE(seat.statusLabel->IsVisible());
    const seats::Box box = seats::PlateTextBox(seat.geometry);
    const ui::Rect drawn = seat.statusLabel->DrawnRect();
    EXPECT_FALSE(drawn.IsEmpty());
    EXPECT_TRUE(drawn.left >= box.left && drawn.right <= box.right && drawn.top >= box.top &&
                drawn.bottom <= box.bottom)
        << drawn.left << "," << drawn.top << "-" << drawn.right << "," << drawn.bottom << " outside " << box.left << ","
        << box.top << "-" << box.right << "," << box.bottom;
}
