// Log-in and the lobby's lists: the ring tables, Sit & Go and multi-table tourneys, and play
// money, each pane filled from the list server.
#include <array>
#include <vector>

#include "lobby/tables/table_tab.h"
#include "lobby/tables/view_requests.h"
#include "platform/ui/window.h"
#include "tests/live/live_scene.h"

namespace live {
namespace {

class LobbyScene : public Scene {};

TEST_F(LobbyScene, LogInAndLists)
{
    StartClient();
    LogIn();
    ui::Window& lobby = Lobby();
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

} // namespace
} // namespace live
