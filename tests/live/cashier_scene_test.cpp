// Money at the tables: a real-money ring table opened from the lobby, a free seat clicked, the
// buy-in dialog with the balance the room gives, and OK seats the demo. The cashier's request
// to the room: its progress while the room thinks, and the box with the room's refusal.
#include <cstdlib>
#include <string>

#include "lobby/tables/table_tab.h"
#include "lobby/tables/view_requests.h"
#include "lobby/tabs/lobby_page_host.h"
#include "platform/ui/window.h"
#include "platform/ui/progress_bar.h"
#include "shell/cashier/buy_in_dlg.h"
#include "shell/cashier/cashier_token.h"
#include "table/dialog_table.h"
#include "table/model/hand_state.h"
#include "table/model/seat_model.h"
#include "tests/live/live_scene.h"

namespace live {
namespace {

// A free seat of the table once its first state is in; -1 while there is none.
int FreeSeat(CDialogTable& table)
{
    const CTable* seats = table.Seats();
    // Seats take clicks from the table's first state on.
    if (!table.Hand() || !table.Hand()->SeatInput())
        return -1;
    for (int32_t s = 0; seats && s < seats->SeatCount(); ++s)
        if (seats->Seat(s)->occupant == kEmptySeat && seats->Seat(s)->hit.right > seats->Seat(s)->hit.left)
            return s;
    return -1;
}

class MoneyScene : public Scene {
protected:
    // A real-money table with players and room beside them, opened from the lobby's list.
    TableRef OpenTableWithRoom()
    {
        ui::Window& lobby = LobbyTab(lobbytab::kTables);
        Click(Named(lobby, "pane" + std::to_string(pane::kRing)));
        QWidget& tables = AwaitLobbyList(lobby, 0, view::kRingViews, "ring tables");
        int row = -1;
        for (int r = 0; r < RowCount(tables) && row < 0; ++r) {
            const std::string players = CellText(tables, r, 4);
            const size_t slash = players.find('/');
            if (slash != std::string::npos && std::atoi(players.c_str()) > 0 &&
                std::atoi(players.c_str()) < std::atoi(players.c_str() + slash + 1))
                row = r;
        }
        if (row < 0)
            throw SceneFailure("no ring table with a free seat and players");
        ClickRow(tables, row);
        const size_t from = RoomLineCount();
        Click(ById(lobby, CLobbyTableTab::kOpenTableButton));
        const std::string opened = Room().RoomLines()[AwaitRoomLine(": opened ", from)];
        return RoomTable(uint32_t(std::stoul(opened.substr(opened.find(": opened ") + 9))));
    }
};

class CashierScene : public MoneyScene {
protected:
    RoomSetup Seating() override
    {
        RoomSetup setup;
        setup.seatDemo = false;
        // Long enough to see the cashier's progress, short beside the scene's bounds.
        setup.tokenDelayMs = 2000;
        return setup;
    }
};

TEST_F(CashierScene, BuyIn)
{
    StartClient();
    LogIn();
    const TableRef table = OpenTableWithRoom();
    CDialogTable& window = AwaitTable(table);
    int seat = -1;
    WaitFor("a free seat at " + table.name, [&] { return (seat = FreeSeat(window)) >= 0; });

    const seats::Box hit = window.Seats()->Seat(seat)->hit;
    const size_t from = RoomLineCount();
    InWindow(
        "Buy-in", [&] { ClickLayoutPoint(window, (hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2); },
        [&](ui::Window& dialog) {
            auto& buyIn = dynamic_cast<CBuyInDlg&>(dialog);
            WaitFor(
                "the balance in the buy-in dialog",
                [&] {
                    const std::string shown = buyIn.AvailableText();
                    return !shown.empty() && shown.find("Requesting") == std::string::npos;
                },
                kBoundMs, [&] { return buyIn.AvailableText(); });
            Shot(buyIn, "buy-in");
            Click(ById(buyIn, CBuyInDlg::kOk));
        });
    AwaitRoomLine("seat demo@" + std::to_string(table.id), from);
    WaitFor("the demo seated at " + table.name + " and drawn", [&] {
        CDialogTable* w = FindTable(table);
        return w && w->IsSeated() && Drawn(*w);
    });
    Shot(*FindTable(table), "buy-in-seated");
}

constexpr uint32_t kCmdRequestStatement = 32783;

TEST_F(CashierScene, ProgressAndError)
{
    StartClient();
    LogIn();
    ui::Window& lobby = Lobby();
    const size_t from = RoomLineCount();
    ShootBox("Failed to submit your request", "cashier-error");
    // The room has no statement page: the bar sweeps while it is asked, then it says so.
    InWindow(
        "Please wait", [&] { ChooseMenu(lobby, kCmdRequestStatement); },
        [&](ui::Window& window) {
            auto& progress = dynamic_cast<CDevavizProgress&>(window);
            EXPECT_NE(PendingCashierTokenType(), -1);
            const int first = progress.Bar()->Pos();
            WaitFor("the cashier's progress bar to sweep", [&] { return progress.Bar()->Pos() != first; });
            Shot(progress, "cashier-progress");
        });
    AwaitRoomLine("cashier: demo asked for", from);
    ASSERT_TRUE(HasBox("Failed to submit your request.  Error message:")) << "no box with the room's refusal";
    EXPECT_EQ(FindWindow("Please wait"), nullptr) << "the progress stayed after the refusal";
    EXPECT_EQ(PendingCashierTokenType(), -1);
    EXPECT_EQ(FindWindow("Cashier"), nullptr) << "a cashier page opened without a token";
}

class LowFundsScene : public MoneyScene {
protected:
    RoomSetup Seating() override
    {
        RoomSetup setup;
        setup.seatDemo = false;
        // A dollar in the account: below every real-money table's minimum buy-in.
        setup.accounts = "demo demo123 1.00 5000\n";
        return setup;
    }
};

// A free seat clicked with too little money: the buy-in dialog asks the room for the balance,
// says why the player cannot sit with it, and goes; no seat is asked for.
TEST_F(LowFundsScene, RefusedAtTheSeat)
{
    StartClient();
    LogIn();
    const TableRef table = OpenTableWithRoom();
    CDialogTable& window = AwaitTable(table);
    int seat = -1;
    WaitFor("a free seat at " + table.name, [&] { return (seat = FreeSeat(window)) >= 0; });

    const seats::Box hit = window.Seats()->Seat(seat)->hit;
    const size_t from = RoomLineCount();
    ShootBox("Low funds", "buy-in-low-funds");
    InWindow(
        "Buy-in", [&] { ClickLayoutPoint(window, (hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2); },
        [&](ui::Window&) { WaitFor("the Low funds box", [&] { return HasBox("meet the minimum buy-in"); }); });
    AwaitWindowGone("Buy-in");
    ASSERT_EQ(Boxes().back().caption, "Low funds");
    const std::string& text = Boxes().back().text;
    EXPECT_EQ(text.rfind("Unfortunately, you do not have enough money in your account to meet the minimum buy-in "
                         "requirement. You need at least $",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("Please click 'Cashier' in the lobby and deposit more money"), std::string::npos) << text;
    EXPECT_EQ(Room().FindLine("seat demo@" + std::to_string(table.id), from), -1)
        << "a seat was asked for with too little money";
    EXPECT_FALSE(window.IsSeated());
}

} // namespace
} // namespace live
