// A player who has been here before. The log-in dialog comes filled from what the last run
// saved, and Login alone logs him in; a ring table picked again shows its players, under its
// name, from the lobby's cache without asking the room; a note's text as the tip over its name,
// and a note removed from his notes. A buddy who plays at
// more tables and tourneys than her menu lists; her tourney's information opened from that
// menu, refreshed after the room moved the demo to another of its tables.
#include <QApplication>

#include <set>
#include <string>
#include <vector>

#include "community/buddies/buddy_list_ctrl.h"
#include "community/buddies/buddy_list_dlg.h"
#include "community/core/buddy_menu.h"
#include "community/core/note_file.h"
#include "community/community_paths.h"
#include "community/notes/note_list.h"
#include "community/notes/player_note_dlg.h"
#include "framework/tstring.h"
#include "gfx/qz_button.h"
#include "lobby/lobby_dlg.h"
#include "lobby/tables/table_tab.h"
#include "lobby/tables/view_requests.h"
#include "lobby/tabs/lobby_page_host.h"
#include "lobby/tourney/tourney_info_dlg.h"
#include "lobby/tourney/tourney_list.h"
#include "platform/ui/button.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/list_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/multi_line_edit.h"
#include "protocol/message_types.h"
#include "server/room/catalog.h"
#include "shell/login_dialog.h"
#include "shell/settings.h"
#include "tests/live/live_scene.h"

namespace live {
namespace {

class ReturningPlayerScene : public Scene {
protected:
    RoomSetup Seating() override
    {
        RoomSetup setup;
        setup.seatDemo = false;
        setup.flags = {"--busy-buddy", "--tourney-moves"};
        return setup;
    }
    // The name and the remembered password as the client stores them at exit.
    std::string UserSettings() override
    {
        std::string text = Scene::UserSettings();
        text.insert(text.rfind("; end"), "\"Username\"=\"demo\"\n"
                                         "\"Password\"=\"" +
                                             ToStd(EncodeStoredPassword(TString("demo123"))) +
                                             "\"\n"
                                             "\"RememberPassword\"=\"1\"\n");
        return text;
    }
};

// The seated names the lobby's player pane shows; empty while it shows none.
std::vector<std::string> SeatedShown(CLobbyTableTab& tab)
{
    std::vector<std::string> names;
    for (int r = 0; r < PlayerPaneTexts::kRows; ++r) {
        const std::string name = tab.PlayerLabelText(r, 0);
        if (!name.empty() && name != "no players seated")
            names.push_back(name);
    }
    return names;
}

// The row of the list whose column holds text exactly; -1 when none does.
int RowWith(QWidget& list, int column, const std::string& text)
{
    for (int r = 0; r < RowCount(list); ++r)
        if (CellText(list, r, column) == text)
            return r;
    return -1;
}

// A note added under the name and saved with a line about him.
void WriteNote(CPlayerNote& editor, const std::string& name)
{
    TypeInto(editor.NewNameEdit(), name);
    Click(editor.Button(CPlayerNote::kAddNote));
    if (editor.NameEdit().Text() != name)
        throw SceneFailure("the note editor did not add " + name);
    TypeInto(editor.TextEdit(), name + " limps with every ace.");
    Click(editor.Button(CPlayerNote::kSave));
}

TEST_F(ReturningPlayerScene, SavedLogInCachedPlayersAndNoteRemoved)
{
    StartClient();
    auto& login = dynamic_cast<CLoginDlg&>(AwaitWindow("Login"));
    WaitFor("the saved name and password in the log-in dialog",
            [&] { return login.NameEdit().Text() == "demo" && login.PasswordEdit().Text() == "demo123"; });
    EXPECT_EQ(login.RememberBox()->GetCheck(), 1);
    Shot(login, "login-saved");
    size_t from = RoomLineCount();
    Click(ById(login, CLoginDlg::kLoginButton));
    AwaitRoomLine("log-in: demo", from);
    AwaitWindowGone("Login");

    // A note about one player, the editor closed again.
    ChooseMenu(Lobby(), CLobbyDlg::kCmdPlayerNotes);
    WriteNote(dynamic_cast<CPlayerNote&>(AwaitWindow("Player Note.*")), "Alpha");
    Click(ById(dynamic_cast<CPlayerNote&>(AwaitWindow("Player Note.*")), CPlayerNote::kClose));
    AwaitWindowGone("Player Note.*");

    // The lobby comes forward again, as a click on it brings it (it asks for players only while
    // it is the active window).
    ui::Window& lobby = LobbyTab(lobbytab::kTables);
    lobby.activateWindow();
    WaitFor("the lobby active again", [&] { return QApplication::activeWindow() == &lobby; });

    // Three tables of the ring list, the first with players: each picked once, then the first
    // again, which shows its players from the cache. The third, asked for after it, marks where
    // the room's log stands. A ring list that came meanwhile empties the cache: that try does
    // not count, and the next takes three other tables.
    CLobbyTableTab& tab = dynamic_cast<CLobbyDlg&>(lobby).Tables();
    Click(Named(lobby, "pane" + std::to_string(pane::kRing)));
    QWidget& list = AwaitLobbyList(lobby, 0, view::kRingViews, "ring tables");
    std::vector<std::string> withPlayers, others;
    for (int r = 0; r < RowCount(list); ++r)
        (std::atoi(CellText(list, r, 4).c_str()) > 0 ? withPlayers : others).push_back(CellText(list, r, 0));
    const std::string ringList = "list link: " + std::to_string(ListTypeOf(ListKind::kRingList, 0)) + " answered";
    const auto pick = [&](const std::string& name) {
        const int row = RowWith(list, 0, name);
        if (row < 0)
            throw SceneFailure("no row of table " + name + " in the ring list");
        ClickRow(list, row);
    };
    const auto asked = [&](const std::string& name) {
        return "players of table " + std::to_string(room::FindTable(name)->id) + ":";
    };
    bool servedFromCache = false;
    for (size_t t = 0; t < withPlayers.size() && others.size() >= 2 * (t + 1) && !servedFromCache; ++t) {
        const std::string first = withPlayers[t], second = others[2 * t], marker = others[2 * t + 1];
        from = RoomLineCount();
        pick(first);
        const size_t firstAsked = AwaitRoomLine(asked(first), from);
        std::vector<std::string> shown;
        WaitFor("the players of " + first, [&] { return !(shown = SeatedShown(tab)).empty(); });
        pick(second);
        AwaitRoomLine(asked(second), firstAsked);
        WaitFor("the players of " + second + " in place of those of " + first,
                [&] { return SeatedShown(tab) != shown; });
        from = RoomLineCount();
        pick(first);
        WaitFor(
            "the players of " + first + " again", [&] { return SeatedShown(tab) == shown; }, kBoundMs,
            [&] { return "shown: " + std::to_string(SeatedShown(tab).size()) + " names"; });
        EXPECT_EQ(tab.CaptionText(0), first) << "the players of " << first << " under another table's name";
        if (t == 0)
            Shot(lobby, "lobby-players-cached");
        pick(marker);
        const size_t marked = AwaitRoomLine(asked(marker), from);
        const long listed = Room().FindLine(ringList, firstAsked);
        if (listed >= 0 && size_t(listed) < marked)
            continue;
        const long again = Room().FindLine(asked(first), from);
        EXPECT_FALSE(again >= 0 && size_t(again) < marked) << "the players of " << first << " were asked for again";
        servedFromCache = true;
    }
    ASSERT_TRUE(servedFromCache) << "a ring list emptied the cache at every try";

    // A second note beside the first, and the first removed: the other stays, picked and
    // shown, and only it is kept.
    ChooseMenu(lobby, CLobbyDlg::kCmdPlayerNotes);
    auto& editor = dynamic_cast<CPlayerNote&>(AwaitWindow("Player Note.*"));
    WriteNote(editor, "Bravo");
    ASSERT_EQ(editor.List().Count(), 2);
    // The pointer resting on a name shows that note's text.
    const int alpha = editor.List().ItemText(0) == "Alpha" ? 0 : 1;
    HoverRow(editor.List(), alpha);
    WaitFor("the tip of Alpha's note", [&] { return editor.List().Tip().IsTipShown(); });
    EXPECT_EQ(editor.List().Tip().Text(), "Alpha limps with every ace.");
    ShotWithPopups(editor, {const_cast<CToolTip2*>(&editor.List().Tip())}, "note-tip");
    ClickRow(editor.List(), editor.List().ItemText(0) == "Alpha" ? 0 : 1);
    ASSERT_EQ(editor.NameEdit().Text(), "Alpha");
    Click(editor.Button(CPlayerNote::kRemoveNote));
    ASSERT_TRUE(HasBox("Are you sure you want to delete this note permanently?")) << "no question before the removal";
    EXPECT_EQ(Boxes().back().caption, "Remove Note?");
    ASSERT_EQ(editor.List().Count(), 1);
    EXPECT_EQ(editor.List().ItemText(0), "Bravo");
    EXPECT_EQ(editor.List().CurSel(), 0);
    EXPECT_EQ(editor.NameEdit().Text(), "Bravo");
    EXPECT_EQ(editor.TextEdit().Text(), "Bravo limps with every ace.");
    Shot(editor, "notes-removed");
    Click(ById(editor, CPlayerNote::kClose));
    AwaitWindowGone("Player Note.*");
    std::string notesPath;
    ASSERT_TRUE(PlayerNotesPath(TString("demo"), notesPath));
    CPlayerNoteFile notes;
    ASSERT_TRUE(notes.Open(notesPath));
    EXPECT_EQ(notes.ListNames(), (std::vector<std::string>{"Bravo"}));
}

// The busy buddy's menu: the full counts on its greyed lines, five places of each kind.
TEST_F(ReturningPlayerScene, BuddyPastFivePlacesAndTourneyMoved)
{
    StartClient();
    LogIn();
    // The lobby holds the tourneys' rows, which the information window is made from; the ring
    // tables of the game shown give the menu's stakes.
    ui::Window& lobby = LobbyTab(lobbytab::kTables);
    Click(Named(lobby, "pane" + std::to_string(pane::kMtt)));
    QWidget& tourneys = AwaitLobbyList(lobby, view::kFirstMtt, 3, "multi-table tourneys");
    const std::vector<const room::CatalogTourney*> dots = room::TourneysOf(room::Family::kHoldem, true);
    const std::string viewed = dots.front()->name;
    ASSERT_GE(RowWith(tourneys, 0, viewed), 0) << viewed << " is not in the lobby's list";
    Click(Named(lobby, "pane" + std::to_string(pane::kRing)));
    QWidget& ringTables = AwaitLobbyList(lobby, 0, view::kRingViews, "ring tables");

    InWindow(
        "Buddy List", [&] { LobbyTab(lobbytab::kBuddies); },
        [&](ui::Window& window) {
            auto& buddies = dynamic_cast<CBuddyListDlg&>(window);
            int dot = -1;
            WaitFor("Dot in the buddy list", [&] { return (dot = RowWith(buddies.List(), 0, "Dot")) >= 0; });
            const auto menu = PopupEntries([&] { ClickRow(buddies.List(), dot, Qt::RightButton); }, "Dot's menu");
            std::vector<std::string> watch, view;
            for (const std::string& entry : menu) {
                if (entry.rfind("Watch table '", 0) == 0)
                    watch.push_back(entry);
                if (entry.rfind("View tourney '", 0) == 0)
                    view.push_back(entry);
            }
            EXPECT_EQ(watch.size(), kBuddyMenuPlaces) << "menu: " << ::testing::PrintToString(menu);
            EXPECT_EQ(view.size(), kBuddyMenuPlaces) << "menu: " << ::testing::PrintToString(menu);
            EXPECT_NE(std::find(menu.begin(), menu.end(), "[Dot is playing at 7 tables: ]"), menu.end())
                << ::testing::PrintToString(menu);
            EXPECT_NE(std::find(menu.begin(), menu.end(), "[Dot is registered for 6 tourneys: ]"), menu.end())
                << ::testing::PrintToString(menu);
            // A table the lobby's shown list holds carries its stakes and type.
            size_t listed = 0;
            for (const std::string& entry : watch) {
                const std::string table = entry.substr(13, entry.find('\'', 13) - 13);
                const int row = RowWith(ringTables, 0, table);
                if (row < 0)
                    continue;
                ++listed;
                EXPECT_EQ(entry, "Watch table '" + table + "' (" + CellText(ringTables, row, 2) + " " +
                                     CellText(ringTables, row, 1) + ")");
            }
            EXPECT_GT(listed, 0u) << "none of Dot's tables is in the lobby's list";
            EXPECT_EQ(view.front(), "View tourney '" + viewed + "'");
            const size_t from = RoomLineCount();
            ChooseFromPopup([&] { ClickRow(buddies.List(), dot, Qt::RightButton); }, "Dot's menu",
                            kBuddyFirstTourneyCommand, {&buddies, "buddy-menu-busy", nullptr});
            AwaitRoomLine("answered: tourney details of " + std::to_string(dots.front()->id), from);
            buddies.close();
        });

    // The information the menu asked for: the demo at his first table.
    auto& info = dynamic_cast<CTourneyInfoDlg&>(AwaitWindow("Multi-Table Tourney: " + viewed + " \\* .*"));
    const auto demoTable = [&] {
        int row = -1;
        WaitFor("the demo in the ranking", [&] { return (row = RowWith(info.RankingList(), 0, "demo")) >= 0; });
        ClickRow(info.RankingList(), row);
        const int table = info.TablesList().SelectedItem();
        if (table < 0 || RowWith(info.PlayersList(), 0, "demo") < 0)
            throw SceneFailure("the demo's table is not shown with him among its players");
        return CellText(info.TablesList(), table, 0);
    };
    const std::string before = demoTable();
    Shot(info, "tourney-info-before-move");

    // Refreshed: the room has moved him on, and the window says so.
    const size_t from = RoomLineCount();
    Click(ById(info, CTourneyInfoDlg::kRefresh));
    AwaitRoomLine("answered: tourney details of " + std::to_string(dots.front()->id), from);
    std::string after;
    WaitFor(
        "the demo at another table after the refresh", [&] { return (after = demoTable()) != before; }, kBoundMs,
        [&] { return "still at " + after; });
    const int left = RowWith(info.TablesList(), 0, before);
    ASSERT_GE(left, 0);
    ClickRow(info.TablesList(), left);
    EXPECT_LT(RowWith(info.PlayersList(), 0, "demo"), 0) << "the demo is still listed at " << before;
    Shot(info, "tourney-info-after-move");
    info.close();
    AwaitWindowGone("Multi-Table Tourney: .*");
}

} // namespace
} // namespace live
