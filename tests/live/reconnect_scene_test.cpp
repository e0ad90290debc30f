// The room killed while the demo is seated at four tables with a hand in course, and started
// again on the same ports, its tables at rest (no new hand starts): the client logs in again by
// itself, the splash's reconnect notice goes, and every table either comes back in the new
// room's state or closes with a word to the player. None is left on the dead hand: no cards,
// bets or pots of it drawn, no live buttons, and the demo, whom the new room never seated, is
// no longer seated.
#include <array>

#include "framework/tstring.h"
#include "games/badugi/badugi_table_dlg.h"
#include "games/holdem/holdem_table_dlg.h"
#include "games/omaha/omaha_table_dlg.h"
#include "games/stud/stud_table_dlg.h"
#include "gfx/label.h"
#include "protocol/connection_frame.h"
#include "shell/splash_window.h"
#include "table/board_display.h"
#include "table/dialog_table.h"
#include "table/table_pictures.h"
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

// Whether the game's card pictures show anything at the seat (a Badugi table's own large
// cards count for the own seat).
bool CardsShownAt(CDialogTable& window, int32_t seat)
{
    if (auto* holdem = dynamic_cast<CHoldemTableDlg*>(&window))
        return holdem->CardSprites() && holdem->CardSprites()->HoldsPicture(seat);
    if (auto* omaha = dynamic_cast<COmahaTableDlg*>(&window))
        return omaha->CardSprites() && omaha->CardSprites()->HoldsPicture(seat);
    if (auto* stud = dynamic_cast<C7CardTableDlg*>(&window))
        return stud->CardSprites() && stud->CardSprites()->HoldsPicture(seat);
    if (auto* badugi = dynamic_cast<CBadugiTableDlg*>(&window))
        return badugi->CardSprites() && (badugi->CardSprites()->HoldsPicture(seat) ||
                                         (seat == window.OwnSeat() && badugi->CardSprites()->OwnShowsCard()));
    return false;
}

// What of a hand the table draws: "" when nothing, else what shows.
std::string HandDrawn(CDialogTable& window)
{
    std::string shown;
    CTablePictures* pictures = window.Pictures();
    for (int32_t seat = 0; seat < window.Seats()->SeatCount(); ++seat) {
        if (CardsShownAt(window, seat))
            shown += " cards at seat " + std::to_string(seat);
        for (int32_t k = 0; pictures && k < CTablePictures::kBetStacks; ++k)
            if (GfxLayerStack* stack = pictures->BetStack(seat, k);
                stack && stack->IsVisible() && stack->LayerBitmap(0)) {
                shown += " a bet at seat " + std::to_string(seat);
                break;
            }
    }
    for (int32_t pot = 0; pictures && pot <= CTablePictures::kSidePots; ++pot)
        for (int32_t k = 0; k < CTablePictures::kSidePotStacks; ++k)
            if (GfxLayerStack* stack = pictures->PotStack(pot, k);
                stack && stack->IsVisible() && stack->LayerBitmap(0)) {
                shown += " pot " + std::to_string(pot);
                break;
            }
    for (int32_t slot = 0; slot < 5; ++slot)
        if (GfxLayerStack* card = window.Board().CardSlot(slot); card && card->IsVisible())
            shown += " board card " + std::to_string(slot);
    if (GfxLabel* amount = window.Board().PotLabel(1); amount && !amount->Text().empty())
        shown += " pot amount " + ToStd(amount->Text());
    for (int label = 1; label <= 2; ++label)
        if (GfxLabel* side = window.Board().PotAmountLabel(label); side && side->IsVisible())
            shown += " side pot amount " + ToStd(side->Text());
    if (GfxLabel* total = pictures ? pictures->TotalLabel() : nullptr; total && total->IsVisible())
        shown += " total " + ToStd(total->Text());
    return shown;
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
    // The demo's turn after the turn card: his cards, the board, the bets and pots of a hand in
    // course, which the dead room takes with it (the game scene shoots the flop's).
    const std::string hand = "table " + std::to_string(demo.id) + " hand ";
    const auto ends = [](const std::string& line, const std::string& end) {
        return line.size() >= end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0;
    };
    bool turned = false; // a new hand forgets it
    PlayUntil(
        demo, "the demo's turn after the turn card",
        [&](const std::string& line) {
            if (line.rfind(hand, 0) == 0 && (ends(line, " start") || ends(line, " turn")))
                turned = ends(line, " turn");
            return turned && line == "query demo@10001 ACTION";
        },
        0, [&](const std::string& kind) { CheckOrCall(demo, kind); });
    ActionButton(demo, 1);
    std::string before;
    WaitFor(
        "the hand in course drawn at " + demo.name,
        [&] {
            CDialogTable* window = FindTable(demo);
            if (!window || !Drawn(*window))
                return false;
            before = HandDrawn(*window);
            const std::string own = " cards at seat " + std::to_string(window->OwnSeat()) + " ";
            return (before + " ").find(own) != std::string::npos && before.find(" board card 3") != std::string::npos &&
                   before.find(" pot") != std::string::npos;
        },
        kBoundMs, [&] { return before; });
    EXPECT_TRUE(ActionButtonsShown(*FindTable(demo)));
    Shot(*FindTable(demo), "reconnect-before");

    const size_t killed = RoomLineCount();
    Room().KillRoom();
    // While the room is gone the splash says so above the tables.
    WaitFor(
        "the reconnect notice while the room is gone",
        [] {
            CSplashDlg* splash = GetSplashWindow();
            return splash && splash->isVisible() && splash->StatusText() == kSplashStatusTexts[kSplashConnectFailed];
        },
        kBoundMs, [] { return GetSplashWindow() ? GetSplashWindow()->StatusText() : std::string("no splash"); });
    Shot(*GetSplashWindow(), "reconnect-notice");
    Room().HoldNewHands();
    Room().StartRoom();
    AwaitRoomLine("log-in again after a reconnection: demo", killed, 2 * kBoundMs);

    for (const TableRef& table : tables) {
        // Back: showing the new room's table at rest, where the demo only watches; or closed.
        std::string drawn;
        WaitFor(
            "table " + table.name + " back in the new room's state or closed",
            [&] {
                CDialogTable* window = FindTable(table);
                if (!window)
                    return true;
                drawn = HandDrawn(*window);
                return Room().FindLine("rejoin demo@" + std::to_string(table.id), killed) >= 0 && !window->IsSeated() &&
                       !ActionButtonsShown(*window) && drawn.empty() && Drawn(*window);
            },
            kBoundMs,
            [&] {
                CDialogTable* window = FindTable(table);
                return window ? std::string(window->IsSeated() ? "seated" : "watching") +
                                    (ActionButtonsShown(*window) ? ", buttons" : "") + drawn
                              : std::string("closed");
            });
    }
    WaitFor("the reconnect notice to go", [] {
        CSplashDlg* splash = GetSplashWindow();
        return !splash || !splash->isVisible();
    });
    for (const TableRef& table : tables) {
        if (CDialogTable* window = FindTable(table)) {
            EXPECT_EQ(HandDrawn(*window), "") << table.name;
            EXPECT_FALSE(window->IsSeated()) << table.name;
            Shot(*window, "reconnect-" + std::to_string(table.id));
        }
    }
}

} // namespace
} // namespace live
