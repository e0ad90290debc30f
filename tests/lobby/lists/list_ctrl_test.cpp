// The three list controls driven offscreen: the ring list's rewrite from a merge's store,
// its filter, colours and clicks; the tourney lists' filtered writes.
#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "gfx/shared_fonts.h"
#include "lobby/lists/list_look.h"
#include "lobby/lists/multi_tourney_list_ctrl.h"
#include "lobby/lists/stt_list_ctrl.h"
#include "lobby/lists/table_list_ctrl.h"
#include "platform/ui/dc.h"

namespace {

using Texts = std::vector<std::string>;

LobbyListRecord Table(int id, const std::string& stakes, int seated, int seats = 9, bool playMoney = false)
{
    LobbyListRecord r;
    r.tableId = TString(std::to_string(id));
    r.tableName = TString("Table " + std::to_string(id));
    r.typeText = TString(id % 3 == 0 ? "PL" : "NL");
    r.stakes = TString(stakes);
    r.text6 = TString("$" + std::to_string(id * 3));
    r.seats = seats;
    r.players = TString(std::to_string(seated) + " / " + std::to_string(seats));
    r.playMoney = playMoney ? 1 : 0;
    return r;
}

// Twenty tables over five stakes, one in play money, every fifth one full.
std::vector<CSubItemData> Fixture(const std::vector<int>& ids)
{
    static const char* const kStakes[] = {"$0.50/$1", "$1/$2", "$2/$4", "$5/$10", "$10/$20"};
    std::vector<CSubItemData> out;
    for (int id : ids)
        out.emplace_back(Table(id, kStakes[id % 5], id % 5 == 0 ? 9 : id % 9, 9, id == 13));
    return out;
}

std::vector<int> Ids(int from, int to)
{
    std::vector<int> ids;
    for (int i = from; i <= to; ++i)
        ids.push_back(i);
    return ids;
}

// Counts the rows drawn, to tell a repaint at once from one at the next turn of the loop.
class CountingTableList : public CTableListCtrl {
public:
    using CTableListCtrl::CTableListCtrl;
    int drawn = 0;

protected:
    void DrawItem(ui::Dc& dc, int item, const ui::Rect& row) override
    {
        ++drawn;
        CTableListCtrl::DrawItem(dc, item, row);
    }
};

class TableListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        parent.resize(420, 500);
        list.InitColumns(ui::Rect{0, 0, 400, 480}, 3);
        parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    }
    void Swap(std::vector<CSubItemData> records)
    {
        list.SwapRecords(records);
        list.Refill();
    }
    std::vector<std::string> Column(int c) const
    {
        std::vector<std::string> out;
        for (int i = 0; i < list.ItemCount(); ++i)
            out.emplace_back(list.ItemText(i, c));
        return out;
    }
    int ItemOf(int tableId) const
    {
        for (int i = 0; i < list.ItemCount(); ++i)
            if (list.ItemText(i, 0) == "Table " + std::to_string(tableId))
                return i;
        return -1;
    }
    void Select(int tableId)
    {
        const int item = ItemOf(tableId);
        ASSERT_GE(item, 0);
        list.SetItemState(item, ui::kLvisSelected | ui::kLvisFocused, ui::kLvisSelected | ui::kLvisFocused);
        list.SetSelectionMark(item);
    }

    ui::Window parent;
    CountingTableList list{&parent};
};

TEST_F(TableListTest, TheSelectedTableSurvivesANewStoreAndAGoneOneLeavesNone)
{
    Swap(Fixture(Ids(1, 20)));
    EXPECT_EQ(list.ItemCount(), 20);
    EXPECT_EQ(list.SortColumn(), 2);
    EXPECT_FALSE(list.OrderFlag());
    // Largest stakes first; the same stakes NL before PL, then fuller first.
    EXPECT_EQ(list.ItemText(0, 2), "$10/$20");
    EXPECT_EQ(list.ItemText(19, 2), "$0.50/$1");

    Select(7);
    std::vector<int> shuffled = Ids(1, 20);
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(5));
    Swap(Fixture(shuffled));
    EXPECT_EQ(list.SelectedTable(), 7);
    EXPECT_EQ(list.SelectionMark(), ItemOf(7));

    // Fewer tables, without the selected one: the surplus goes and nothing is selected.
    Swap(Fixture(Ids(8, 20)));
    EXPECT_EQ(list.ItemCount(), 13);
    EXPECT_EQ(ItemOf(7), -1);
    EXPECT_EQ(list.SelectedItem(), -1);
    EXPECT_EQ(list.SelectionMark(), -1);

    // A store without records is a game without tables: no item is left to open, whether the
    // store came whole or record by record; a table that comes back is selected again.
    Select(9);
    Swap({});
    EXPECT_EQ(list.ItemCount(), 0);
    EXPECT_EQ(list.SelectedTable(), CTableListCtrl::kNoTable);
    Swap(Fixture(Ids(8, 20)));
    EXPECT_EQ(list.SelectedTable(), 9);
    list.ResetRecords();
    list.TruncateRecords();
    list.Refill();
    EXPECT_EQ(list.ItemCount(), 0);
    EXPECT_EQ(list.Record(0), nullptr);
}

TEST_F(TableListTest, StoreBuiltRecordByRecordIsReusedInPlace)
{
    for (const CSubItemData& r : Fixture(Ids(1, 10)))
        list.AddRecord(r.Ring());
    list.TruncateRecords();
    list.Refill();
    EXPECT_EQ(list.ItemCount(), 10);
    // Records overwritten in place still leave the table selected before them selected.
    Select(3);
    list.ResetRecords();
    for (const CSubItemData& r : Fixture({4, 3, 2, 1}))
        list.AddRecord(r.Ring());
    list.TruncateRecords();
    EXPECT_EQ(list.RecordCount(), 4);
    list.Refill();
    EXPECT_EQ(list.ItemCount(), 4);
    EXPECT_EQ(list.Record(4), nullptr);
    EXPECT_EQ(list.SelectedTable(), 3);
}

// The mouse resting on a cell whose text is cut shows the whole text; a whole one shows no tip.
TEST_F(TableListTest, RestingOnACutNameShowsItWhole)
{
    const std::string longName = "Table with a name far longer than its column can show";
    LobbyListRecord cut = Table(1, "$1/$2", 3);
    cut.tableName = TString(longName);
    Swap({CSubItemData(cut), CSubItemData(Table(2, "$1/$2", 3))});
    const auto pointAt = [&](int tableId, int column) {
        int item = 0;
        for (; item < list.ItemCount(); ++item)
            if (ToStd(list.Record(list.ItemData(item))->Ring().tableId) == std::to_string(tableId))
                break;
        ui::Rect cell;
        EXPECT_TRUE(list.SubItemRect(item, column, column == 0 ? ui::ListPart::Label : ui::ListPart::Bounds, cell));
        return QPoint(cell.left + 4, cell.top + 2);
    };
    const QPoint rest = pointAt(1, 0);
    QHelpEvent help(QEvent::ToolTip, rest, list.mapToGlobal(rest));
    QCoreApplication::sendEvent(&list, &help);
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text().toStdString(), longName);
    QToolTip::hideText();
    const auto tipAt = [&](int tableId, int column) {
        const QPoint p = pointAt(tableId, column);
        return list.TipAt({p.x(), p.y()});
    };
    EXPECT_EQ(tipAt(1, 0), longName);
    EXPECT_EQ(tipAt(2, 0), "");
    EXPECT_EQ(tipAt(1, 2), "") << "the stakes show whole";
}

TEST_F(TableListTest, PlayerRangeReadsEachTablesSeats)
{
    std::vector<CSubItemData> records;
    records.emplace_back(Table(1, "$1/$2", 9, 9)); // full
    records.emplace_back(Table(2, "$1/$2", 5, 9));
    records.emplace_back(Table(3, "$1/$2", 6, 6)); // full
    records.emplace_back(Table(4, "$1/$2", 0, 6));
    list.SetFilters("", "", "", "", 0, 1);
    Swap(records);
    EXPECT_EQ(Column(0), (Texts{"Table 2", "Table 4"}));
    list.SetFilters("", "", "", "", 0, 9);
    Swap(Fixture({}));
    records.clear();
    for (int id = 1; id <= 4; ++id)
        records.emplace_back(Table(id, "$1/$2", id % 2 ? 9 : 3, 9));
    Swap(records);
    EXPECT_EQ(list.ItemCount(), 4);
    // A name term: contains, any case.
    list.SetFilters("LE 3", "", "", "", 0, 9);
    list.Refill();
    EXPECT_EQ(Column(0), (Texts{"Table 3"}));
}

TEST_F(TableListTest, PlayMoneyRowsShowTheirColour)
{
    Swap(Fixture(Ids(1, 20)));
    const int item = ItemOf(13);
    ASSERT_GE(item, 0);
    EXPECT_EQ(list.Record(list.ItemData(item))->Back(), 0x91C1EEu);
    // Right of the name, where no text is.
    ui::Rect row;
    ASSERT_TRUE(list.SubItemRect(item, 0, ui::ListPart::Label, row));
    const ui::Bitmap shot = list.Grab();
    // Banded: the row's colour averaged with the band grey of its parity.
    const ui::ColorRef band = item % 2 ? CColorListCtrl::kShadeOdd : CColorListCtrl::kShadeEven;
    EXPECT_EQ(shot.Pixel(row.right - 12, (row.top + row.bottom) / 2), CColorListCtrl::Average(0x91C1EE, band));
    const int other = ItemOf(12);
    ASSERT_TRUE(list.SubItemRect(other, 0, ui::ListPart::Label, row));
    const ui::ColorRef otherBand = other % 2 ? CColorListCtrl::kShadeOdd : CColorListCtrl::kShadeEven;
    // A real-money row has the control's ground, the skin's cream.
    EXPECT_EQ(shot.Pixel(row.right - 12, (row.top + row.bottom) / 2),
              CColorListCtrl::Average(lobby::kListGround, otherBand));
}

TEST_F(TableListTest, ColumnClicksSortAndAPressRepaintsAtOnce)
{
    Swap(Fixture(Ids(1, 12)));
    const int potX = list.ColumnWidth(0) + list.ColumnWidth(1) + list.ColumnWidth(2) + 10;
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(potX, list.HeaderHeight() / 2));
    EXPECT_EQ(list.SortColumn(), 3);
    EXPECT_TRUE(list.OrderFlag());
    EXPECT_EQ(list.ItemText(0, 3), "$36");
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(potX, list.HeaderHeight() / 2));
    EXPECT_FALSE(list.OrderFlag());
    EXPECT_EQ(list.ItemText(0, 3), "$3");

    ui::Rect row;
    ASSERT_TRUE(list.ItemRect(4, ui::ListPart::Bounds, row));
    list.drawn = 0;
    QTest::mousePress(&list, Qt::LeftButton, {}, QPoint(20, row.top + 2));
    EXPECT_GT(list.drawn, 0);
    EXPECT_EQ(list.SelectedItem(), 4);
    EXPECT_EQ(list.MousePoint().y, row.top + 2);
    QTest::mouseRelease(&list, Qt::LeftButton, {}, QPoint(20, row.top + 2));
}

CSubItemData Tourney(int32_t id, const std::string& name, const std::string& status, const std::string& players,
                     const std::string& maxPlayers = "10", TourneyListKind kind = TourneyListKind::kStt)
{
    CLobbyRow r;
    r.tourneyId = id;
    r.name = TString(name);
    r.typeText = TString("NL");
    r.buyIn = TString("$" + std::to_string(id) + "+$1");
    r.textA = TString(status);
    r.textU = TString(players);
    r.textR = TString(maxPlayers);
    r.textZ = TString("$" + std::to_string(id * 10));
    r.textC = TString("Jan " + std::to_string(id) + ", 20:00");
    return CSubItemData(r, kind, "fp");
}

TEST(SttList, ARejectedRowIsNeitherInsertedNorOverwritten)
{
    ui::Window parent;
    CSTTListCtrl list(&parent);
    list.InitColumns(ui::Rect{0, 0, 380, 200});
    EXPECT_EQ(list.SortColumn(), 2);
    EXPECT_TRUE(list.Descending());
    EXPECT_TRUE(list.UpdateRow(0, Tourney(1, "Turbo One", "Open", "3")));
    EXPECT_TRUE(list.UpdateRow(1, Tourney(2, "Two", "Finished", "10")));
    EXPECT_FALSE(list.UpdateRow(-1, Tourney(3, "Three", "Open", "1")));
    list.SetFilter("", "", "", "open", -1, "");
    EXPECT_FALSE(list.UpdateRow(1, Tourney(4, "Four", "Finished", "2")));
    EXPECT_FALSE(list.UpdateRow(2, Tourney(5, "Five", "Finished", "2")));
    EXPECT_EQ(list.ItemCount(), 2);
    EXPECT_EQ(list.ItemText(1, 0), "Two");
    // Players above the minimum only.
    list.SetFilter("", "", "", "", 3, "");
    EXPECT_FALSE(list.UpdateRow(0, Tourney(6, "Six", "Open", "3")));
    EXPECT_TRUE(list.UpdateRow(0, Tourney(7, "Seven", "Open", "4")));
    EXPECT_EQ(list.ItemText(0, 0), "Seven");
    EXPECT_EQ(list.ItemText(0, 5), "$70");
    // Speed and turbo rows in blue.
    EXPECT_EQ(Tourney(1, "Turbo One", "Open", "3").Text(), CSubItemData::kBlueText);

    // By buy-in, open rows stay above finished rows both ways.
    list.SetFilter("", "", "", "", -1, "");
    list.UpdateRow(2, Tourney(50, "Big", "Finished", "9"));
    list.UpdateRow(3, Tourney(1, "Small", "Open", "1"));
    for (bool descending : {true, false}) {
        list.SetSort(2, descending);
        list.SortItems();
        EXPECT_EQ(list.ItemText(0, 3), "Open");
        EXPECT_EQ(list.ItemText(list.ItemCount() - 1, 3), "Finished");
    }
    // The records travel with their items.
    for (int i = 0; i < list.ItemCount(); ++i)
        EXPECT_EQ(ToStd(list.ItemRecord(i)->Row().name), list.ItemText(i, 0));
}

TEST(MultiTourneyList, OpenOnlyHidesFullAndClosedTourneys)
{
    ui::Window parent;
    CMultiTourneyListCtrl list(&parent);
    list.InitColumns(ui::Rect{0, 0, 400, 200});
    EXPECT_EQ(list.SortColumn(), 2);
    EXPECT_FALSE(list.Descending());
    list.SetFilters("", "", "", "", "", 1);
    EXPECT_FALSE(list.SetRow(0, Tourney(1, "Full", "Registering", "90", "90", TourneyListKind::kMtt)));
    EXPECT_FALSE(list.SetRow(0, Tourney(2, "Gone", "Cancelled", "1", "90", TourneyListKind::kMtt)));
    EXPECT_FALSE(list.SetRow(0, Tourney(3, "Soon", "Starting now", "1", "90", TourneyListKind::kMtt)));
    EXPECT_TRUE(list.SetRow(0, Tourney(4, "Room", "Registering", "89", "90", TourneyListKind::kMtt)));
    list.SetFilters("", "", "", "", "", 0);
    EXPECT_TRUE(list.SetRow(1, Tourney(1, "Full", "Registering", "90", "90", TourneyListKind::kMtt)));
    EXPECT_TRUE(list.SetRow(2, Tourney(2, "Gone", "Cancelled", "1", "90", TourneyListKind::kMtt)));
    EXPECT_TRUE(list.SetRow(3, Tourney(9, "Done", "Finished", "1", "90", TourneyListKind::kMtt)));
    EXPECT_EQ(list.ItemText(1, 1), "Jan 1, 20:00");
    list.SortItems();
    // Open first by id ("Cancelled" among them), then finished.
    EXPECT_EQ((Texts{std::string(list.ItemText(0, 0)), std::string(list.ItemText(1, 0)),
                     std::string(list.ItemText(2, 0)), std::string(list.ItemText(3, 0))}),
              (Texts{"Full", "Gone", "Room", "Done"}));
    list.TruncateItems(1);
    EXPECT_EQ(list.ItemCount(), 1);
    EXPECT_TRUE(list.SetRow(1, Tourney(5, "Freeroll Five", "Registering", "1", "90", TourneyListKind::kMtt)));
    EXPECT_EQ(list.ItemRecord(1)->Text(), CSubItemData::kBlueText);
}

} // namespace

namespace {

CLobbyRow RowOf(int32_t id, const std::string& status)
{
    CLobbyRow r = Tourney(id, "T" + std::to_string(id), status, "1", "10", TourneyListKind::kMtt).Row();
    return r;
}

// A page's row map: the rows by their tourney id.
TourneyRowMap Rows(std::initializer_list<CLobbyRow> rows)
{
    TourneyRowMap map;
    for (const CLobbyRow& row : rows)
        map[row.tourneyId] = row;
    return map;
}

TEST(TourneyListFill, KeepsTheSelectedTourneyAndDropsWhatIsGone)
{
    ui::Window parent;
    CMultiTourneyListCtrl list(&parent);
    list.InitColumns(ui::Rect{0, 0, 400, 200});
    list.Fill(Rows({RowOf(1, "Registering"), RowOf(2, "Finished"), RowOf(3, "Registering")}), TourneyListKind::kMtt,
              "fp");
    ASSERT_EQ(list.ItemCount(), 3);
    // Sorted: open by id, then finished.
    EXPECT_EQ(list.ItemText(2, 0), "T2");
    list.SelectItem(1);
    EXPECT_EQ(list.SelectedTourney(), 3);
    // A new list: the selected tourney moves but stays selected; rows the filter refuses go.
    list.SetFilters("", "", "", "", "", 1);
    list.Fill(Rows({RowOf(0, "Registering"), RowOf(2, "Finished"), RowOf(3, "Registering")}), TourneyListKind::kMtt,
              "fp");
    EXPECT_EQ(list.ItemCount(), 2);
    EXPECT_EQ(list.SelectedTourney(), 3);
    EXPECT_EQ(list.SelectionMark(), list.SelectedItem());
    // Gone: nothing selected. An empty list empties the control.
    list.Fill(Rows({RowOf(0, "Registering")}), TourneyListKind::kMtt, "fp");
    EXPECT_EQ(list.SelectedTourney(), CTourneyListCtrl::kNoTourney);
    EXPECT_EQ(list.SelectionMark(), -1);
    list.Fill({}, TourneyListKind::kMtt, "fp");
    EXPECT_EQ(list.ItemCount(), 0);
}

TEST(ListLook, HeadersAndGroundAreTheSkinsNotTheDefaultGrey)
{
    ui::Window parent;
    parent.resize(420, 240);
    CTableListCtrl ring(&parent);
    CSTTListCtrl stt(&parent);
    ring.InitColumns(ui::Rect{0, 0, 400, 110}, 0);
    stt.InitColumns(ui::Rect{0, 120, 400, 230});
    for (ui::ListView* list : {static_cast<ui::ListView*>(&ring), static_cast<ui::ListView*>(&stt)}) {
        const ui::Bitmap shot = list->Grab();
        // The header's face is the skin's wine red, whether from its picture or without it.
        const ui::ColorRef face = shot.Pixel(list->ColumnWidth(0) / 2, 2);
        EXPECT_GT(face & 0xFF, 2 * ((face >> 16) & 0xFF)) << std::hex << face;
        EXPECT_GT(face & 0xFF, 60u) << std::hex << face;
        // No rows yet: the ground (banded or not) is the skin's cream or a shade of it.
        const ui::ColorRef ground = shot.Pixel(5, list->HeaderHeight() + 20);
        EXPECT_TRUE(ground == lobby::kListGround ||
                    ground == CColorListCtrl::Average(lobby::kListGround, CColorListCtrl::kShadeEven))
            << std::hex << ground;
    }
}

// At the lobby's column widths, in the skin's list font, the room's longest stakes, dates,
// statuses and amounts show whole (a pixel or two smaller where they must), not cut short.
TEST(ListLook, TheLongestAmountsDatesAndStatusesShowWhole)
{
    ASSERT_TRUE(SharedFonts::Create());
    const ui::Font* listFont = SharedFonts::Get(11);
    ASSERT_NE(listFont, nullptr);
    ui::Window parent;
    CTableListCtrl ring(&parent);
    CSTTListCtrl stt(&parent);
    CMultiTourneyListCtrl mtt(&parent);
    const ui::Rect lobbyRect{167, 253, 568, 525};
    ring.InitColumns(lobbyRect, 0);
    stt.InitColumns(lobbyRect);
    mtt.InitColumns(lobbyRect);
    const struct {
        CColorListCtrl* list;
        int column;
        const char* text;
    } cases[] = {
        {&ring, 2, "$0.25/$0.50"}, {&ring, 2, "$10/$20"},  {&ring, 3, "$6.25"},   {&stt, 2, "$5.50+$0.50"},
        {&stt, 3, "In progress"},  {&stt, 3, "Cancelled"}, {&stt, 5, "$49.50"},   {&mtt, 1, "Jan 5, 14:30"},
        {&mtt, 2, "Registering"},  {&mtt, 4, "$5+$0.50"},  {&mtt, 4, "1000+100"},
    };
    ui::Bitmap surface(10, 10);
    ui::Dc dc(surface);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        c.list->SetListFont(listFont);
        dc.SelectFont(&c.list->CellFont(dc, c.text, c.list->CellTextWidth(c.column)));
        EXPECT_LE(dc.TextExtent(c.text).cx, c.list->CellTextWidth(c.column));
    }
    SharedFonts::Destroy();
}

TEST(TableListColumns, ASpareWidthIsSharedOut)
{
    ui::Window parent;
    CTableListCtrl narrow(&parent), wide(&parent);
    narrow.InitColumns(ui::Rect{0, 0, 300, 200}, 0);
    wide.InitColumns(ui::Rect{0, 0, 590, 200}, 0);
    EXPECT_EQ(narrow.ColumnWidth(2), 70);
    EXPECT_EQ(narrow.ColumnWidth(0), 187);
    int32_t total = 0;
    for (int c = 0; c < wide.ColumnCount(); ++c)
        total += wide.ColumnWidth(c);
    EXPECT_GT(wide.ColumnWidth(2), 70);
    EXPECT_LE(total, 590 - 20);
    EXPECT_GE(total, 590 - 20 - 5);
}

} // namespace
