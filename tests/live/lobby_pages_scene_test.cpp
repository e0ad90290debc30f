// The lobby's tables page beyond its lists: a game chosen in the tree and the empty tables
// hidden; a multi-table tourney registered for, found under My Tourneys and left; a table's
// waiting list joined, left and joined again, the seat the room then offers declined, and the
// Waiting List menu's window; a seat offered and taken: the buy-in, then the table with the player
// seated.
#include <QTreeWidget>

#include <cstdlib>
#include <string>

#include "lobby/lobby_dlg.h"
#include "lobby/tables/table_tab.h"
#include "lobby/tables/view_requests.h"
#include "lobby/tabs/lobby_page_host.h"
#include "lobby/tourney/registration.h"
#include "lobby/waiting/seat_offer_dlg.h"
#include "lobby/waiting/waiting_list_dlg.h"
#include "platform/ui/list_view.h"
#include "platform/ui/tree_ctrl.h"
#include "platform/ui/window.h"
#include "shell/cashier/buy_in_dlg.h"
#include "table/dialog_table.h"
#include "tests/live/live_scene.h"

namespace live {
namespace {

class LobbyPagesScene : public Scene {};

constexpr int kPlayersColumn = 4;

// The players seated at a ring list's row: its "Plrs" column begins with the count.
int Seated(QWidget& list, int row)
{
    const std::string text = CellText(list, row, kPlayersColumn);
    return text.empty() ? -1 : std::atoi(text.c_str());
}

// Rows of the waiting-list dialog's list for the table (its name, then the game).
int RowsOf(ui::ListView& lists, const std::string& table)
{
    int n = 0;
    for (int r = 0; r < lists.ItemCount(); ++r)
        n += lists.ItemText(r, 0).rfind(table + " (", 0) == 0;
    return n;
}

int EmptyRows(QWidget& list)
{
    int empty = 0;
    for (int r = 0; r < RowCount(list); ++r)
        empty += Seated(list, r) == 0;
    return empty;
}

TEST_F(LobbyPagesScene, GameChosenAndEmptyTablesHidden)
{
    StartClient();
    LogIn();
    ui::Window& lobby = LobbyTab(lobbytab::kTables);
    Click(Named(lobby, "pane" + std::to_string(pane::kRing)));
    AwaitLobbyList(lobby, 0, view::kRingViews, "ring tables");

    // Omaha alone: its list, with the room's empty Omaha tables among the rows.
    // The tree gains the games as their lists come in.
    WaitFor("Omaha in the game tree", [&] {
        try {
            ClickTreeItem(ById(lobby, CLobbyTableTab::kFirstTree + pane::kRing), {"Omaha"});
            return true;
        } catch (const SceneFailure&) {
            return false;
        }
    });
    QWidget* omaha = nullptr;
    WaitFor("the Omaha tables with empty ones among them", [&] {
        omaha = ShownLobbyList(lobby, 0, view::kRingViews);
        return omaha && CellText(*omaha, 0, 0).size() > 0 && EmptyRows(*omaha) > 0 &&
               RowCount(*omaha) > EmptyRows(*omaha);
    });
    const int rows = RowCount(*omaha), empty = EmptyRows(*omaha);
    Shot(lobby, "lobby-omaha");

    // Hide Empty: the empty tables go, the full ones stay.
    Click(ById(lobby, CLobbyTableTab::kFirstFilterBox + 1));
    WaitFor(
        "the empty tables hidden, the others kept",
        [&] {
            QWidget* list = ShownLobbyList(lobby, 0, view::kRingViews);
            return list == omaha && RowCount(*list) == rows - empty && EmptyRows(*list) == 0;
        },
        kBoundMs,
        [&] { return std::to_string(RowCount(*omaha)) + " rows, " + std::to_string(EmptyRows(*omaha)) + " empty"; });
    Shot(lobby, "lobby-filtered");
}

TEST_F(LobbyPagesScene, TourneyRegisteredAndLeft)
{
    StartClient();
    LogIn();
    ui::Window& lobby = LobbyTab(lobbytab::kTables);
    // A tourney open for registration: its row picked, then Register and Yes to the question.
    const std::string name = PickRegisteringTourney(lobby);
    ShootBox(kRegisterCaption, "register-question");
    const size_t from = RoomLineCount();
    Click(ById(lobby, CLobbyTableTab::kRegisterButton));
    AwaitRoomLine("demo registered for " + name, from);
    ASSERT_TRUE(HasBox("register for this tourney"));

    // Registered, the page offers to leave it; the room takes that too.
    QWidget& leave = ById(lobby, CLobbyTableTab::kTourneyActionButton);
    WaitFor("the tourney's Unregister button", [&] { return leave.isVisible() && leave.isEnabled(); });
    Shot(lobby, "lobby-registered");

    // The tree's "My Tourneys" lists the tourneys the player is registered for; leaving is
    // done from there.
    ClickTreeItem(ById(lobby, CLobbyTableTab::kFirstTree + pane::kMtt), {"My Tourneys"});
    QWidget* mine = nullptr;
    int mineRow = -1;
    WaitFor(
        "the registered tourney under My Tourneys",
        [&] {
            mine = ShownLobbyList(lobby, view::kRegistered, 1);
            for (int r = 0; mine && r < RowCount(*mine) && mineRow < 0; ++r)
                if (CellText(*mine, r, 0) == name)
                    mineRow = r;
            return mineRow >= 0;
        },
        kBoundMs,
        [&] {
            CLobbyTableTab& tables = dynamic_cast<CLobbyDlg&>(lobby).Tables();
            auto* tree = dynamic_cast<ui::TreeCtrl*>(&ById(lobby, CLobbyTableTab::kFirstTree + pane::kMtt));
            QTreeWidgetItem* current = tree ? tree->Tree()->currentItem() : nullptr;
            return "view " + std::to_string(tables.CurrentView()) + ", requests' view " +
                   std::to_string(tables.Requests().CurrentView()) + ", mask " +
                   std::to_string(tables.Requests().Mask()) + ", tree at " +
                   (current ? current->text(0).toStdString() : std::string("nothing"));
        });
    Shot(lobby, "lobby-my-tourneys");
    ClickRow(*mine, mineRow);
    Click(leave);
    AwaitRoomLine("demo left " + name, from);
}

TEST_F(LobbyPagesScene, WaitingListAndSeatOffer)
{
    StartClient();
    LogIn();
    ui::Window& lobby = LobbyTab(lobbytab::kTables);
    Click(Named(lobby, "pane" + std::to_string(pane::kRing)));
    QWidget& tables = AwaitLobbyList(lobby, 0, view::kRingViews, "ring tables");
    ClickRow(tables, 1);
    const std::string table = CellText(tables, 1, 0);

    // This table's list joined, left and joined again: the dialog lists what the room holds.
    const size_t from = RoomLineCount();
    InWindow(
        "Waiting list", [&] { Click(ById(lobby, CLobbyTableTab::kJoinWaitingListButton)); },
        [&](ui::Window& window) {
            auto& dialog = dynamic_cast<CWaitingListDlg&>(window);
            ui::ListView& lists = dialog.Lists();
            const auto listed = [&](int n) {
                WaitFor(
                    "the dialog to list " + std::to_string(n) + " waiting lists",
                    [&] { return RowsOf(lists, table) == n; }, kBoundMs,
                    [&] {
                        return std::to_string(lists.ItemCount()) + " rows" +
                               (lists.ItemCount() > 0 ? ", first \"" + std::string(lists.ItemText(0, 0)) + "\"" : "");
                    });
            };
            Click(ById(dialog, CWaitingListDlg::kOneTable));
            Click(ById(dialog, CWaitingListDlg::kAddMe));
            AwaitRoomLine("demo joins a waiting list of table", from);
            listed(1);
            Shot(dialog, "waiting-list");
            ClickRow(lists, 0);
            Click(ById(dialog, CWaitingListDlg::kRemove));
            AwaitRoomLine("demo leaves 1 waiting lists", from);
            listed(0);
            Click(ById(dialog, CWaitingListDlg::kOneTable));
            Click(ById(dialog, CWaitingListDlg::kAddMe));
            listed(1);
            Click(ById(dialog, CWaitingListDlg::kCancel));
        });

    // The room offers the seat a while later; No gives it back.
    InWindow(
        "Seat available", [] {},
        [&](ui::Window& window) {
            auto& offer = dynamic_cast<CWaitingListAcceptDlg&>(window);
            WaitFor(
                "the offer's question", [&] { return offer.Question().find(table) != std::string::npos; }, kBoundMs,
                [&] { return offer.Question(); });
            Shot(offer, "seat-offer");
            Click(ById(offer, CWaitingListAcceptDlg::kNo));
        });
    AwaitRoomLine("demo declines the seat at", from);

    // The Waiting List menu: the lists the player is on, all of them left at once.
    InWindow(
        "Waiting list", [&] { ChooseMenu(lobby, CLobbyDlg::kCmdJoinWaitingLists); },
        [&](ui::Window& window) {
            auto& dialog = dynamic_cast<CWaitingListDlg&>(window);
            WaitFor("the table's list in the dialog", [&] { return RowsOf(dialog.Lists(), table) == 1; });
            Shot(dialog, "waiting-lists");
            Click(ById(dialog, CWaitingListDlg::kRemoveAll));
            AwaitRoomLine("demo leaves every waiting list", from);
            WaitFor("the dialog's lists emptied", [&] { return RowsOf(dialog.Lists(), table) == 0; });
            Click(ById(dialog, CWaitingListDlg::kCancel));
        });
}

class SeatOfferScene : public Scene {
protected:
    RoomSetup Seating() override
    {
        RoomSetup setup;
        setup.seatDemo = false;
        return setup;
    }
};

TEST_F(SeatOfferScene, AcceptedThenBoughtInAndSeated)
{
    StartClient();
    LogIn();
    ui::Window& lobby = LobbyTab(lobbytab::kTables);
    Click(Named(lobby, "pane" + std::to_string(pane::kRing)));
    QWidget& tables = AwaitLobbyList(lobby, 0, view::kRingViews, "ring tables");
    // A table with a seat free by the time the offer comes.
    int row = -1;
    for (int r = 0; r < RowCount(tables) && row < 0; ++r) {
        const std::string players = CellText(tables, r, kPlayersColumn);
        const size_t slash = players.find('/');
        if (slash != std::string::npos && std::atoi(players.c_str()) < std::atoi(players.c_str() + slash + 1))
            row = r;
    }
    ASSERT_GE(row, 0) << "no ring table with a free seat";
    ClickRow(tables, row);
    const std::string name = CellText(tables, row, 0);
    const size_t from = RoomLineCount();
    InWindow(
        "Waiting list", [&] { Click(ById(lobby, CLobbyTableTab::kJoinWaitingListButton)); },
        [&](ui::Window& window) {
            Click(ById(window, CWaitingListDlg::kOneTable));
            Click(ById(window, CWaitingListDlg::kAddMe));
            AwaitRoomLine("demo joins a waiting list of table", from);
            Click(ById(window, CWaitingListDlg::kCancel));
        });
    const std::string joined = Room().RoomLines()[AwaitRoomLine("demo joins a waiting list of table", from)];
    const TableRef table = RoomTable(uint32_t(std::stoul(joined.substr(joined.rfind(' ') + 1))));
    ASSERT_EQ(table.name, name);

    // Yes to the offer: the buy-in for that table, and OK seats him there.
    InWindow(
        "Seat available", [] {},
        [&](ui::Window& window) {
            auto& offer = dynamic_cast<CWaitingListAcceptDlg&>(window);
            WaitFor("the offer's question", [&] { return offer.Question().find(name) != std::string::npos; });
            InWindow(
                "Buy-in", [&] { Click(ById(offer, CWaitingListAcceptDlg::kYes)); },
                [&](ui::Window& dialog) {
                    auto& buyIn = dynamic_cast<CBuyInDlg&>(dialog);
                    AwaitBalance(buyIn);
                    Shot(buyIn, "seat-offer-buy-in");
                    Click(ById(buyIn, CBuyInDlg::kOk));
                });
        });
    AwaitRoomLine("seat demo@" + std::to_string(table.id), from);
    EXPECT_EQ(Room().FindLine("demo declines the seat", from), -1);
    WaitFor("the table's window with the demo seated and drawn", [&] {
        CDialogTable* w = FindTable(table);
        return w && w->IsSeated() && Drawn(*w);
    });
    CDialogTable& window = *FindTable(table);
    EXPECT_EQ(ToStd(window.Seats()->Seat(window.OwnSeat())->name), "demo");
    Shot(window, "seat-offer-seated");
}

} // namespace
} // namespace live
