// The no-limit betting controls at the demo's table: his first turn with an amount to choose
// shows the amount box with the minimum and its eight buttons; 2x doubles it, and the raise
// the room takes is that amount. The blind query before it is shot with its buttons. At a
// fixed-limit table, the advance boxes while the others act.
#include <cmath>
#include <cstdlib>
#include <string>

#include "games/betting/pot_limit_controls.h"
#include "gfx/canvas.h"
#include "gfx/float_edit.h"
#include "gfx/lobby_chat_ctrl.h"
#include "gfx/qz_checkbox.h"
#include "table/dialog_table.h"
#include "table/side_panel/control_chat.h"
#include "table/side_panel/control_dlg.h"
#include "table/widgets/table_action_choice.h"
#include "tests/live/live_scene.h"

namespace live {
namespace {

constexpr uint32_t kDemoTable = 10001; // no-limit Hold'em
constexpr uint32_t kFixedLimitTable = 10024; // play-money fixed-limit Hold'em, six seats

// The amount box of the table once it shows; null while it does not.
QWidget* ShownAmountBox(CDialogTable& window)
{
    // By its class: the box has no meta-object of its own for findChildren to tell it by.
    for (QWidget* child : window.findChildren<QWidget*>())
        if (dynamic_cast<CFloatEdit*>(child) && child->isVisible())
            return child;
    return nullptr;
}

class BettingScene : public Scene {
protected:
    RoomSetup Seating() override
    {
        RoomSetup setup;
        setup.open = {"demo:" + std::to_string(kDemoTable)};
        return setup;
    }

    // Plays the demo's turns until one shows the amount box; returns the box and the turn's
    // room line. The blind query before it is shot with its buttons once.
    std::pair<QWidget*, size_t> AwaitAmountTurn(const TableRef& table, bool shootBlind)
    {
        const std::string id = std::to_string(table.id);
        bool blindShot = !shootBlind;
        QWidget* box = nullptr;
        const size_t turn = PlayUntil(
            table, "the demo's turn with the amount box",
            [&](const std::string& line) {
                if (line != "query demo@" + id + " ACTION")
                    return false;
                // A turn without a raise to choose (all called) is answered and the next awaited.
                WaitFor("the action buttons at table " + table.name, [&] {
                    CDialogTable* w = FindTable(table);
                    QWidget* b = w ? FindNamed(*w, "action1") : nullptr;
                    return b && b->isVisible() && b->isEnabled();
                });
                box = ShownAmountBox(*FindTable(table));
                if (!box)
                    Click(ActionButton(table, 1));
                return box != nullptr;
            },
            0,
            [&](const std::string& kind) {
                if (!blindShot && kind.rfind("POSTBLIND", 0) == 0) {
                    ActionButton(table, 0);
                    Shot(*FindTable(table), "table-query");
                    blindShot = true;
                }
                CheckOrCall(table, kind);
            });
        return {box, turn};
    }
};

TEST_F(BettingScene, TwiceTheMinimumRaised)
{
    StartClient();
    LogIn();
    const TableRef table = RoomTable(kDemoTable);
    AwaitTable(table);
    const std::string id = std::to_string(kDemoTable);
    const auto found = AwaitAmountTurn(table, true);
    QWidget* box = found.first;
    const size_t turn = found.second;
    CDialogTable& window = *FindTable(table);
    auto& amount = dynamic_cast<CFloatEdit&>(*box);
    WaitFor("the minimum in the amount box", [&] { return !amount.Text().empty(); });
    const std::string minimum = amount.Text();
    // Known to the window is not yet drawn: the cards' flights end first.
    WaitFor("the table drawn at the demo's turn", [&] {
        const GfxCanvas* canvas = window.Scene();
        return canvas && canvas->IsIdle() && canvas->FloatSlotsFilled() == 0;
    });
    ASSERT_GT(std::atof(minimum.c_str()), 0.0) << "the amount box holds \"" << minimum << "\"";
    Shot(window, "table-holdem-nl-turn");

    // The button's amount reaches the box through the table's queue.
    Click(ById(window, PotLimitControls::k2x));
    const double twice = 2 * std::atof(minimum.c_str());
    WaitFor(
        "twice the minimum in the amount box",
        [&] { return std::fabs(std::atof(amount.Text().c_str()) - twice) < 0.005; }, kBoundMs,
        [&] { return minimum + " -> " + amount.Text(); });
    // The raise button takes the box's amount.
    Click(ActionButton(table, 2));
    const size_t answer = AwaitRoomLine("answer demo@" + id + " ", turn);
    const std::string line = Room().RoomLines()[answer];
    EXPECT_EQ(line.find("refused"), std::string::npos) << line;
    EXPECT_NEAR(std::atof(line.substr(line.rfind(' ') + 1).c_str()), twice, 0.005) << line;
}

// Keys in the amount box at the demo's turn: digits type an amount, the arrows step through the
// presets, and Enter (either key) and Escape send nothing: neither a bet nor the line the demo
// had typed into the table's chat and not sent. The raise button then sends what the box shows.
TEST_F(BettingScene, KeysInTheAmountBox)
{
    StartClient();
    LogIn();
    const TableRef table = RoomTable(kDemoTable);
    CDialogTable& window = AwaitTable(table);
    const std::string id = std::to_string(kDemoTable);
    ASSERT_NE(window.SidePanel(), nullptr);
    CControlChat* pane = nullptr;
    WaitFor("the table's chat pane", [&] { return (pane = window.SidePanel()->CurrentPane()) != nullptr; });
    ui::EditBox& chatLine = *pane->InputLine();
    const std::string unsent = "not sent yet";
    TypeInto(chatLine, unsent);

    const auto found = AwaitAmountTurn(table, false);
    auto& amount = dynamic_cast<CFloatEdit&>(*found.first);
    WaitFor("the minimum in the amount box", [&] { return !amount.Text().empty(); });
    const std::string minimum = amount.Text();
    ASSERT_GT(std::atof(minimum.c_str()), 0.0) << minimum;

    TypeInto(amount, "123");
    EXPECT_EQ(amount.Text(), "123");
    // Up: the next preset, twice the minimum (at most the maximum); Down: the minimum again.
    PressKey(amount, Qt::Key_Up);
    const std::string twice = amount.Text();
    EXPECT_GT(std::atof(twice.c_str()), std::atof(minimum.c_str()) - 0.005) << twice;
    EXPECT_NE(twice, "123");
    PressKey(amount, Qt::Key_Down);
    EXPECT_NEAR(std::atof(amount.Text().c_str()), std::atof(minimum.c_str()), 0.005) << amount.Text();
    PressKey(amount, Qt::Key_Up);
    EXPECT_EQ(amount.Text(), twice);

    const size_t before = RoomLineCount();
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Escape)})
        PressKey(amount, key);
    // What the demo sees: the box still up with its amount, the chat line still holding his line.
    EXPECT_TRUE(amount.isVisible());
    EXPECT_EQ(amount.Text(), twice);
    EXPECT_EQ(chatLine.Text(), unsent);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(pane->History(pane->Filter())->Text().find(unsent), std::string::npos);
    WaitFor("the table drawn at the demo's turn", [&] {
        const GfxCanvas* canvas = window.Scene();
        return canvas && canvas->IsIdle() && canvas->FloatSlotsFilled() == 0 && Drawn(window);
    });
    Shot(window, "table-amount-box-keys");

    // The first answer after the keys is the raise of the box's amount; no chat went before it.
    Click(ActionButton(table, 2));
    const size_t answer = AwaitRoomLine("answer demo@" + id + " ", before);
    const std::string line = Room().RoomLines()[answer];
    EXPECT_EQ(line.find("refused"), std::string::npos) << line;
    EXPECT_NEAR(std::atof(line.substr(line.rfind(' ') + 1).c_str()), std::atof(twice.c_str()), 0.005) << line;
    EXPECT_LT(Room().FindLine("chat demo@" + id, before), 0);
    EXPECT_EQ(chatLine.Text(), unsent);
}

class FixedLimitScene : public Scene {
protected:
    RoomSetup Seating() override
    {
        RoomSetup setup;
        setup.open = {"demo:" + std::to_string(kFixedLimitTable)};
        return setup;
    }
};

// The advance boxes in their place under the action buttons, while another seat is to act.
bool AdvanceBoxesShown(CDialogTable& window)
{
    const ui::Rect first = CTableActionChoice::kBoxRects[0];
    for (auto* box : window.findChildren<CQZCheckbox*>())
        if (box->isVisible() &&
            box->geometry() == QRect(first.left, first.top, first.right - first.left, first.bottom - first.top))
            return true;
    return false;
}

// At the fixed-limit table, while the others act, the demo's advance boxes show with their
// captions.
TEST_F(FixedLimitScene, AdvanceBoxesWhileOthersAct)
{
    StartClient();
    LogIn();
    const TableRef table = RoomTable(kFixedLimitTable);
    AwaitTable(table);
    PlayUntilShown(
        table, "the advance boxes while another seat acts",
        [&] {
            CDialogTable* window = FindTable(table);
            return window && window->OwnSeat() >= 0 && AdvanceBoxesShown(*window) && Drawn(*window);
        },
        0, [&](const std::string& kind) { CheckOrCall(table, kind); });
    Shot(*FindTable(table), "table-holdem-fl-waiting");
}

} // namespace
} // namespace live
