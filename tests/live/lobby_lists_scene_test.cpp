// The lobby's lists as the room changes them: tables that close leave them (an update naming
// only the play-money tables empties the real-money list; a full list of no rows empties the
// game), and a name cut short by its column reads whole when the mouse rests on it.
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <string>
#include <vector>

#include "lobby/lists/table_list_ctrl.h"
#include "lobby/lobby_dlg.h"
#include "lobby/tables/table_tab.h"
#include "lobby/tables/view_requests.h"
#include "lobby/tabs/lobby_page_host.h"
#include "platform/ui/list_view.h"
#include "server/room/catalog.h"
#include "tests/live/live_scene.h"

namespace live {
namespace {

class LobbyListsScene : public Scene {};

std::vector<uint32_t> HoldemTables(bool realMoney, bool playMoney)
{
    std::vector<uint32_t> ids;
    for (const room::CatalogTable* t : room::RingTablesOf(room::Family::kHoldem))
        if (t->playMoney ? playMoney : realMoney)
            ids.push_back(t->id);
    return ids;
}

// The shown Hold'em list of a pane, empty or not.
QWidget& HoldemList(ui::Window& lobby, bool realMoney)
{
    Click(Named(lobby, "pane" + std::to_string(realMoney ? pane::kRing : pane::kPlayMoney)));
    return ById(lobby, CLobbyTableTab::kListIds[size_t(realMoney ? 0 : view::kFirstPlayMoney)]);
}

TEST_F(LobbyListsScene, TablesThatCloseLeaveTheListsAndCannotBeOpened)
{
    StartClient();
    LogIn();
    ui::Window& lobby = LobbyTab(lobbytab::kTables);
    Click(Named(lobby, "pane" + std::to_string(pane::kRing)));
    QWidget& real = AwaitLobbyList(lobby, 0, 1, "real-money Hold'em tables");
    ClickRow(real, 0);
    CLobbyTableTab& tables = dynamic_cast<CLobbyDlg&>(lobby).Tables();
    WaitFor("the picked table's name over its players", [&] { return !tables.CaptionText(0).empty(); });

    // The real-money tables close: the next update names only the play-money ones.
    size_t from = RoomLineCount();
    Room().CloseTables(HoldemTables(true, false));
    AwaitRoomLine("update, " + std::to_string(HoldemTables(false, true).size()) + " rows", from);
    WaitFor(
        "the real-money Hold'em list empty", [&] { return RowCount(real) == 0; }, kBoundMs,
        [&] { return std::to_string(RowCount(real)) + " rows"; });
    EXPECT_EQ(dynamic_cast<CTableListCtrl&>(real).SelectedTable(), CTableListCtrl::kNoTable);
    EXPECT_EQ(tables.CaptionText(0), "") << "the closed table still named over the players";
    Shot(lobby, "lobby-ring-closed");
    // The Open button finds no table: no request reaches the room before its next list.
    from = RoomLineCount();
    Click(ById(lobby, CLobbyTableTab::kOpenTableButton));
    const size_t next = AwaitRoomLine("list link: 147 answered", from);
    for (size_t i = from; i <= next; ++i)
        EXPECT_EQ(Room().RoomLines()[i].find("table request"), std::string::npos) << Room().RoomLines()[i];
    QWidget& play = HoldemList(lobby, false);
    WaitFor("the play-money Hold'em tables still listed",
            [&] { return RowCount(play) == int(HoldemTables(false, true).size()); });

    // Then every Hold'em table closes: a full list of no rows, and neither list shows one.
    from = RoomLineCount();
    Room().CloseTables(HoldemTables(true, true));
    AwaitRoomLine("full list, 0 rows", from);
    WaitFor(
        "the play-money Hold'em list empty", [&] { return RowCount(play) == 0; }, kBoundMs,
        [&] { return std::to_string(RowCount(play)) + " rows"; });
    Shot(lobby, "lobby-playmoney-closed");
    EXPECT_EQ(RowCount(HoldemList(lobby, true)), 0);
}

TEST_F(LobbyListsScene, ACutNameReadsWholeWhereTheMouseRests)
{
    StartClient();
    LogIn();
    ui::Window& lobby = LobbyTab(lobbytab::kTables);
    Click(Named(lobby, "pane" + std::to_string(pane::kMtt)));
    QWidget& list = AwaitLobbyList(lobby, view::kFirstMtt, 3, "multi-table tourneys");
    auto& view = dynamic_cast<ui::ListView&>(list);
    // The first tourney whose name its column shows cut, with "...".
    int item = 0;
    while (item < view.ItemCount() && view.CellTip(item, 0).empty())
        ++item;
    ASSERT_LT(item, view.ItemCount()) << "no tourney name is cut in the lobby's list";
    const std::string whole(view.ItemText(item, 0));
    ui::Rect cell;
    ASSERT_TRUE(view.SubItemRect(item, 0, ui::ListPart::Label, cell));

    // The pointer rests on the name: Qt asks the list for its tip there.
    const QPoint at(cell.left + cell.Width() / 2, (cell.top + cell.bottom) / 2);
    HoverLayoutPoint(list, at.x(), at.y());
    QHelpEvent rest(QEvent::ToolTip, at, list.mapToGlobal(at));
    QApplication::sendEvent(&list, &rest);
    WaitFor("the tip over the cut name", [&] { return QToolTip::isVisible(); });
    EXPECT_EQ(QToolTip::text().toStdString(), whole);
    QWidget* tip = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->inherits("QTipLabel"))
            tip = top;
    ShotWithPopups(lobby, {tip}, "lobby-info-tip");

    // A name that shows whole has no tip.
    int whole2 = 0;
    while (whole2 < view.ItemCount() && !view.CellTip(whole2, 0).empty())
        ++whole2;
    ASSERT_LT(whole2, view.ItemCount());
    ASSERT_TRUE(view.SubItemRect(whole2, 0, ui::ListPart::Label, cell));
    const QPoint there(cell.left + 4, (cell.top + cell.bottom) / 2);
    QHelpEvent restThere(QEvent::ToolTip, there, list.mapToGlobal(there));
    QApplication::sendEvent(&list, &restThere);
    WaitFor("the tip gone over a whole name", [&] { return !QToolTip::isVisible(); });
}

} // namespace
} // namespace live
