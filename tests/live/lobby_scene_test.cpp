// Log-in and the lobby's lists: the ring tables, Sit & Go and multi-table tourneys, and play
// money, each pane filled from the list server. The lobby's other pages: the profile, the
// avatars with one picked, the cashier's balances, and the manager's chat behind its question.
#include <QAction>
#include <QMenuBar>
#include <array>
#include <string>
#include <vector>

#include "community/chat/manager_chat_dlg.h"
#include "gfx/msg_box.h"
#include "gfx/static_label.h"
#include "lobby/lobby_dlg.h"
#include "lobby/pages/cashier_tab.h"
#include "lobby/tables/table_tab.h"
#include "lobby/tabs/lobby_page_host.h"
#include "platform/ui/button.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/rich_history.h"
#include "lobby/tables/view_requests.h"
#include "platform/ui/window.h"
#include "tests/live/live_scene.h"

namespace live {
namespace {

class LobbyScene : public Scene {};

// The menu bar's drop-downs in order, '+' for one the player can open, '-' for a greyed one.
std::string DropDowns(ui::Window& lobby)
{
    std::string shown;
    if (const auto* bar = lobby.findChild<QMenuBar*>())
        for (const QAction* top : bar->actions())
            shown += top->isEnabled() ? '+' : '-';
    return shown;
}

TEST_F(LobbyScene, LogInAndLists)
{
    StartClient();
    // Lobby, Waiting List, Cashier, Options, Support, Leaderboards, Help: what needs an account
    // is greyed until the player has logged in.
    EXPECT_EQ(DropDowns(Lobby()), "+--+-++");
    LogIn();
    ui::Window& lobby = Lobby();
    WaitFor("the account's drop-downs", [&] { return DropDowns(lobby) == "+++++++"; });
    Shot(lobby, "lobby");

    Click(Named(lobby, "lobbytab2")); // Tables
    struct Pane {
        int pane, firstView, views;
        const char* what;
        const char* shot;
    };
    const std::array<Pane, 4> panes = {{
        {pane::kRing, 0, view::kRingViews, "ring tables", "lobby-tables"},
        {pane::kStt, view::kFirstStt, 3, "Sit & Go tourneys", "lobby-stt"},
        {pane::kMtt, view::kFirstMtt, 3, "multi-table tourneys", "lobby-mtt"},
        {pane::kPlayMoney, view::kFirstPlayMoney, view::kRingViews, "play-money tables", "lobby-playmoney"},
    }};
    for (const Pane& p : panes) {
        Click(Named(lobby, "pane" + std::to_string(p.pane)));
        QWidget* list = &AwaitLobbyList(lobby, p.firstView, p.views, p.what);
        if (p.pane == pane::kRing) {
            // A row picked shows its players beside the list.
            ClickRow(*list, 1);
            WaitFor("the players of the picked table", [&] { return !TextOf(Named(lobby, "seatedName0")).empty(); });
        }
        Shot(lobby, p.shot);
    }
}

TEST_F(LobbyScene, PagesAndManagerChat)
{
    StartClient();
    LogIn();
    auto& lobby = dynamic_cast<CLobbyDlg&>(LobbyTab(lobbytab::kProfile));
    WaitFor("the profile from the room", [&] {
        QWidget* location = FindNamed(lobby, "profileLOCATION");
        return location && location->isVisible() && TextOf(*location) == "Leeds";
    });
    Shot(lobby, "lobby-profile");

    LobbyTab(lobbytab::kAvatars);
    WaitFor("the avatar picker", [&] {
        return lobby.AvatarPicker() && lobby.AvatarPicker()->isVisible() && lobby.AvatarPicker()->ItemCount() > 0;
    });
    Shot(lobby, "lobby-avatars");
    // A picture picked: the mark moves to it once the room has taken it.
    ui::ListView& picker = *lobby.AvatarPicker();
    const int picked = lobby.MarkedAvatarItem() == 5 ? 6 : 5;
    const size_t asked = RoomLineCount();
    ClickRow(picker, picked);
    AwaitRoomLine("avatar of demo: " + std::to_string(picked), asked);
    WaitFor("the mark on the picked avatar", [&] { return lobby.MarkedAvatarItem() == picked; });
    EXPECT_EQ(picker.SelectedItem(), picked);
    Shot(lobby, "lobby-avatar-chosen");

    // The room's balances of the demo account: 5000 play chips, $5000.
    LobbyTab(lobbytab::kCashier);
    auto& cashier = dynamic_cast<CLobbyCashierTab&>(*lobby.Page(lobbytab::kCashier));
    const auto value = [&](int label) { return cashier.LabelAt(label)->LabelText(); };
    const auto is5000 = [&](int label) {
        std::string digits;
        for (const char c : value(label))
            if (c >= '0' && c <= '9')
                digits += c;
        return digits.rfind("5000", 0) == 0;
    };
    WaitFor(
        "the room's balances on the cashier page",
        [&] { return is5000(CLobbyCashierTab::kChipsAvailable) && is5000(CLobbyCashierTab::kDollarsAvailable); },
        kBoundMs,
        [&] { return value(CLobbyCashierTab::kChipsAvailable) + " / " + value(CLobbyCashierTab::kDollarsAvailable); });
    Shot(lobby, "lobby-cashier");

    // The manager's tab asks first; OK opens the chat, which the room's manager answers.
    const size_t from = RoomLineCount();
    LobbyTab(lobbytab::kManager);
    auto& ask = dynamic_cast<CQZMsgBox&>(AwaitWindow("Manager Chat"));
    Shot(ask, "lobby-manager");
    Click(*ask.Button(1));
    AwaitRoomLine("manager chat opened by demo", from);
    auto& manager = dynamic_cast<CManagerChatDlg&>(AwaitWindow("Manager chat"));
    const auto said = [&](const std::string& text) {
        return manager.History()->Text().find(text) != std::string::npos;
    };
    WaitFor("the manager's greeting", [&] { return said("how can I help?"); });
    TypeInto(*manager.Input(), "Where can I see my hand history?");
    PressKey(*manager.Input(), Qt::Key_Return);
    AwaitRoomLine("manager chat from demo: Where can I see my hand history?", from);
    WaitFor(
        "the manager's answer", [&] { return said("Thank you, demo"); }, kBoundMs,
        [&] { return manager.History()->Text(); });
    Shot(manager, "manager-chat");

    // With the chat open the tab asks nothing more: the chat comes forward over the lobby.
    lobby.BringToFront();
    WaitFor("the lobby in front", [&] { return lobby.isActiveWindow(); });
    LobbyTab(lobbytab::kManager);
    WaitFor("the open manager chat in front", [&] { return manager.isActiveWindow(); });
    EXPECT_EQ(FindWindow("Manager Chat"), nullptr) << "\"Contacting host ?\" over an open chat";
    Shot(manager, "manager-chat-forward");
    Click(ById(manager, CManagerChatDlg::kClose));
    AwaitRoomLine("manager chat closed by demo", from);
}

} // namespace
} // namespace live
