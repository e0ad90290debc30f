// The seated demo's own turns at the no-limit table: an advance box ticked while the others act
// answers his next query by itself; a fold when checking is free brings the warning, whose
// Check checks, whose "Fold Anyway" with its box ticked folds and silences it, so the next such
// fold goes straight through. Then a player's seat clicked shows the room's profile of him in
// the side panel.
#include <QImage>
#include <QTest>

#include <string>

#include "gfx/canvas.h"
#include "gfx/lobby_chat_ctrl.h"
#include "gfx/qz_button.h"
#include "gfx/qz_checkbox.h"
#include "shell/settings.h"
#include "table/dialog_table.h"
#include "table/model/hand_state.h"
#include "table/model/seat_model.h"
#include "table/side_panel/control_dlg.h"
#include "table/widgets/free_check_dlg.h"
#include "table/widgets/table_action_choice.h"
#include "tests/live/live_scene.h"

namespace live {
namespace {

constexpr uint32_t kDemoTable = 10001; // no-limit Hold'em
constexpr const char* kFreeCheckTitle = "Free Check\\.\\.\\.";

class TableTurnsScene : public Scene {
protected:
    RoomSetup Seating() override
    {
        RoomSetup setup;
        setup.open = {"demo:" + std::to_string(kDemoTable)};
        return setup;
    }
};

// A click on the skin's check box itself: a click on its caption changes nothing.
void ClickCheckBox(CQZCheckbox& box)
{
    if (!box.isVisible() || !box.isEnabled())
        throw SceneFailure("the check box \"" + TextOf(box) + "\" cannot be clicked");
    const int half = box.height() / 2;
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(half, half));
}

// The advance box of this place under the action buttons, when it shows.
CQZCheckbox* AdvanceBox(CDialogTable& window, size_t index)
{
    const ui::Rect r = CTableActionChoice::kBoxRects[index];
    for (auto* box : window.findChildren<CQZCheckbox*>())
        if (box->isVisible() && box->geometry() == QRect(r.left, r.top, r.right - r.left, r.bottom - r.top))
            return box;
    return nullptr;
}

TEST_F(TableTurnsScene, ProfileAdvanceBoxAndFreeCheckWarning)
{
    StartClient();
    LogIn();
    const TableRef table = RoomTable(kDemoTable);
    CDialogTable& window = AwaitTable(table);
    const std::string id = std::to_string(kDemoTable);
    const std::string query = "query demo@" + id + " ";
    const std::string answer = "answer demo@" + id + " ";
    const auto turn = [&](const std::string& kind) { CheckOrCall(table, kind); };

    // An advance box ticked while another seat acts: the demo's next query is answered by it,
    // with no click, well before his time to answer runs out. A new hand clears the box first:
    // then the demo plays on and ticks it again.
    // The room's lines from next on are still to be played (queries logged while the client
    // logged in among them).
    size_t next = 0;
    bool answeredByBox = false, shot = false;
    for (int attempt = 0; attempt < 4 && !answeredByBox; ++attempt) {
        CQZCheckbox* box = nullptr;
        PlayUntilShown(
            table, "an advance box while another seat acts",
            [&] {
                CDialogTable* w = FindTable(table);
                if (!w || w->OwnSeat() < 0 || w->Actions().Query().IsPending())
                    return false;
                // "Check/Fold" where nothing is to call, else "Fold".
                box = AdvanceBox(*w, 1);
                if (!box)
                    box = AdvanceBox(*w, 0);
                return box != nullptr;
            },
            next, turn);
        const std::string caption = TextOf(*box);
        const size_t from = RoomLineCount();
        const QImage unticked = box->grab().toImage();
        ClickCheckBox(*box);
        ASSERT_EQ(box->GetCheck(), 1) << "the box \"" << caption << "\" did not take the click";
        // Shot while the ticked box still shows: the tick drawn, not only held.
        if (!shot && box->isVisible() && !window.Actions().Query().IsPending()) {
            EXPECT_NE(box->grab().toImage(), unticked) << "the tick of \"" << caption << "\" is not drawn";
            Shot(window, "table-advance-ticked");
            shot = true;
        }
        const size_t asked = AwaitRoomLine(query, from, 3 * kBoundMs);
        const std::string kind = Room().RoomLines()[asked].substr(Room().RoomLines()[asked].find(query) + query.size());
        next = asked + 1;
        if (kind != "ACTION") {
            turn(kind);
            continue;
        }
        const size_t answered = AwaitRoomLine(answer, asked, kBoundMs / 3);
        next = answered + 1;
        const std::string line = Room().RoomLines()[answered];
        EXPECT_EQ(line.find("timed out"), std::string::npos) << line;
        EXPECT_EQ(line.find("refused"), std::string::npos) << line;
        // "Check/Fold" checks or folds; "Fold" folds.
        const std::string letter = line.substr(line.find(answer) + answer.size());
        EXPECT_TRUE(letter == "a" || (letter == "b" && caption.rfind("Check/Fold", 0) == 0))
            << "\"" << caption << "\" answered " << letter;
        answeredByBox = true;
    }
    ASSERT_TRUE(answeredByBox) << "every ticked box was cleared by a new hand before the demo's turn";

    // The demo's turns until one where checking is free, shown with its buttons.
    const auto freeCheck = [&](size_t from) {
        return PlayUntil(
            table, "a turn of the demo where checking is free",
            [&](const std::string& line) {
                if (line.find(query + "ACTION") == std::string::npos)
                    return false;
                ActionButton(table, 0);
                return FindTable(table)->Actions().Query().CheckIsFree();
            },
            from, turn);
    };

    // Fold with a free check: the warning; its Check checks.
    size_t at = freeCheck(next);
    InWindow(
        kFreeCheckTitle, [&] { Click(ActionButton(table, 0)); },
        [&](ui::Window& w) {
            auto& warning = dynamic_cast<CFreeCheckDlg&>(w);
            EXPECT_EQ(TextOf(*warning.Button(CFreeCheckDlg::kOk)), "Check");
            EXPECT_EQ(TextOf(*warning.Button(CFreeCheckDlg::kCancel)), "Fold Anyway");
            EXPECT_EQ(TextOf(*warning.DontShowBox()), "In the future, do not show this warning");
            EXPECT_EQ(warning.DontShowBox()->GetCheck(), 0);
            Shot(warning, "table-free-check");
            Click(*warning.Button(CFreeCheckDlg::kOk));
        });
    next = AwaitRoomLine(answer, at);
    EXPECT_EQ(Room().RoomLines()[next], answer + "b") << "the warning's Check did not check";

    // The next one: the box ticked and "Fold Anyway" folds, and the warning is off from now on.
    at = freeCheck(next + 1);
    InWindow(
        kFreeCheckTitle, [&] { Click(ActionButton(table, 0)); },
        [&](ui::Window& w) {
            auto& warning = dynamic_cast<CFreeCheckDlg&>(w);
            ClickCheckBox(*warning.DontShowBox());
            EXPECT_EQ(warning.DontShowBox()->GetCheck(), 1);
            Click(*warning.Button(CFreeCheckDlg::kCancel));
        });
    next = AwaitRoomLine(answer, at);
    EXPECT_EQ(Room().RoomLines()[next], answer + "a") << "\"Fold Anyway\" did not fold";
    EXPECT_EQ(GetSettingInt("FreeCheck"), 0);

    // And the fold after that goes through without a word.
    at = freeCheck(next + 1);
    Click(ActionButton(table, 0));
    EXPECT_EQ(FindWindow(kFreeCheckTitle), nullptr) << "the warning came again after it was turned off";
    EXPECT_EQ(Room().RoomLines()[AwaitRoomLine(answer, at)], answer + "a");

    // A computer player's seat clicked: his profile from the room shows on the panel's profile tab.
    int32_t other = -1;
    WaitFor("another player seated at " + table.name, [&] {
        const CTable* seats = window.Seats();
        if (!seats || !window.Hand() || !window.Hand()->SeatInput() || window.OwnSeat() < 0)
            return false;
        for (int32_t s = 0; s < seats->SeatCount() && other < 0; ++s)
            if (s != window.OwnSeat() && seats->Seat(s)->occupant >= 0)
                other = s;
        return other >= 0;
    });
    const ZevozOeat& seat = *window.Seats()->Seat(other);
    const std::string name = ToStd(seat.name);
    CControlDlg* panel = window.SidePanel();
    ASSERT_NE(panel, nullptr);
    ClickLayoutPoint(window, (seat.hit.left + seat.hit.right) / 2, (seat.hit.top + seat.hit.bottom) / 2);
    WaitFor(
        "the profile of " + name + " in the side panel",
        [&] { return panel->ProfileView()->Text().find("Name: " + name) != std::string::npos; }, kBoundMs,
        [&] { return panel->ProfileView()->Text(); });
    EXPECT_EQ(panel->Tabs().Selected(), 1) << "the profile's tab is not the one shown";
    EXPECT_TRUE(panel->ProfileView()->isVisible());
    EXPECT_NE(panel->ProfileView()->Text().find("Location: "), std::string::npos) << panel->ProfileView()->Text();
    Shot(*panel, "table-panel-profile");
}

} // namespace
} // namespace live
