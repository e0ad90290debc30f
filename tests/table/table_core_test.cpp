// The window core's own parts: the manager contact, the seat's tooltip, private tables, options
// changed while the table is open, activation and keys, more chips and the free seats at opening.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>

#include "gfx/label.h"
#include "gfx/layer_stack.h"
#include "gfx/msg_box.h"
#include "gfx/sheet_table.h"
#include "gfx/static_label.h"
#include "gfx/tooltip.h"
#include "platform/ui/edit_box.h"
#include "table/side_panel/control_chat.h"
#include "table/side_panel/control_dlg.h"
#include "table/table_graphics.h"
#include "table/table_layout.h"
#include "table/table_pictures.h"
#include "table/table_timers.h"
#include "table_rig.h"

using namespace tabletest;

namespace {

// Two players: Penny at seat 1 with her details, Otto at seat 6; the other seats free.
constexpr char kState[] =
    R"(7 "Local Hold'em" D=0 H=5001 U1N=Penny U1I=Penny U1B=90 U1D=0 U1L=Dublin U1A=2 U1M="Regular since 2019" U6N=Otto U6I=Otto U6B=120 U6D=0 U6A=3)";

// The tip code finds a seat by the pointer's position, so the centre of the hit rectangle lands on
// the seat wherever the layout puts it.
ui::Point Middle(const ZevozOeat& seat)
{
    return ui::Point{(seat.hit.left + seat.hit.right) / 2, (seat.hit.top + seat.hit.bottom) / 2};
}

} // namespace

// The logged-in state alone decides which box the button's message brings up.
TEST(TableCore, TheManagerButtonAsksTheSidePanelsQuestion)
{
    for (const bool loggedIn : {true, false}) {
        SCOPED_TRACE(loggedIn ? "logged in" : "logged out");
        TableRig rig;
        rig.host.hasLobby = true;
        rig.host.loggedIn = loggedIn;
        rig->Send(tablelayout::kContactManagerMessage);
        // The box is looked for only after the pending Qt events have run.
        QCoreApplication::processEvents();
        const std::vector<CQZMsgBox*> boxes = ShownMsgBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->Title(), loggedIn ? "Contacting host ?" : "Login first");
        // Boxes left open would be counted by the next pass, or by a later test that expects
        // exactly one.
        CloseMsgBoxes();
    }
}

// Follows the tip through its two timers: tracking a seat starts kSeatTip, showing the tip ends
// that one and starts kSeatTipHide. The test calls ShowSeatTip and HideSeatTip itself instead of
// waiting for either.
TEST(TableCore, ASeatsTooltipShowsItsPlayerLineAfterTheTimer)
{
    for (const bool misc : {false, true}) {
        SCOPED_TRACE(misc ? "playermisc" : "no playermisc");
        TableRig rig;
        rig.host.settings["playermisc"] = misc ? "1" : "0";
        rig.Play(kState);
        const ZevozOeat& penny = *rig->Seats()->Seat(1);
        rig->SeatView().TrackSeatTip(Middle(penny));
        EXPECT_TRUE(rig->HasTimer(TableTimers::kSeatTip));
        // The tip object may not exist before its first showing, so null counts as not shown.
        EXPECT_TRUE(rig->SeatView().SeatTip() == nullptr || !rig->SeatView().SeatTip()->IsTipShown())
            << "not before the timer";

        rig->SeatView().ShowSeatTip();
        ASSERT_NE(rig->SeatView().SeatTip(), nullptr);
        EXPECT_TRUE(rig->SeatView().SeatTip()->IsTipShown());
        // The chips part is taken from the seat's own text, so the test does not depend on how
        // amounts are formatted. The U1M text follows on a third line only with "playermisc" on.
        const std::string line = "Penny (Dublin)\n" + ToStd(penny.chipsText);
        EXPECT_EQ(rig->SeatView().SeatTip()->Text(), misc ? line + "\nRegular since 2019" : line);
        EXPECT_FALSE(rig->HasTimer(TableTimers::kSeatTip));
        EXPECT_TRUE(rig->HasTimer(TableTimers::kSeatTipHide));

        // Moving within the seat keeps it; three seconds later, or off the seat, it goes.
        rig->SeatView().TrackSeatTip(ui::Point{Middle(penny).x + 1, Middle(penny).y});
        EXPECT_TRUE(rig->SeatView().SeatTip()->IsTipShown());
        rig->SeatView().HideSeatTip();
        EXPECT_FALSE(rig->SeatView().SeatTip()->IsTipShown());
        // Another occupied seat starts the wait afresh.
        rig->SeatView().TrackSeatTip(Middle(*rig->Seats()->Seat(6)));
        EXPECT_TRUE(rig->HasTimer(TableTimers::kSeatTip));
        // This point lies off the seats. Leaving before the tip has appeared must cancel the wait,
        // or the tip would come up with no seat under the pointer.
        rig->SeatView().TrackSeatTip(ui::Point{1, 300});
        EXPECT_FALSE(rig->HasTimer(TableTimers::kSeatTip));
        // A free seat has no player line.
        rig->SeatView().TrackSeatTip(Middle(*rig->Seats()->Seat(3)));
        EXPECT_FALSE(rig->HasTimer(TableTimers::kSeatTip));
    }
}

// The table's VIP field and the host's vip answer work together: the field makes the table
// private, the answer decides whether this player is offered a seat and what a click does.
TEST(TableCore, APrivateTableOffersItsSeatsOnlyToThoseAllowed)
{
    for (const bool vip : {false, true}) {
        SCOPED_TRACE(vip ? "allowed" : "not allowed");
        TableRig rig({{"VIP", "1"}});
        rig.host.vip = vip;
        // The felt carries the private marker.
        EXPECT_EQ(rig->Picture(), GetTableGraphic(rig->Seats()->Kind(), 1, rig->Seats(), true));
        rig.Play(kState);
        const ZevozOeat& free = *rig->Seats()->Seat(3);
        ASSERT_NE(free.seatPicture, nullptr);
        // kNoImage in layer 0 means that the seat shows no offer.
        EXPECT_EQ(free.seatPicture->LayerImage(0) != kNoImage, vip) << "the free-seat picture";
        // Clears what the opening and the state may have sent, so the check for an empty list
        // covers the click alone.
        rig.host.game.sent.clear();
        // An answer is queued only where the box is expected.
        if (!vip)
            rig.boxes.Push(ui::Answer::Ok);
        rig->OnSeatClick(3);
        if (vip) {
            EXPECT_TRUE(rig.boxes.Asked().empty());
            EXPECT_EQ(rig.host.buyIns.size(), 1u);
        } else {
            ASSERT_EQ(rig.boxes.Asked().size(), 1u);
            EXPECT_EQ(rig.boxes.Asked()[0].caption, "Private table");
            EXPECT_EQ(rig.boxes.Asked()[0].text, "This is a private table for VIP players only.\nPlease contact "
                                                 "management for additional information.");
            EXPECT_TRUE(rig.host.buyIns.empty());
            EXPECT_TRUE(rig.host.game.sent.empty());
            // The refusal comes before any attempt to log in for the seat.
            EXPECT_TRUE(rig.host.logInSeats.empty());
        }
    }
}

// No table state is played here, so the pictures have to come from the construction of the window
// itself.
TEST(TableCore, FreeSeatsShowTheirPictureFromTheOpening)
{
    TableRig rig;
    for (int32_t seat = 0; seat < rig->Seats()->SeatCount(); ++seat) {
        const ZevozOeat& record = *rig->Seats()->Seat(seat);
        ASSERT_NE(record.seatPicture, nullptr);
        EXPECT_NE(record.seatPicture->LayerImage(0), kNoImage) << "seat " << seat;
    }
    // Not at a multi-table tourney, whose seats the tourney gives.
    TableRig tourney({{"QZ", "MULTITOURNEY"}, {"TRNID", "12"}});
    // If the fields did not give this table type, the loop below would be checking the wrong kind
    // of table.
    ASSERT_EQ(tourney->TableType(), 2);
    for (int32_t seat = 0; seat < tourney->Seats()->SeatCount(); ++seat)
        EXPECT_EQ(tourney->Seats()->Seat(seat)->seatPicture->LayerImage(0), kNoImage) << "seat " << seat;
}

// The four-colour deck switched on re-draws the board's cards at once, from the new sheet.
TEST(TableCore, TheFourColourDeckReachesTheShownCardsAtOnce)
{
    TableRig rig;
    // Starts from the option switched off, so that switching it on later is a real change.
    rig.host.settings["4ColorCards"] = "0";
    rig->OnOptionsChanged();
    rig.Play(kState);
    // Message 17 lays three board cards, and slot 1 is one of them.
    rig.Feed(17, {{"C0", "0"}, {"C1", "13"}, {"C2", "26"}});
    const ui::Rect card = rig->Board().CardSlot(1)->LayerRect(0);
    // With an empty rectangle both grabs would be empty and equal, and the last check would fail
    // for the wrong reason.
    ASSERT_GT(card.Width(), 0);
    // Reads the card's rectangle row by row from the drawn table, so the comparison is of what is
    // on screen and not of which image is set.
    auto grab = [&] {
        std::vector<ui::ColorRef> pixels;
        for (int32_t y = card.top; y < card.bottom; ++y)
            for (int32_t x = card.left; x < card.right; ++x)
                pixels.push_back(rig.Pixel(x, y));
        return pixels;
    };
    const std::vector<ui::ColorRef> before = grab();
    // The test loads the four-colour files into the three sheets itself. The nested choice picks
    // the file for the sheet: kSheetCardsUp takes index 1, "CardsUp4.bmp".
    for (const int32_t sheet : {kSheetCommCards, kSheetCardsUp, kSheetSmallCardsUp}) {
        const char* files[] = {"imageFiles\\CommCards4.jpg", "imageFiles\\CardsUp4.bmp",
                               "imageFiles\\SmallCardsUp4.bmp"};
        ASSERT_EQ(rig.images().ReloadSheet(sheet, files[sheet == kSheetCommCards ? 0
                                                        : sheet == kSheetCardsUp ? 1
                                                                                 : 2]),
                  0);
    }
    rig.host.settings["4ColorCards"] = "1";
    rig->OnOptionsChanged();
    // The table has to be drawn again before its pixels are read a second time.
    rig.Settle();
    EXPECT_NE(grab(), before) << "the shown card is drawn from the four-colour sheet";
}

// Both captions share one label. Their options hide and restore the text, which the window must
// remember, since no message is fed again in between.
TEST(TableCore, BestHandAndFoldedCaptionsFollowTheirOptions)
{
    TableRig rig;
    rig.Play(kState);
    rig.Feed(18, {{"H", "a pair of Kings"}});
    CStaticLabel* label = rig->OwnArea().BestHandLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->LabelText(), "Your best hand:\na pair of Kings");
    rig.host.settings["ShowBestHand"] = "0";
    rig->OnOptionsChanged();
    EXPECT_EQ(label->LabelText(), "");
    // The text returns without a second message 18.
    rig.host.settings["ShowBestHand"] = "1";
    rig->OnOptionsChanged();
    EXPECT_EQ(label->LabelText(), "Your best hand:\na pair of Kings");

    // The own fold, shown while "ShowFolded" is on.
    TableRig seated;
    seated.Play(kState);
    // Message 55 gives the player seat 6, which makes the fold fed below for X=6 his own.
    seated.Feed(55, {{"X", "6"}});
    ASSERT_TRUE(seated->IsSeated());
    seated.host.settings["ShowFolded"] = "0";
    seated->OnOptionsChanged();
    // The fold arrives while its option is off. It shows nothing yet, but must be kept for the
    // moment the option is switched on.
    seated.Feed(19, {{"X", "6"}, {"C", "Fold"}});
    CStaticLabel* folded = seated->OwnArea().BestHandLabel();
    EXPECT_EQ(folded->LabelText(), "");
    seated.host.settings["ShowFolded"] = "1";
    seated->OnOptionsChanged();
    // Finding the text at position 0 makes this a prefix check; whatever follows "You Folded :" is
    // left open.
    EXPECT_EQ(folded->LabelText().rfind("You Folded :", 0), 0u) << folded->LabelText();
    seated.host.settings["ShowFolded"] = "0";
    seated->OnOptionsChanged();
    EXPECT_EQ(folded->LabelText(), "");
}

// The bets' amounts and the side pots follow their options at the next tick of any timer.
TEST(TableCore, BetAmountsFollowTheirOptionAtTheNextTick)
{
    TableRig rig;
    rig.Play(kState);
    rig.Play(R"(9 "Local Hold'em" B=80 F=10 T=Bet X=1)");
    GfxLabel* bet = rig->Pictures()->BetLabel(1);
    ASSERT_NE(bet, nullptr);
    ASSERT_TRUE(bet->IsVisible());
    rig.host.settings["ShowBetAmounts"] = "0";
    // Called directly, in place of the timer tick that would refresh the options.
    rig->RefreshOptionCache();
    EXPECT_FALSE(bet->IsVisible());
    rig.host.settings["ShowBetAmounts"] = "1";
    // The bet was only hidden, so the same label comes back without a new bet message.
    rig->RefreshOptionCache();
    EXPECT_TRUE(bet->IsVisible());
}

// The table passes typed keys on to the current chat pane, and the return value tells whether the
// line took the key.
TEST(TableCore, KeysTypedAtTheTableGoToTheChatLine)
{
    TableRig rig;
    rig->AddChatPane("Local Hold'em", 1);
    // The input line is usable only after the log-in, which the check on isEnabled confirms before
    // any key is sent.
    rig->OnLogin();
    CControlChat* pane = rig->SidePanel()->CurrentPane();
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(pane->InputLine()->isEnabled());
    // Each key event carries one character, so the line builds up to "hi!" over three calls.
    for (const char* text : {"h", "i", "!"}) {
        ui::KeyEvent key;
        key.text = text;
        EXPECT_TRUE(rig->ForwardToChatLine(key));
    }
    EXPECT_EQ(pane->InputLine()->Text(), "hi!");
    ui::KeyEvent enter;
    // Return is recognised by its key code and carries no text. It sends the line and empties it.
    enter.key = ui::kKeyReturn;
    EXPECT_TRUE(rig->ForwardToChatLine(enter));
    EXPECT_EQ(pane->InputLine()->Text(), "");
    ASSERT_FALSE(rig.host.game.sent.empty());
    // Only the last message is compared, so anything sent earlier does not matter.
    EXPECT_EQ(rig.host.game.Summary().back(), "30 M=hi!");
    // Logged out, the line takes nothing.
    rig->OnLogout();
    ui::KeyEvent key;
    key.text = "x";
    EXPECT_FALSE(rig->ForwardToChatLine(key));
}

// At this kind of table the request for more chips leads to a re-buy question in a message box,
// and the host's buy-in dialog must stay closed.
TEST(TableCore, MoreChipsAtAMultiTableTourneyAsksTheRebuy)
{
    TableRig rig({{"QZ", "MULTITOURNEY"}, {"TRNID", "12"}});
    rig.Play(kState);
    // The player has to be seated before more chips can be offered to him, so message 55 comes
    // first.
    rig.Feed(55, {{"X", "6"}});
    ASSERT_TRUE(rig->IsSeated());
    // Switches the chip buttons on directly, without a table state that offers them.
    rig->SetChipButtons(true);
    rig->Menus().OfferMoreChips();
    QCoreApplication::processEvents();
    const std::vector<CQZMsgBox*> boxes = ShownMsgBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->Title(), "Multi-Table tourney Re-buy");
    EXPECT_TRUE(rig.host.buyIns.empty());
    CloseMsgBoxes();
}

// A waiting-list update (type 157) offers the free seats again by the rules that hold now.
TEST(TableCore, AWaitingListUpdateOffersTheFreeSeatsAgain)
{
    TableRig rig({{"VIP", "1"}});
    rig.Play(kState);
    // The reference stays on the model's own record, so the last check sees the picture as message
    // 157 leaves it.
    const ZevozOeat& free = *rig->Seats()->Seat(3);
    ASSERT_NE(free.seatPicture, nullptr);
    ASSERT_EQ(free.seatPicture->LayerImage(0), kNoImage);
    // Changes the host's answer without telling the table. The seat can only be offered again
    // because message 157 makes the window ask anew.
    rig.host.vip = true;
    rig.Feed(157);
    EXPECT_NE(free.seatPicture->LayerImage(0), kNoImage);
}

// The room's seat confirmation (type 55) draws every seat again: the free seats stop offering
// themselves to the player who now sits.
TEST(TableCore, TheSeatConfirmationTakesTheFreeSeatsOffer)
{
    TableRig rig;
    rig.Play(kState);
    const ZevozOeat& free = *rig->Seats()->Seat(3);
    ASSERT_NE(free.seatPicture, nullptr);
    ASSERT_NE(free.seatPicture->LayerImage(0), kNoImage);
    // The player takes seat 4 while seat 3 is the one watched, so the change is due to the redraw
    // of every seat and not to seat 3 being filled.
    rig.Feed(55, {{"X", "4"}});
    ASSERT_TRUE(rig->IsSeated());
    EXPECT_EQ(free.seatPicture->LayerImage(0), kNoImage);
}

// At a full table the tip of the seat under the pointer covers no other seat's plate or
// caption: beside a neighbour it goes to the pointer's other side.
TEST(TableCore, ASeatsTooltipCoversNoOtherSeat)
{
    TableRig rig({{"M", "9"}});
    // The state is built in a loop because it needs the same fields for nine seats, from U0N to
    // U8A. The long names, places and amounts make for wide tips.
    CQZMessage state(7, rig->Settings().name);
    for (int32_t i = 0; i < 9; ++i) {
        const std::string seat = "U" + std::to_string(i);
        state.Set(TString(seat + "N"), TString("Player" + std::to_string(i)));
        state.Set(TString(seat + "I"), TString("Player" + std::to_string(i)));
        state.Set(TString(seat + "L"), "Local room");
        state.Set(TString(seat + "B"), "72000");
        state.Set(TString(seat + "D"), "0");
        state.Set(TString(seat + "A"), "3");
    }
    rig.Feed(state);
    for (int32_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        rig->SeatView().TrackSeatTip(Middle(*rig->Seats()->Seat(i)));
        rig->SeatView().ShowSeatTip();
        ASSERT_TRUE(rig->SeatView().SeatTip() && rig->SeatView().SeatTip()->IsTipShown());
        // The tip's geometry is in screen coordinates while the seats' boxes are in the window's,
        // so its corner is mapped before the two are compared.
        const QRect tip(rig->mapFromGlobal(rig->SeatView().SeatTip()->geometry().topLeft()),
                        rig->SeatView().SeatTip()->size());
        EXPECT_TRUE(rig->rect().contains(tip)) << tip.x() << "," << tip.y();
        for (const seats::Box& other : rig->SeatView().OtherSeatsShown(i)) {
            // A box's right and bottom edges lie just outside it, while a QRect built from two
            // points includes both. A box from 10 to 20 must become 10 to 19, or tips that merely
            // touch it would count as overlapping.
            const QRect box(QPoint(other.left, other.top), QPoint(other.right - 1, other.bottom - 1));
            EXPECT_FALSE(tip.intersects(box)) << "tip " << tip.x() << "," << tip.y() << " " << tip.width() << "x"
                                              << tip.height() << " over " << other.left << "," << other.top;
        }
        // Hiding the tip and moving off the seats lets the next seat start with neither a tip nor
        // a wait left over.
        rig->SeatView().HideSeatTip();
        rig->SeatView().TrackSeatTip(ui::Point{1, 300});
    }
}

// The request carries the table's own TRNID, here 77. A ring table has none, so the same button
// message must ask the host for nothing.
TEST(TableCore, TheTourneyInfoButtonAsksForItsTourneysDetailsOnly)
{
    TableRig tourney(DemoTableMessage({{"TRNID", "77"}}));
    tourney->Send(tablelayout::kTourneyInfoMessage);
    EXPECT_EQ(tourney.host.tourneyRequests, std::vector<std::string>{"77"});

    TableRig ring;
    ring->Send(tablelayout::kTourneyInfoMessage);
    EXPECT_TRUE(ring.host.tourneyRequests.empty()) << "a ring table has no tourney";
}
