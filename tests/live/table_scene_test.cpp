// The private table opened at log-in for the demo, who watches it: a seated player's tooltip
// under the pointer, his chat ignored and allowed from his seat's menu, the private table's box
// on a click at a free seat (and no seat asked for), the four-colour deck switched on from the
// table's menu while the board shows. Then
// a seated demo who logs out in the middle of a hand and in again: asked to act, he sees his
// cards.
#include <algorithm>

#include <QPoint>

#include "gfx/canvas.h"
#include "gfx/layer_stack.h"
#include "gfx/ticker.h"
#include "gfx/tooltip.h"
#include "lobby/lobby_dlg.h"
#include "server/room/catalog.h"
#include "shell/community_tools.h"
#include "shell/main_frame.h"
#include "shell/settings.h"
#include "table/dialog_table.h"
#include "table/model/hand_state.h"
#include "table/model/seat_model.h"
#include "table/side_panel/control_dlg.h"
#include "table/table_layout.h"
#include "tests/live/live_scene.h"

namespace live {
namespace {

constexpr uint32_t kFourColourCommand = 32839;
constexpr uint32_t kIgnoreCommand = 32801;
constexpr uint32_t kAllowCommand = 32802;

QPoint Middle(const seats::Box& box)
{
    return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

class TableScene : public Scene {
protected:
    RoomSetup Seating() override
    {
        RoomSetup setup;
        setup.open = {"demo:" + std::to_string(room::kPrivateTableId)};
        setup.seatDemo = false;
        return setup;
    }
};

TEST_F(TableScene, PrivateTableTipBoxAndDeck)
{
    const TableRef table = RoomTable(room::kPrivateTableId);
    StartClient();
    LogIn();
    CDialogTable& window = AwaitTable(table);

    // The table's first state: a computer player's seat and a free one.
    int32_t occupied = -1;
    int32_t free = -1;
    WaitFor("the seats of table " + table.name, [&] {
        const CTable* seats = window.Seats();
        if (!seats || !window.Hand() || !window.Hand()->SeatInput())
            return false;
        occupied = free = -1;
        for (int32_t s = 0; s < seats->SeatCount(); ++s) {
            const int32_t occupant = seats->Seat(s)->occupant;
            if (occupant >= 0 && occupied < 0)
                occupied = s;
            else if (occupant == kEmptySeat && free < 0)
                free = s;
        }
        return occupied >= 0 && free >= 0;
    });

    // The pointer rests on the player's plate until his tip shows.
    const ZevozOeat& player = *window.Seats()->Seat(occupied);
    const QPoint plate = Middle(player.hit);
    HoverLayoutPoint(window, plate.x(), plate.y());
    WaitFor("the tooltip of seat " + std::to_string(occupied), [&] {
        const CToolTip2* tip = window.SeatView().SeatTip();
        return tip && tip->IsTipShown();
    });
    EXPECT_NE(std::string::npos, window.SeatView().SeatTip()->Text().find(ToStd(player.name)))
        << window.SeatView().SeatTip()->Text();
    ShotWithPopups(window, {window.SeatView().SeatTip()}, "table-tooltip");

    // His seat's menu: his chat ignored, then allowed again, from there.
    const std::string name = ToStd(player.name);
    CommunityIgnoreList& ignored = Frame().Tools().IgnoredPlayers();
    const auto seatMenu = [&](uint32_t command, const PopupShot& shot) {
        ChooseFromPopup([&] { ClickLayoutPoint(window, plate.x(), plate.y(), Qt::RightButton); },
                        "the menu of seat " + std::to_string(occupied), command, shot);
    };
    seatMenu(kIgnoreCommand, {&window, "table-player-menu"});
    EXPECT_TRUE(ignored.IsPlayerIgnored(name)) << name << " not ignored from his seat's menu";
    seatMenu(kAllowCommand, {});
    EXPECT_FALSE(ignored.IsPlayerIgnored(name)) << name << " still ignored after Allow from his seat's menu";

    // The free seat: the box, shot over the table as it shows there, and answered.
    AnswerBoxes([](const ui::MessageBoxRequest&) { return ui::Answer::Ok; });
    ShootBox("Private table", "table-private", &window);
    const size_t clicked = RoomLineCount();
    const QPoint seat = Middle(window.Seats()->Seat(free)->hit);
    HoverLayoutPoint(window, seat.x(), seat.y());
    ClickLayoutPoint(window, seat.x(), seat.y());
    ASSERT_TRUE(HasBox("private table for VIP players only")) << "no private-table box on a free seat";

    // The next flop, landed, then the deck from the table's menu.
    WaitFor(
        "a flop on the board of table " + table.name,
        [&] {
            for (int32_t slot = 0; slot < 3; ++slot) {
                const GfxLayerStack* card = window.Board().CardSlot(slot);
                if (!card || !card->IsVisible())
                    return false;
            }
            return true;
        },
        3 * kBoundMs);
    ChoosePopup(Named(window, "menuButton"), kFourColourCommand);
    // Switched on is not yet drawn: the shot waits for the redrawn cards to reach the display.
    WaitFor("the four-colour deck switched on and drawn",
            [&] { return GetSettingBool("4ColorCards") && Drawn(window); });
    Shot(window, "table-options");

    EXPECT_EQ(-1, Room().FindLine("seat demo@" + std::to_string(table.id), clicked))
        << "a click at a free seat of the private table asked for the seat";
}

class SeatedAgainScene : public Scene {
protected:
    RoomSetup Seating() override
    {
        RoomSetup setup;
        setup.open = {"demo:10001"};
        return setup;
    }
};

TEST_F(SeatedAgainScene, OwnCardsAfterLoggingInAgain)
{
    const TableRef table = RoomTable(10001);
    const std::string query = "query demo@" + std::to_string(table.id) + " ACTION";
    StartClient();
    LogIn();
    AwaitTable(table);
    const auto turn = [&](const std::string& kind) { CheckOrCall(table, kind); };
    const size_t first = PlayUntil(
        table, "the demo's first turn", [&](const std::string& line) { return line == query; }, 0, turn);
    // The hand in course before he leaves it: his turn, his cards and the others' backs.
    ActionButton(table, 1);
    Shot(*FindTable(table), "table-hand");
    // Out in the middle of the hand (the box answered Yes), and in again.
    ChooseMenu(Lobby(), CLobbyDlg::kCmdLogOut);
    WaitFor("the table closed at the log-out", [&] { return FindTable(table) == nullptr; });
    Click(ById(Lobby(), CLobbyDlg::kLoginButton));
    const size_t login = RoomLineCount();
    LogIn();
    AwaitTable(table);
    PlayUntil(
        table, "the demo's turn after logging in again", [&](const std::string& line) { return line == query; },
        std::max(login, first + 1), turn);
    WaitFor("the demo's own cards at table " + table.name, [&] {
        CDialogTable* window = FindTable(table);
        return window && window->OwnSeat() >= 0 && window->Seats() &&
               !window->Seats()->HasNoKnownCards(window->OwnSeat());
    });
    CDialogTable& window = *FindTable(table);
    Shot(window, "table-logged-in-again");

    // Seated: the news strip on its own picture, and no free seat offering itself.
    ASSERT_NE(window.Controls().ticker, nullptr);
    EXPECT_EQ(window.Controls().ticker->Backdrop(), tablelayout::kTickerStrip);
    for (int32_t s = 0; s < window.Seats()->SeatCount(); ++s) {
        const ZevozOeat& seat = *window.Seats()->Seat(s);
        if (seat.occupant == kEmptySeat && seat.seatPicture) {
            EXPECT_EQ(seat.seatPicture->LayerImage(0), kNoImage) << "free seat " << s << " offered to a seated player";
        }
    }
    // The side panel closed by the player comes back with the table's panel button.
    CControlDlg* panel = window.SidePanel();
    ASSERT_NE(panel, nullptr);
    panel->close();
    WaitFor("the side panel hidden", [&] { return !panel->IsShown(); });
    Click(Named(window, "sidePanelButton"));
    WaitFor("the side panel shown again by its button", [&] { return panel->IsShown(); });
}

// His first blind declined with its Sit Out: the room sits him out and the table ticks its Sit
// Out Next Hand box; unticked, he sits in and is dealt in again.
TEST_F(SeatedAgainScene, SitsInAgainAfterTheBlindSatOut)
{
    const TableRef table = RoomTable(10001);
    const std::string id = std::to_string(table.id);
    StartClient();
    LogIn();
    AwaitTable(table);
    const auto turn = [&](const std::string& kind) { CheckOrCall(table, kind); };
    const size_t blind = PlayUntil(
        table, "the demo's first blind",
        [&](const std::string& line) { return line.rfind("query demo@" + id + " POSTBLIND", 0) == 0; }, 0, turn);
    QWidget& sitOut = ActionButton(table, 1);
    ASSERT_EQ(TextOf(sitOut).rfind("Sit Out", 0), 0u) << TextOf(sitOut);
    Click(sitOut);
    AwaitRoomLine("sits out at the blind demo@" + id, blind);
    CDialogTable& window = *FindTable(table);
    WaitFor("the Sit Out Next Hand box ticked", [&] { return window.IsSitOutNextHandTicked(); });
    Shot(window, "table-sat-out");

    const size_t back = RoomLineCount();
    Click(ById(window, tablelayout::kSitOutBox));
    AwaitRoomLine("sit in demo@" + id, back);
    PlayUntil(
        table, "the demo's turn after sitting in again",
        [&](const std::string& line) { return line == "query demo@" + id + " ACTION"; }, back, turn);
}

} // namespace
} // namespace live
