// The Hold'em window on the table rig: built by the program's builder, playing the room's
// recorded hand, checked in its model, its hand history and a few pixels.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <string>
#include <vector>

#include "games/holdem/holdem_windows.h"
#include "table/card_faces.h"
#include "gfx/label.h"
#include "gfx/static_label.h"
#include "protocol/message_lines.h"
#include "table/table_factory.h"
#include "table/table_pictures.h"
#include "table_rig.h"

using namespace tabletest;

namespace {

// Records what the chain hands to the game's operations.
class RecordingHoldem final : public CHoldemTablePNLimitDlg {
public:
    RecordingHoldem(TableHost& host, const ZevozOettings& settings, bool replay, GfxImageSet* images)
        : CHoldemTablePNLimitDlg(host, settings, replay, images)
    {
        Dispatcher().SetAdvanceActions(
            [this](CQZMessage&, int32_t cents) { calls.push_back("advance " + std::to_string(cents)); });
    }
    void LoadSeatCards(CQZMessage& message, const TString& prefix, int32_t seat) override
    {
        calls.push_back("load " + ToStd(prefix) + " " + std::to_string(seat));
        CHoldemTablePNLimitDlg::LoadSeatCards(message, prefix, seat);
    }
    std::vector<std::string> calls;
};

std::unique_ptr<CDialogTable> BuildRecording(TableHost& host, const ZevozOettings& settings, bool replay,
                                             GfxImageSet* images)
{
    auto window = std::make_unique<RecordingHoldem>(host, settings, replay, images);
    return window->CreateTableWindow() ? std::move(window) : nullptr;
}

class HoldemWindow : public ::testing::Test {
protected:
    HoldemWindow() { SetTableWindowBuilder('H', &BuildHoldemTableWindow); }
    ~HoldemWindow() override { SetTableWindowBuilder('H', nullptr); }
};

void TakeSeat(TableRig& rig, int32_t seat, const char* chips = "198")
{
    ZevozOeat* record = rig->Seats()->Seat(seat);
    ASSERT_NE(record, nullptr);
    record->name = "tester";
    record->occupant = 3;
    record->chipsText = chips;
    rig.Feed(55, {{"X", std::to_string(seat).c_str()}});
    ASSERT_TRUE(rig->IsSeated());
    ASSERT_EQ(rig->OwnSeat(), seat);
}

std::string RecordedHand(const char* code)
{
    MessageLines lines;
    EXPECT_TRUE(ReadMessageFile(std::string(FP_SOURCE_DIR) + "/server/room/hands/" + code + ".txt", lines));
    return ToStd(WriteMessageLines(lines.messages));
}

// Plays the recorded lines up to (not including) the first line that starts with stop.
void PlayUntil(TableRig& rig, const std::string& hand, const std::string& stop)
{
    const size_t at = hand.find("\n" + stop);
    rig.Play(std::string_view(hand).substr(0, at == std::string::npos ? hand.size() : at + 1));
}

bool ShowsOverFelt(const TableRig& rig, int32_t x, int32_t y)
{
    return rig.Pixel(x, y) != rig->Scene()->Background().Pixel(x, y);
}

} // namespace

TEST_F(HoldemWindow, TheBuilderPicksTheWindowByGameCode)
{
    // One table at a time: offscreen, two windows would hand the activation to and fro.
    {
        TableRig noLimit;
        EXPECT_NE(dynamic_cast<CHoldemTablePNLimitDlg*>(noLimit.window()), nullptr);
    }
    {
        TableRig fixed({{"ET", "HST"}});
        EXPECT_NE(dynamic_cast<CHoldemZevozOtructDlg*>(fixed.window()), nullptr);
    }
    {
        TableRig omaha({{"ET", "OPL"}});
        EXPECT_EQ(dynamic_cast<CHoldemTableDlg*>(omaha.window()), nullptr);
    }
    // A game whose builder was taken back gets no window at all.
    TableRig rig;
    SetTableWindowBuilder('H', nullptr);
    EXPECT_EQ(
        BuildTableWindow(TableWindowClass::kHoldemPNLimit, rig.host, rig->Settings(), false, rig->Scene()->ImageSet()),
        nullptr);
}

TEST_F(HoldemWindow, RecordedHandShowsOwnFacesOtherBacksAndNothingAfterTheFold)
{
    TableRig rig;
    auto* holdem = dynamic_cast<CHoldemTableDlg*>(rig.window());
    ASSERT_NE(holdem, nullptr);
    TakeSeat(rig, 4);
    const std::string hand = RecordedHand("HNL");
    PlayUntil(rig, hand, "19 ");

    const HoldemCardSprites& cards = *holdem->CardSprites();
    const ZevozOeat& own = *rig->Seats()->Seat(4);
    // Own faces in their layers at the sprite's offsets, on the seat's two-card plate.
    const GfxLayerStack* sprite = cards.CardSprite(4);
    ASSERT_TRUE(sprite->IsVisible());
    EXPECT_EQ(sprite->LayerImage(0), holdem::FaceImage(12, 2));
    EXPECT_EQ(sprite->LayerImage(1), holdem::FaceImage(11, 0));
    EXPECT_EQ(sprite->LayerImage(2), holdem::PlateImage(own.place, 2));
    // Beside the own plate, not over it.
    const seats::Point o = cards.HandAt(4);
    EXPECT_EQ(o.x, seats::HandPoint(own.geometry, holdem::kSpriteWidth, holdem::kSpriteHeight).x);
    EXPECT_EQ(sprite->LayerPosition(0).x, o.x + 24);
    EXPECT_EQ(sprite->LayerPosition(1).y, o.y);
    EXPECT_LE(o.y + holdem::kSpriteHeight, seats::PlateBox(own.geometry).top);
    EXPECT_TRUE(ShowsOverFelt(rig, o.x + 12, o.y + 30));
    EXPECT_TRUE(ShowsOverFelt(rig, o.x + 24 + 30, o.y + 30));
    // Two backs at every other seat in the hand, none at the empty ones.
    for (int32_t seat : {0, 1, 2, 3})
        EXPECT_EQ(cards.BackSprite(seat)->LayerImage(0), holdem::BacksImage(rig->Seats()->Seat(seat)->place, 2));
    EXPECT_FALSE(cards.HoldsPicture(5));
    const seats::Point back = rig->Seats()->Seat(1)->geometry.cardPoint;
    EXPECT_TRUE(ShowsOverFelt(rig, back.x + 25, back.y + 25));
    EXPECT_NE(std::find_if(rig.host.sounds.begin(), rig.host.sounds.end(),
                           [](const std::string& s) { return s.find("deal_pocket.wav") != std::string::npos; }),
              rig.host.sounds.end());
    // The own line went into the hand.
    const auto* lines = rig->History().Lines();
    ASSERT_NE(lines, nullptr);
    EXPECT_NE(std::find(lines->begin(), lines->end(), "[2026/12/12 17:00:00] : Seat 5 : tester has Kc Ac"),
              lines->end());

    rig.Feed(19, {{"C", "fold"}, {"X", "4"}});
    EXPECT_FALSE(cards.HoldsPicture(4));
    EXPECT_FALSE(sprite->IsVisible());
    EXPECT_FALSE(holdem->HasOwnCards());
    EXPECT_FALSE(ShowsOverFelt(rig, o.x + 41 + 50, o.y + 9 + 40));
}

TEST_F(HoldemWindow, ShowdownShowsTheHandsAndTheNewHandClearsThem)
{
    TableRig rig;
    auto* holdem = dynamic_cast<CHoldemTableDlg*>(rig.window());
    ASSERT_NE(holdem, nullptr);
    TakeSeat(rig, 4);
    // Up to the showdown's shown hands; the award then gathers the cards.
    PlayUntil(rig, RecordedHand("HNL"), "48 ");
    const HoldemCardSprites& cards = *holdem->CardSprites();
    EXPECT_EQ(cards.CardSprite(0)->LayerImage(1), holdem::FaceImage(23, 0));
    EXPECT_EQ(cards.CardSprite(3)->LayerImage(0), holdem::FaceImage(48, 2));
    EXPECT_FALSE(cards.HoldsPicture(1));
    rig.Feed(22);
    for (int32_t seat = 0; seat < rig->Seats()->SeatCount(); ++seat) {
        EXPECT_FALSE(cards.HoldsPicture(seat)) << seat;
        EXPECT_EQ(rig->Seats()->Seat(seat)->cards[0], kNoCard) << seat;
    }
}

TEST_F(HoldemWindow, ReplayDealsNoBacks)
{
    TableRig replay(nullptr, RigOptions{true});
    auto* holdem = dynamic_cast<CHoldemTableDlg*>(replay.window());
    ASSERT_NE(holdem, nullptr);
    replay.Feed(155, {{"S0C0", "52"}, {"S0C1", "52"}, {"S1C0", "7"}, {"S1C1", "8"}});
    EXPECT_FALSE(holdem->CardSprites()->HoldsPicture(0));
    EXPECT_TRUE(holdem->CardSprites()->HoldsPicture(1));
}

TEST_F(HoldemWindow, FlightsNeedAValidDealer)
{
    TableRig live({{"M", "6"}});
    auto* holdem = dynamic_cast<CHoldemTableDlg*>(live.window());
    ASSERT_NE(holdem, nullptr);
    // A dealer outside six seats changes nothing; the deal then lands without flying.
    live.Feed(2, {{"X", "8"}});
    EXPECT_EQ(holdem->DealerSeat(), -1);
    live.Feed(155, {{"S0C0", "52"}, {"S0C1", "52"}});
    EXPECT_EQ(live->Scene()->Events().Count(), 0);
    EXPECT_TRUE(holdem->CardSprites()->HoldsPicture(0));
    live.Feed(2, {{"X", "5"}});
    EXPECT_EQ(holdem->DealerSeat(), 5);
}

TEST_F(HoldemWindow, ChainCallsTheGameOperations)
{
    SetTableWindowBuilder('H', &BuildRecording);
    TableRig rig;
    auto* window = dynamic_cast<RecordingHoldem*>(rig.window());
    ASSERT_NE(window, nullptr);
    // 14 while watching does nothing; seated it hands on the own chips in cents.
    rig.Feed(14, {{"C", "0"}});
    // 24 visits the seats holding their first key, in order.
    rig.Feed(24, {{"SEAT3CARD0", "52"}, {"SEAT1CARD1", "5"}, {"SEAT0CARD0", "53"}, {"SEAT9CARD0", "1"}});
    // A seat index beyond the table drops the message.
    rig.Feed(24, {{"SEAT2CARD0", "52"}, {"SEATNDX", "9"}});
    TakeSeat(rig, 2, "1,234.50");
    rig.Feed(14, {{"C", "0"}});
    EXPECT_EQ(window->calls, (std::vector<std::string>{"load SEAT0CARD 0", "load SEAT3CARD 3", "advance 123450"}));
    rig.Feed(47, {{"M", "Welcome"}});
    rig.Feed(47, {});
    EXPECT_EQ(ToStd(window->TableMessage()), "Welcome");
    ASSERT_NE(window->Controls().bottomLine, nullptr);
    EXPECT_EQ(ToStd(window->Controls().bottomLine->Text()), "Welcome");
}

namespace {

CStaticLabel* BestHandLabel(const TableRig& rig)
{
    for (CStaticLabel* label : rig->findChildren<CStaticLabel*>())
        if (label->geometry() == QRect(665, 515, 125, 56))
            return label;
    return nullptr;
}

} // namespace

TEST_F(HoldemWindow, BestHandHasItsHeadingOnlyAboveEightHundredBySixHundred)
{
    struct Case {
        ui::Size screen;
        const char* setting;
        const char* text;
    };
    for (const Case& c : {Case{{800, 600}, "1", "Pair of Aces"},
                          Case{{1024, 768}, "1", "Your best hand:\nPair of Aces"}, Case{{1024, 768}, "0", ""}}) {
        TableRig rig(nullptr, RigOptions{false, c.screen});
        rig.host.settings["ShowBestHand"] = c.setting;
        rig.Feed(18, {{"H", "Pair of Aces"}, {"R", "12"}});
        CStaticLabel* label = BestHandLabel(rig);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->LabelText(), c.text) << c.screen.cx;
        EXPECT_EQ(rig->OwnArea().BestHandRank(), 12u);
        // A best hand without a hand text takes the last one away, and its rank with it.
        rig.Feed(18);
        EXPECT_EQ(label->LabelText(), "");
        EXPECT_EQ(rig->OwnArea().BestHandRank(), 0u);
    }
}

TEST_F(HoldemWindow, TurnRingsTheOwnCardsAndGlowsAroundAnotherPlayersPlate)
{
    const auto glows = [](const GfxLayerStack* sprite) {
        const GfxImageId image = sprite && sprite->IsVisible() ? sprite->LayerImage(0) : kNoImage;
        return image >= 0xA0002 && image <= 0xA0004;
    };
    const auto rings = [](const GfxLayerStack* sprite) {
        return sprite && sprite->IsVisible() && sprite->LayerImage(0) == 0x1B0002;
    };
    {
        TableRig rig;
        TakeSeat(rig, 4);
        rig.Feed(155, {{"S4C0", "10"}, {"S4C1", "11"}, {"S3C0", "52"}, {"S3C1", "52"}});
        // Another player's turn: the glow around his plate, no ring out in the felt.
        rig->ShowTurn(3, true);
        const ZevozOeat& other = *rig->Seats()->Seat(3);
        EXPECT_TRUE(glows(other.turnImage[0]));
        EXPECT_FALSE(rings(other.turnImage[1]));
        const ui::Rect glow = other.turnImage[0]->LayerRect(0);
        const seats::Point plate = other.geometry.seatPicture;
        EXPECT_TRUE(glow.left < plate.x && glow.top < plate.y && glow.right > plate.x + 86 &&
                    glow.bottom > plate.y + 28);
        // The own turn: the ring around the own two cards, and the other glow gone.
        rig->ShowTurn(4, true);
        const ZevozOeat& own = *rig->Seats()->Seat(4);
        EXPECT_FALSE(glows(other.turnImage[0]));
        EXPECT_TRUE(rings(own.turnImage[1]));
        const seats::Point hand = dynamic_cast<CHoldemTableDlg*>(rig.window())->CardSprites()->HandAt(4);
        EXPECT_EQ(own.turnImage[1]->Position(), (ui::Point{hand.x - 3, hand.y - 3}));
    }
    // A replay follows every seat's cards with the ring.
    TableRig replay(nullptr, {.replay = true});
    replay->ShowTurn(3, true);
    EXPECT_TRUE(rings(replay->Seats()->Seat(3)->turnImage[1]));
    EXPECT_FALSE(glows(replay->Seats()->Seat(3)->turnImage[0]));
}

TEST_F(HoldemWindow, ShownCardsKeepTheSeatsNameAndPlateOffThem)
{
    TableRig rig;
    TakeSeat(rig, 4);
    const std::string hand = RecordedHand("HNL");
    const size_t show = hand.find("\n24 ");
    ASSERT_NE(show, std::string::npos);
    PlayUntil(rig, hand, "24 ");
    // Seat 0's caption is still up when the showdown shows its cards.
    CQZMessage call(9, rig->Settings().key);
    call.Set("X", "0");
    call.Set("T", "Call");
    rig->OnTableMessage(call);
    const size_t end = hand.find("\n48 ", show);
    rig.Play(std::string_view(hand).substr(show + 1, end - show));
    const ZevozOeat& seat = *rig->Seats()->Seat(0);
    ASSERT_TRUE(IsCard(seat.cards[0]));
    // The hand lies beside the plate: the plate and its name stay, off the cards.
    rig.Settle();
    EXPECT_TRUE(seat.nameRow->IsVisible());
    EXPECT_TRUE(seat.chipsRow->IsVisible());
    rig.Feed(9, {{"X", "0"}, {"B", "170"}});
    EXPECT_TRUE(seat.seatPicture->IsVisible());
    EXPECT_TRUE(seat.nameRow->IsVisible());
    const seats::Point at = dynamic_cast<CHoldemTableDlg*>(rig.window())->CardSprites()->HandAt(0);
    const seats::Box plate = seats::PlateBox(seat.geometry);
    EXPECT_TRUE(at.y >= plate.bottom || at.y + holdem::kSpriteHeight <= plate.top || at.x >= plate.right ||
                at.x + holdem::kSpriteWidth <= plate.left);
}

// The own cards dealt face up keep the amount beside the own blind's chips: every blind on the
// table keeps its amount through the deal.
TEST_F(HoldemWindow, TheOwnBlindKeepsItsAmountThroughTheDeal)
{
    TableRig rig;
    TakeSeat(rig, 4);
    PlayUntil(rig, RecordedHand("HNL"), "18 ");
    ASSERT_TRUE(IsCard(rig->Seats()->Seat(4)->cards[0])) << "the own cards not dealt";
    for (const auto& [seat, amount] : {std::pair{1, "1"}, std::pair{2, "2"}, std::pair{4, "2"}}) {
        SCOPED_TRACE(seat);
        const GfxLabel* label = rig->Pictures()->BetLabel(seat);
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->IsVisible());
        EXPECT_EQ(label->Text(), amount);
    }
}

// A table state rebuilds the whole table: a seat it leaves empty or without card keys holds no
// cards of the hand before, a pot it leaves out holds nothing, and the own seat left out is
// still the player's until the server says he left.
TEST_F(HoldemWindow, ATableStateClearsWhatItLeavesOut)
{
    TableRig rig;
    auto* holdem = dynamic_cast<CHoldemTableDlg*>(rig.window());
    ASSERT_NE(holdem, nullptr);
    TakeSeat(rig, 4);
    rig.Feed(7, {{"H", "77"},
                 {"P0", "30"},
                 {"P1", "12"},
                 {"U", "1"},
                 {"U4N", "tester"},
                 {"U4B", "150"},
                 {"U4D", "0"},
                 {"U4C0", "12"},
                 {"U4C1", "11"},
                 {"U1N", "Penny"},
                 {"U1B", "90"},
                 {"U1D", "0"},
                 {"U1F", "5"},
                 {"U1C0", "52"},
                 {"U1C1", "52"}});
    const HoldemCardSprites& cards = *holdem->CardSprites();
    CTablePictures& pictures = *rig->Pictures();
    ASSERT_TRUE(cards.HoldsPicture(4));
    ASSERT_TRUE(cards.HoldsPicture(1));
    ASSERT_TRUE(pictures.PotStack(1, 0)->IsVisible());
    ASSERT_EQ(rig->Board().PotAmountLabel(1)->Text(), "12");
    rig.host.settings["ShowBestHand"] = "1";
    rig.Feed(18, {{"H", "Pair of Aces"}, {"R", "12"}});
    ASSERT_NE(BestHandLabel(rig)->LabelText(), "");

    const size_t sent = rig.host.game.sent.size();
    rig.Feed(7, {{"H", "1"}, {"U1N", "Penny"}, {"U1B", "95"}, {"U1D", "0"}});
    EXPECT_EQ(BestHandLabel(rig)->LabelText(), "") << "the best hand of a hand the player no longer holds";
    EXPECT_FALSE(cards.HoldsPicture(4));
    EXPECT_FALSE(cards.CardSprite(4)->IsVisible());
    EXPECT_EQ(rig->Seats()->Seat(4)->cards[0], kNoCard);
    EXPECT_FALSE(holdem->HasOwnCards());
    EXPECT_FALSE(cards.HoldsPicture(1));
    for (int32_t pot = 0; pot <= CTablePictures::kSidePots; ++pot)
        for (int32_t k = 0; k < CTablePictures::kSidePotStacks; ++k)
            EXPECT_FALSE(pictures.PotStack(pot, k)->IsVisible()) << pot << " " << k;
    EXPECT_EQ(rig->Board().PotAmountLabel(1)->Text(), "");
    EXPECT_FALSE(rig->Board().PotAmountLabel(1)->IsVisible());
    EXPECT_EQ(rig->Board().PotLabel(1)->Text(), "");
    EXPECT_FALSE(pictures.TotalLabel()->IsVisible());
    for (int32_t k = 0; k < CTablePictures::kBetStacks; ++k)
        EXPECT_FALSE(pictures.BetStack(1, k)->IsVisible());

    // Still seated: a seat confirmation is ignored; the server's word that he left ends it.
    EXPECT_TRUE(rig->IsSeated());
    rig.Feed(55, {{"X", "2"}});
    EXPECT_EQ(rig->OwnSeat(), 4);
    EXPECT_EQ(rig.host.game.sent.size(), sent);
    rig.Feed(9, {{"X", "4"}, {"E", "1"}});
    EXPECT_FALSE(rig->IsSeated());
}
