// Money at the tables: a real-money ring table opened from the lobby, a free seat clicked, the
// buy-in dialog with the balance the room gives, and OK seats the demo. The cashier's request
// to the room: its progress while the room thinks, and the box with the room's refusal. Amounts
// outside the table's limits refused in the dialog, and more chips while seated; the chips
// button's word to a player who only watches.
#include <cstdlib>
#include <functional>
#include <string>

#include "lobby/tables/table_tab.h"
#include "lobby/tables/view_requests.h"
#include "lobby/tabs/lobby_page_host.h"
#include "framework/amount.h"
#include "gfx/float_edit.h"
#include "gfx/tooltip.h"
#include "platform/ui/button.h"
#include "platform/ui/window.h"
#include "platform/ui/progress_bar.h"
#include "shell/cashier/buy_in_dlg.h"
#include "shell/cashier/cashier_token.h"
#include "table/dialog_table.h"
#include "table/model/hand_state.h"
#include "table/model/seat_model.h"
#include "table/table_controls.h"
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

    // A free seat of the table clicked once the seats take clicks; steps run in the buy-in
    // dialog that opens.
    void AtFreeSeat(const TableRef& table, const std::function<void(CBuyInDlg&)>& steps)
    {
        CDialogTable& window = AwaitTable(table);
        int seat = -1;
        WaitFor("a free seat at " + table.name, [&] { return (seat = FreeSeat(window)) >= 0; });
        const seats::Box hit = window.Seats()->Seat(seat)->hit;
        InWindow(
            "Buy-in", [&] { ClickLayoutPoint(window, (hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2); },
            [&](ui::Window& dialog) { steps(dynamic_cast<CBuyInDlg&>(dialog)); });
    }
};

// The buy-in dialog's balance in, the dialog shot, then OK.
void TakeBuyIn(CBuyInDlg& buyIn, const std::string& shot)
{
    AwaitBalance(buyIn);
    Shot(buyIn, shot);
    Click(ById(buyIn, CBuyInDlg::kOk));
}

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
    const size_t from = RoomLineCount();
    AtFreeSeat(table, [&](CBuyInDlg& buyIn) { TakeBuyIn(buyIn, "buy-in"); });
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
    const size_t from = RoomLineCount();
    ShootBox("Low funds", "buy-in-low-funds");
    AtFreeSeat(table,
               [&](CBuyInDlg&) { WaitFor("the Low funds box", [&] { return HasBox("meet the minimum buy-in"); }); });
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

class MoreChipsScene : public MoneyScene {
protected:
    RoomSetup Seating() override
    {
        RoomSetup setup;
        setup.seatDemo = false;
        setup.flags = {"--watcher-chips"};
        return setup;
    }
};

// The amount at the end of the room's line ("seat demo@10005 3 $20", "rebuy demo@10005 $10").
int64_t LineAmount(const std::string& line)
{
    TString text(line.substr(line.rfind(' ') + 1));
    text.RemoveAll("$");
    return ParseAmountStr(text);
}

TEST_F(MoreChipsScene, AmountsRefusedThenMoreChipsWhileSeated)
{
    StartClient();
    LogIn();
    const TableRef table = OpenTableWithRoom();
    CDialogTable& window = AwaitTable(table);

    // Watching, the chips button says how more chips are had.
    QWidget& moreChips = Named(window, "moreChipsButton");
    WaitFor("the chips button shown to the watcher", [&] { return moreChips.isVisible(); });
    Click(moreChips);
    CToolTip2* tip = window.Controls().rakeTip;
    ASSERT_NE(tip, nullptr);
    WaitFor("the chips button's tip", [&] { return tip->IsTipShown(); });
    EXPECT_EQ(tip->Text(), "You can buy more chips\nwhile playing by clicking\nthis button");
    ShotWithPopups(window, {tip}, "more-chips-tip");
    EXPECT_EQ(FindWindow("Buy-in"), nullptr);

    // Too much, then too little: each refused with the limit, the dialog still open; then the
    // minimum seats him.
    size_t from = RoomLineCount();
    int32_t minimum = 0;
    AtFreeSeat(table, [&](CBuyInDlg& buyIn) {
        AwaitBalance(buyIn);
        minimum = buyIn.Rules().Minimum();
        const int32_t maximum = buyIn.Rules().Maximum();
        ASSERT_LT(minimum, maximum);
        Click(ById(buyIn, CBuyInDlg::kOtherAmtRadio));
        const struct {
            int32_t cents;
            const char *caption, *said;
        } refused[] = {
            {maximum + 100, "Enter another amount...", "Please enter an amount less or equal to "},
            {minimum - 1, "Enter another amount...", "The amount you entered is not enough.\nYou need at least "},
        };
        for (const auto& row : refused) {
            TypeInto(*buyIn.AmountEdit(), ToStd(FormatCents(row.cents)));
            const size_t boxes = Boxes().size();
            Click(ById(buyIn, CBuyInDlg::kOk));
            WaitFor(std::string("the refusal \"") + row.said + "\"", [&] { return Boxes().size() > boxes; });
            EXPECT_EQ(Boxes().back().text.rfind(row.said, 0), 0u) << Boxes().back().text;
            EXPECT_EQ(Boxes().back().caption, row.caption);
            EXPECT_TRUE(buyIn.isVisible()) << "the dialog went after refusing " << row.cents;
        }
        TypeInto(*buyIn.AmountEdit(), ToStd(FormatCents(minimum)));
        Shot(buyIn, "buy-in-minimum");
        Click(ById(buyIn, CBuyInDlg::kOk));
    });
    const size_t seated = AwaitRoomLine("seat demo@" + std::to_string(table.id), from);
    EXPECT_EQ(Room().FindLine("refused demo@", from), -1) << "an amount the dialog refused reached the room";
    EXPECT_EQ(LineAmount(Room().RoomLines()[seated]), minimum);
    WaitFor("the demo seated with the minimum", [&] { return OwnChips(window) == minimum; });

    // More chips while seated: the dialog again, for adding, and the table shows the sum.
    from = RoomLineCount();
    InWindow(
        "Add chips", [&] { Click(moreChips); },
        [&](ui::Window& dialog) { TakeBuyIn(dynamic_cast<CBuyInDlg&>(dialog), "buy-in-more-chips"); });
    const int64_t added = LineAmount(Room().RoomLines()[AwaitRoomLine("rebuy demo@" + std::to_string(table.id), from)]);
    EXPECT_GT(added, 0);
    WaitFor(
        "the demo's stack with the chips added", [&] { return OwnChips(window) == minimum + added; }, kBoundMs,
        [&] { return std::to_string(OwnChips(window)) + " cents shown"; });
    Shot(window, "more-chips-seated");
}

} // namespace
} // namespace live
