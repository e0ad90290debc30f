// The window as the factory builds it from a table message: controls, sizes, placement and
// the picture timer.
#include <gtest/gtest.h>

#include <QFontMetrics>

#include "gfx/label.h"
#include "gfx/qz_button.h"
#include "gfx/static_label.h"
#include "gfx/ticker.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "table/table_layout.h"
#include "table_rig.h"

using namespace tabletest;

TEST(TableLayout, LiveAndReplayWindowsDifferAsTheLayoutSays)
{
    for (bool replay : {false, true}) {
        SCOPED_TRACE(replay ? "replay" : "live");
        TableRig rig(nullptr, RigOptions{replay});
        ASSERT_TRUE(rig.window());
        EXPECT_EQ(rig->Controls().ticker != nullptr, !replay);
        EXPECT_EQ(rig->Controls().suggestion != nullptr, !replay);
        EXPECT_EQ(rig.host.CountPosts(TableHost::kShowChat), replay ? 0 : 1);
        for (const auto& control : tablelayout::kReplayControls) {
            ui::PushButton* button = rig->Replays().Button(control.id);
            EXPECT_EQ(button != nullptr && button->IsShown(), replay) << control.caption;
        }
        EXPECT_EQ(rig->Replays().HandList() != nullptr, replay);
        // The lobby, close and menu buttons are always there; the manager button only live.
        EXPECT_TRUE(rig->Controls().SkinButton(0)->IsShown());
        EXPECT_TRUE(rig->Controls().SkinButton(2)->IsShown());
        EXPECT_TRUE(rig->Controls().SkinButton(8)->IsShown());
        EXPECT_EQ(rig->Controls().SkinButton(3)->IsShown(), !replay);
        EXPECT_EQ(rig->Actions().Button(0)->IsShown(), !replay);
        EXPECT_TRUE(rig.host.game.sent.empty());
    }
}

TEST(TableLayout, ClientAreaIsThePictureAndTheTitleNamesTheTable)
{
    TableRig rig;
    ASSERT_TRUE(rig->Picture());
    EXPECT_EQ(rig->ClientRect().Width(), rig->Picture()->Width());
    EXPECT_EQ(rig->ClientRect().Height(), rig->Picture()->Height());
    EXPECT_EQ(rig->Title(), "Local Hold'em - 1/2 - Holdem NL - FerrowPoker");
    // Play money: the rake button is not made, the chip buttons are made hidden.
    EXPECT_EQ(rig->Controls().SkinButton(5), nullptr);
    ASSERT_NE(rig->Controls().SkinButton(6), nullptr);
    EXPECT_FALSE(rig->Controls().SkinButton(6)->IsShown());
    // The boxes wait for the player to sit down.
    EXPECT_FALSE(rig->Actions().SitOutBox()->IsShown());
    EXPECT_EQ(rig->Actions().SitOutBox()->Text(), "Sit Out Next Hand");
}

TEST(TableLayout, SmallScreensMoveTheWindowToTheTopLeft)
{
    struct Case {
        ui::Size screen;
        bool moved;
        bool smallSuggestion;
    };
    for (const Case& c :
         {Case{{800, 600}, true, true}, Case{{1152, 864}, true, false}, Case{{1280, 1024}, false, false}}) {
        SCOPED_TRACE(std::to_string(c.screen.cx) + "x" + std::to_string(c.screen.cy));
        TableRig rig(nullptr, RigOptions{false, c.screen});
        if (c.moved)
            EXPECT_EQ(rig->pos(), QPoint(0, 1));
        else
            EXPECT_NE(rig->pos(), QPoint(0, 1));
        ASSERT_TRUE(rig->Controls().suggestion);
        const ui::Rect expected =
            c.smallSuggestion ? tablelayout::kSuggestionSmallScreen : tablelayout::kSuggestionLargeScreen;
        EXPECT_EQ(rig->Controls().suggestion->pos(), QPoint(expected.left, expected.top));
    }
}

TEST(TableLayout, PictureTimerRunsOnlyWhileThereIsWork)
{
    TableRig rig;
    EXPECT_FALSE(rig->HasTimer(TableTimers::kPicture));
    // A rake message changes nothing on the felt: still idle.
    rig->OnTableMessage(*MakeMessage(46, rig->Settings().name, {{"R", "0.50"}}));
    EXPECT_FALSE(rig->HasTimer(TableTimers::kPicture));
    // A seat's cards queue a redraw: the timer runs until it has been drawn.
    auto cards = MakeMessage(24, rig->Settings().name, {{"SEAT3CARD0", "12"}, {"SEAT3CARD1", "40"}});
    rig->OnTableMessage(*cards);
    EXPECT_TRUE(rig->HasTimer(TableTimers::kPicture));
    rig.Settle();
    EXPECT_FALSE(rig->HasTimer(TableTimers::kPicture));
}

TEST(TableLayout, BoxesShowWhileSeatedAndPopUpFollowsTheSetting)
{
    TableRig rig;
    rig->SetSeated(true);
    for (uint32_t id : {1040u, 1041u, 1042u, 1114u})
        EXPECT_TRUE(rig->Actions().Box(id)->IsShown()) << id;
    EXPECT_EQ(rig->Actions().Box(1042)->GetCheck(), 1);

    rig.host.settings["Enable table pop-up to front"] = "0";
    rig->PopUpToFront(false);
    EXPECT_FALSE(rig->IsFlashing());
    rig.host.settings["Enable table pop-up to front"] = "1";
    rig->PopUpToFront(false);
    EXPECT_TRUE(rig->IsFlashing());
    rig.host.settings["Enable table pop-up to front"] = "0";
    rig->PopUpToFront(true);
    EXPECT_FALSE(rig->IsFlashing());
}

TEST(TableLayout, ChangedOptionsAreSeenWithoutATimer)
{
    TableRig rig;
    ASSERT_FALSE(rig->HasTimer(TableTimers::kPicture));
    ZevozOeat* seat = rig->Seats()->Seat(0);
    ASSERT_TRUE(seat->nameRow);
    const ui::Rect withAvatars = seat->nameRow->Rect();
    rig.Feed(7, {{"U2N", "ann"}, {"U2B", "90"}, {"U2A", "5"}});
    const GfxLayerStack* plate = rig->Seats()->Seat(2)->seatPicture;
    ASSERT_TRUE(plate && plate->IsVisible());
    rig.host.settings["ShowAvatars"] = "0";
    rig->OnOptionsChanged();
    EXPECT_NE(seat->nameRow->Rect(), withAvatars);
    EXPECT_FALSE(rig->Timers().Option(TableTimers::kShowAvatars));
    // A seated player's avatar goes at once, not at the next seating.
    EXPECT_FALSE(plate->IsVisible());
    rig.host.settings["ShowAvatars"] = "1";
    rig->OnOptionsChanged();
    EXPECT_TRUE(plate->IsVisible());
}

// The banner dims the felt under a box sized to its lines: a split pot's three lines get a box
// three lines tall, a short line a small one, and nothing is dimmed once it is empty.
TEST(TableLayout, TheStatusLineDimsABoxSizedToItsText)
{
    TableRig rig;
    const GfxLabel* banner = rig->Controls().statusLine;
    ASSERT_NE(banner, nullptr);
    rig->SetStatusLine("Mabel wins 27.50\nOrla wins 55\ndemo wins 27.50");
    rig.Settle();
    const ui::Rect three = banner->Rect();
    // Its lowest corner, clear of the text, is dimmed.
    const int32_t x = three.left + 1, y = three.bottom - 2;
    const ui::ColorRef felt = rig->Picture()->Pixel(x, y);
    const ui::ColorRef dimmed = rig.Pixel(x, y);
    EXPECT_NE(dimmed, felt);
    EXPECT_LE(ui::GreenOf(dimmed), ui::GreenOf(felt));
    const int32_t lineHeight = banner->Font()->Spec().height;
    EXPECT_GE(three.Height(), 3 * lineHeight);

    rig->SetStatusLine("Showdown!");
    rig.Settle();
    const ui::Rect one = banner->Rect();
    EXPECT_LT(one.Height(), 2 * lineHeight);
    EXPECT_LT(one.Width(), three.Width());
    EXPECT_EQ(rig.Pixel(x, y), felt) << "the three lines' box stayed dimmed";

    rig->SetStatusLine("");
    rig.Settle();
    EXPECT_EQ(rig.Pixel(one.left + 1, one.top + 1), rig->Picture()->Pixel(one.left + 1, one.top + 1));
}

// The skin's avatar is a plate with the portrait at its left end: the seat's name and chips are
// written on the rest of it, at every table size.
TEST(TableLayout, NamesAndChipsLieOnTheSeatPlates)
{
    for (const char* seatCount : {"2", "6", "9"}) {
        SCOPED_TRACE(seatCount);
        TableRig rig({{"M", seatCount}});
        CTable& seats = *rig->Seats();
        CQZMessage state(7, rig->Settings().name);
        for (int32_t i = 0; i < seats.SeatCount(); ++i) {
            const std::string seat = "U" + std::to_string(i);
            state.Set(TString(seat + "N"), "Kestrel");
            state.Set(TString(seat + "B"), "1234");
        }
        rig.Feed(state);
        for (int32_t i = 0; i < seats.SeatCount(); ++i) {
            SCOPED_TRACE(i);
            const ZevozOeat& seat = *seats.Seat(i);
            const seats::Point plate = seat.geometry.seatPicture;
            ASSERT_TRUE(seat.seatPicture && seat.nameRow && seat.chipsRow);
            EXPECT_TRUE(seat.seatPicture->IsVisible());
            const ui::Rect name = seat.nameRow->Rect();
            const ui::Rect chips = seat.chipsRow->Rect();
            for (const ui::Rect& row : {name, chips}) {
                EXPECT_GE(row.left, plate.x + seats::kPortraitWidth);
                EXPECT_LE(row.right, plate.x + seats::kPlateWidth);
                EXPECT_GE(row.top, plate.y);
                EXPECT_LE(row.bottom, plate.y + seats::kPlateHeight);
            }
            EXPECT_LE(name.bottom, chips.top);
            // Text in each row: a pixel unlike the plate at the row's right end (the plate
            // shades from top to bottom only).
            for (const ui::Rect& row : {name, chips}) {
                bool drawn = false;
                for (int32_t y = row.top; y < row.bottom && !drawn; ++y)
                    for (int32_t x = row.left; x < row.right - 1 && !drawn; ++x)
                        drawn = rig.Pixel(x, y) != rig.Pixel(row.right - 1, y);
                EXPECT_TRUE(drawn);
            }
        }
    }
}

// A ring table's news strip runs over the skin's own strip picture, not over the felt.
TEST(TableLayout, TheNewsStripLiesOnTheSkinsStripPicture)
{
    TableRig rig;
    CQZTicker* ticker = rig->Controls().ticker;
    ASSERT_NE(ticker, nullptr);
    EXPECT_EQ(ticker->Backdrop(), tablelayout::kTickerStrip);
    EXPECT_EQ(ticker->BackdropAt().x, 0);
    EXPECT_EQ(ticker->BackdropAt().y, 0);
    // The picture covers the whole strip.
    GfxFrameRect frame{};
    ASSERT_EQ(rig.images().GetFrameRect(tablelayout::kTickerStrip, frame), 0);
    EXPECT_GE(frame.width, tablelayout::kTickerRect.Width());
    EXPECT_GE(frame.height, tablelayout::kTickerRect.Height());
    // The strip ends clear of the Menu button beside it: its text is cut at its own end, never
    // where it reads as run under the button.
    CQZNotifyButton* menu = rig->Controls().SkinButton(8);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->objectName(), "menuButton");
    const QRect strip = ticker->geometry();
    EXPECT_GE(menu->geometry().left() - strip.right(), 6);
}

// The room's longest answers with their keys still read on one line of their action button:
// a wrapped caption is cramped into a face made for one line.
TEST(TableLayout, LongActionCaptionsKeepToOneLine)
{
    TableRig rig;
    rig.host.settings["hotkeys"] = "1";
    rig.Feed(55, {{"X", "2"}});
    ASSERT_TRUE(rig->IsSeated());
    rig.Feed(
        4, {{"Q", "1"}, {"T", "POSTBLIND_N"}, {"a", "Post Big Blind"}, {"b", "Sit Out"}, {"c", "Wait for Big Blind"}});
    for (int i = 0; i < 3; ++i) {
        CQZNotifyButton* button = rig->Actions().Button(i);
        ASSERT_TRUE(button && button->isVisible()) << i;
        const std::string caption = button->Text();
        SCOPED_TRACE(caption);
        ASSERT_NE(caption.find("(F"), std::string::npos);
        button->Grab();
        ASSERT_NE(button->CaptionFont(), nullptr);
        const int room = button->width() - 12;
        EXPECT_LE(QFontMetrics(button->CaptionFont()->QtFont()).horizontalAdvance(QString::fromStdString(caption)),
                  room);
    }
}

// The play-money print lies in the felt's band between the board and the bottom seat's bet:
// neither the board's cards nor that seat's amount or chips are drawn over it.
TEST(TableLayout, ThePlayMoneyPrintLeavesTheBoardAndTheBottomSeatsBetClear)
{
    // One table at a time: offscreen, two windows would hand the activation to and fro.
    CQZBitmap printed, plain;
    {
        TableRig play;
        printed = play->Scene()->Background();
    }
    {
        TableRig real({{"QZ", "REAL"}});
        plain = real->Scene()->Background();
    }
    ASSERT_FALSE(printed.IsNull());
    ASSERT_EQ(printed.Width(), plain.Width());
    // One stack or two in front of the bottom seat (place 4): the chips and the amount above them.
    const ui::Rect clear[] = {{381, 333, 410, 353}, {362, 317, 410, 337}, {362, 332, 410, 388}};
    for (const ui::Rect& r : clear)
        for (int32_t y = r.top; y < r.bottom; ++y)
            for (int32_t x = r.left; x < r.right; ++x)
                ASSERT_EQ(printed.Pixel(x, y), plain.Pixel(x, y)) << x << "," << y;
    // The board's cards stand above it; it is printed all the same.
    int32_t top = -1;
    for (int32_t y = 0; y < printed.Height() && top < 0; ++y)
        for (int32_t x = 300; x < 490 && top < 0; ++x)
            if (printed.Pixel(x, y) != plain.Pixel(x, y))
                top = y;
    EXPECT_GE(top, 288);
}
