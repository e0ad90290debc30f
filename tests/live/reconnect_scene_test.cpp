// The room killed while the demo is seated at four tables with a hand in course, and started
// again on the same ports: the client logs in again by itself, the splash's reconnect notice
// goes, and every table either comes back in the new room's state or closes with a word to
// the player; none is left on the dead hand with live buttons.
#include <array>

#include "framework/tstring.h"
#include "shell/splash_window.h"
#include "table/dialog_table.h"
#include "tests/live/live_scene.h"

namespace live {
namespace {

constexpr std::array<uint32_t, 4> kTables = {10001, 40001, 30006, 60005};

class ReconnectScene : public Scene {
protected:
    RoomSetup Seating() override
    {
        RoomSetup setup;
        for (uint32_t id : kTables)
            setup.open.push_back("demo:" + std::to_string(id));
        return setup;
    }
};

// Buttons that answer a query; a watcher's "Waiting list" button is none.
bool ActionButtonsShown(CDialogTable& table)
{
    for (int n = 0; n < 4; ++n) {
        QWidget* button = FindNamed(table, "action" + std::to_string(n));
        if (button && button->isVisible() && TextOf(*button).rfind("Waiting list", 0) != 0)
            return true;
    }
    return false;
}

TEST_F(ReconnectScene, RoomRestartedMidHand)
{
    StartClient();
    LogIn();
    std::vector<TableRef> tables;
    for (uint32_t id : kTables) {
        tables.push_back(RoomTable(id));
        AwaitTable(tables.back());
    }
    const TableRef& demo = tables[0];
    PlayUntil(
        demo, "the demo's turn", [](const std::string& line) { return line == "query demo@10001 ACTION"; }, 0,
        [&](const std::string& kind) { CheckOrCall(demo, kind); });
    ActionButton(demo, 1);
    Shot(*FindTable(demo), "reconnect-before");

    const size_t killed = RoomLineCount();
    Room().KillRoom();
    Room().StartRoom();
    AwaitRoomLine("log-in again after a reconnection: demo", killed, 2 * kBoundMs);

    for (const TableRef& table : tables) {
        // Back: showing the new room's table, where the demo only watches (the new room never
        // seated him); or closed.
        const std::string started = "table " + std::to_string(table.id) + " hand ";
        WaitFor(
            "table " + table.name + " back in the new room's state or closed",
            [&] {
                CDialogTable* window = FindTable(table);
                if (!window)
                    return true;
                const std::string shown = started + ToStd(window->HandId()) + " start";
                // No hand: the new room's table waits for players.
                const bool newHand = window->HandId().empty() || Room().FindLine(shown, killed) >= 0;
                return newHand && !window->IsSeated() && !ActionButtonsShown(*window);
            },
            kBoundMs,
            [&] {
                CDialogTable* window = FindTable(table);
                return window ? "hand " + ToStd(window->HandId()) + (window->IsSeated() ? ", seated" : "") +
                                    (ActionButtonsShown(*window) ? ", buttons" : "")
                              : std::string("closed");
            });
    }
    WaitFor("the reconnect notice to go", [] {
        CSplashDlg* splash = GetSplashWindow();
        return !splash || !splash->isVisible();
    });
    for (const TableRef& table : tables) {
        if (CDialogTable* window = FindTable(table))
            Shot(*window, "reconnect-" + std::to_string(table.id));
    }
}

} // namespace
} // namespace live
