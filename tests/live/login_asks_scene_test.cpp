// What the player asked for before logging in: a table's waiting list opens for that table once
// he has logged in; a log-in he cancelled leaves nothing behind for a later one.
#include <string>

#include "lobby/lobby_dlg.h"
#include "lobby/tables/table_tab.h"
#include "lobby/tables/view_requests.h"
#include "lobby/tabs/lobby_page_host.h"
#include "lobby/waiting/waiting_list_dlg.h"
#include "server/room/catalog.h"
#include "table/dialog_table.h"
#include "tests/live/live_scene.h"

namespace live {
namespace {

class LoginAsksScene : public Scene {
protected:
    // The log-in dialog put away, as its close box does.
    void CancelLogIn()
    {
        ui::Window& login = AwaitWindow("Login");
        login.close();
        AwaitWindowGone("Login");
    }
};

TEST_F(LoginAsksScene, ATablesWaitingListAskedBeforeTheLogInOpensForThatTable)
{
    StartClient();
    CancelLogIn();
    ui::Window& lobby = LobbyTab(lobbytab::kTables);
    Click(Named(lobby, "pane" + std::to_string(pane::kPlayMoney)));
    QWidget& list = AwaitLobbyList(lobby, view::kFirstPlayMoney, view::kRingViews, "play-money tables");
    ASSERT_GE(RowCount(list), 2);
    // A table open to all (a private one keeps no waiting list).
    int row = 0;
    for (; row < RowCount(list); ++row) {
        const room::CatalogTable* t = room::FindTable(CellText(list, row, 0));
        if (t && !t->privateTable)
            break;
    }
    ASSERT_LT(row, RowCount(list));
    ClickRow(list, row);
    size_t from = RoomLineCount();
    Click(ById(lobby, CLobbyTableTab::kOpenTableButton));
    const std::string opened = Room().RoomLines()[AwaitRoomLine(": opened ", from)];
    const TableRef watched = RoomTable(uint32_t(std::stoul(opened.substr(opened.find(": opened ") + 9))));
    CDialogTable& table = AwaitTable(watched);

    // The lobby's selection moves to another table: the dialog must follow the watched one.
    lobby.showNormal();
    const int other = row == 0 ? 1 : 0;
    ClickRow(list, other);
    ASSERT_NE(CellText(list, other, 0), watched.name);

    QWidget& waiting = Named(table, "action0");
    WaitFor("the watcher's Waiting list button",
            [&] { return waiting.isVisible() && TextOf(waiting).rfind("Waiting list", 0) == 0; });
    Shot(table, "waiting-list-logged-out");
    Click(waiting);
    AwaitWindow("Login");
    std::string offered;
    InWindow(
        "Waiting list", [&] { LogIn(); },
        [&](ui::Window& dialog) {
            offered = TextOf(ById(dialog, CWaitingListDlg::kOneTable));
            Shot(dialog, "waiting-list-after-login");
            Click(ById(dialog, CWaitingListDlg::kCancel));
        });
    EXPECT_NE(offered.find("'" + watched.name + "'"), std::string::npos) << offered;
}

TEST_F(LoginAsksScene, ACancelledLogInLeavesNoJumpOrDialogForALaterOne)
{
    StartClient();
    CancelLogIn();
    auto& lobby = dynamic_cast<CLobbyDlg&>(Lobby());
    // The cashier's tab and the lobby's waiting list each ask for the log-in; both are cancelled.
    LobbyTab(lobbytab::kCashier);
    CancelLogIn();
    LobbyTab(lobbytab::kTables);
    Click(ById(lobby, CLobbyTableTab::kJoinWaitingListButton));
    CancelLogIn();
    ASSERT_EQ(lobby.GetCurrentTab(), lobbytab::kTables);

    // Much later the player logs in from the lobby's button: the lobby stays where it is.
    Click(ById(lobby, CLobbyDlg::kLoginButton));
    LogIn();
    WaitFor("the lobby's welcome", [&] { return lobby.LoginLabelText() == "Welcome demo"; });
    Shot(lobby, "login-after-cancel");
    EXPECT_EQ(lobby.GetCurrentTab(), lobbytab::kTables) << "a jump to the cashier cancelled long ago";
    EXPECT_EQ(FindWindow("Waiting list"), nullptr) << "a waiting list cancelled long ago";
    EXPECT_FALSE(HasBox("tables currently running")) << "a waiting list cancelled long ago";
}

} // namespace
} // namespace live
