/*
 * Tests a sortable, coloured list through a small four-column table: sort orders, row records,
 * drawing, text fitting and selection. TableList::Add ties a record to an item by storing the
 * record's index as item data, and that number stays with the item when a sort moves it. A click
 * or SetSort picks the column and direction; SortItems then reorders, with TableList's own
 * comparison for stakes and limits and the base class's for the other columns.
 */
#include "gfx/color_list.h"

#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <random>

#include "control_fixture.h"
#include "gfx_fixture.h"
#include "platform/sys/last_error.h"

namespace {

using namespace gfxtest;

enum Column { kName, kPlayers, kStakes, kLimit };

// A lobby-like list: amounts and limit types sort by their own comparisons.
class TableList : public CSortableListCtrl {
public:
    explicit TableList(ui::Window* parent) : CSortableListCtrl(parent)
    {
        InsertColumn(kName, "Table", 90);
        InsertColumn(kPlayers, "Plrs", 50);
        InsertColumn(kStakes, "Stakes", 80);
        InsertColumn(kLimit, "Limit", 50);
    }
    // Appends an item whose texts follow the Column order. At least one text is needed, as the
    // first is also the record's key. The returned position holds only until items are moved.
    int Add(const std::vector<std::string>& texts, ui::ColorRef back = 0xFFFFFF)
    {
        auto row = std::make_unique<CColorListRow>();
        row->key = TString(texts[0].c_str());
        row->back = back;
        row->text = 0;
        row->selectedBack = kBlue;
        row->selectedText = 0xFFFFFF;
        const int index = AddRow(std::move(row));
        const int item = InsertItem(ItemCount(), texts[0], index);
        for (size_t c = 1; c < texts.size(); ++c)
            SetItemText(item, int(c), texts[c]);
        return item;
    }
    std::vector<std::string> ColumnTexts(int column) const
    {
        std::vector<std::string> out;
        for (int i = 0; i < ItemCount(); ++i)
            out.emplace_back(ItemText(i, column));
        return out;
    }
    void SortItems() override
    {
        // The list's address travels as an argument because CompareSpecial is static and needs the
        // list to read texts and direction.
        if (SortColumn() == kStakes || SortColumn() == kLimit)
            ListView::SortItems(&TableList::CompareSpecial, reinterpret_cast<intptr_t>(this));
        else
            CSortableListCtrl::SortItems();
    }
    using ui::ListView::OnColumnClick;
    void Click(int column) { OnColumnClick(column); }

private:
    static int CompareSpecial(intptr_t d1, intptr_t d2, intptr_t control)
    {
        auto* list = reinterpret_cast<TableList*>(control);
        int a = -1, b = -1;
        list->FindItemPair(d1, d2, a, b);
        const int sign = list->Descending() ? -1 : 1;
        const std::string_view x = list->ItemText(a, list->SortColumn()), y = list->ItemText(b, list->SortColumn());
        return list->SortColumn() == kStakes ? CompareAmounts(x, y, sign) : CompareLimitTypes(x, y, sign);
    }
};

class ColorListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.MoveTo(ui::Rect{0, 0, 300, 200});
        parent.show();
    }
    // Declared before the list so that it is built first and destroyed last; the list is given its
    // address as parent.
    RecordingWindow parent;
    TableList list{&parent};
};

using Texts = std::vector<std::string>;

TEST_F(ColorListTest, ColumnClicksSortEveryColumnKind)
{
    list.Add({"Beta", "1,200", "$1,000", "pl"});
    list.Add({"alpha", "950", "$999.50", "lim"});
    list.Add({"Gamma", "", "$5 $10", "other"});
    list.Add({"delta", "12", "$5 $2", "nl"});

    list.Click(kPlayers); // a new column sorts descending first
    EXPECT_EQ(list.ColumnTexts(kPlayers), (Texts{"1,200", "950", "12", ""}));
    list.Click(kPlayers);
    EXPECT_EQ(list.ColumnTexts(kPlayers), (Texts{"", "12", "950", "1,200"}));
    // Case is ignored: plain byte order, falling, would give delta, alpha, Gamma, Beta.
    list.Click(kName);
    EXPECT_EQ(list.ColumnTexts(kName), (Texts{"Gamma", "delta", "Beta", "alpha"}));
    list.Click(kName);
    EXPECT_EQ(list.ColumnTexts(kName), (Texts{"alpha", "Beta", "delta", "Gamma"}));
    // The first click sorts falling, the second rising. $5 $2 comes before $5 $10 because the
    // second amount breaks the tie by value; as bytes, 1 would come before 2.
    list.Click(kStakes);
    list.Click(kStakes);
    EXPECT_EQ(list.ColumnTexts(kStakes), (Texts{"$5 $2", "$5 $10", "$999.50", "$1,000"}));
    list.Click(kLimit);
    list.Click(kLimit);
    EXPECT_EQ(list.ColumnTexts(kLimit), (Texts{"nl", "pl", "lim", "other"}));
    // The records travel with their items.
    for (int i = 0; i < list.ItemCount(); ++i)
        EXPECT_EQ(std::string(list.Row(list.ItemData(i))->key.c_str()), std::string(list.ItemText(i, kName)));
}

TEST_F(ColorListTest, ClickingTheHeaderSortsTheRealWidget)
{
    list.Add({"a", "5"});
    list.Add({"b", "40"});
    list.Add({"c", "300"});
    const int x = list.ColumnWidth(kName) + 10;
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(x, list.HeaderHeight() / 2));
    EXPECT_EQ(list.SortColumn(), int(kPlayers));
    EXPECT_EQ(list.ColumnTexts(kPlayers), (Texts{"300", "40", "5"}));
}

TEST_F(ColorListTest, SortIsStableAndTotalWhateverTheTexts)
{
    // Numbers, texts that merely start with digits, signs, blanks and words mixed: a
    // comparison that mixes numeric and byte order here would go round in circles.
    const Texts texts = {"10",  "2",  "1e-5", "-",     "abc",  "ABC", "",    "0",  "5.7",
                         "5.3", "-3", " 7",   "1,000", "1000", "x9",  "0.5", "$5", "2"};
    for (const std::string& t : texts)
        list.Add({"n", t});
    list.SetSort(kPlayers, false);
    // Compares items by position. Position i matches texts[i] only while the list is unsorted, so
    // the loops below run before SortItems and their messages name the right texts.
    auto cmp = [&](int i, int j) {
        return CSortableListCtrl::CompareItems(list.ItemData(i), list.ItemData(j), reinterpret_cast<intptr_t>(&list));
    };
    const int n = list.ItemCount();
    for (int a = 0; a < n; ++a) {
        EXPECT_EQ(cmp(a, a), 0);
        for (int b = 0; b < n; ++b) {
            ASSERT_EQ(cmp(a, b), -cmp(b, a)) << texts[size_t(a)] << " / " << texts[size_t(b)];
            // Tries all 18 * 18 * 18 triples: if a is not after b and b not after c, then a must
            // not be after c.
            for (int c = 0; c < n; ++c) {
                if (cmp(a, b) <= 0 && cmp(b, c) <= 0) {
                    ASSERT_LE(cmp(a, c), 0) << texts[size_t(a)] << " " << texts[size_t(b)] << " " << texts[size_t(c)];
                }
            }
        }
    }
    list.SortItems();
    const Texts ascending = list.ColumnTexts(kPlayers);
    // Numbers come first by value, then the rest as text. The blank sits between -3 and 0, 1e-5
    // between 0.5 and 2 rather than beside 0, and $5 counts as text in this column. Near equals
    // still have a fixed order, 1,000 before 1000 and ABC before abc, so shuffling cannot change
    // the result.
    EXPECT_EQ(ascending, (Texts{"-3", "", "0", "0.5", "1e-5", "2", "2", "5.3", "5.7", " 7", "10", "1,000", "1000", "$5",
                                "-", "ABC", "abc", "x9"}));

    // Any starting order gives the same result; equal keys keep their order both ways.
    std::mt19937 random(7);
    for (int round = 0; round < 3; ++round) {
        TableList other(&parent);
        Texts shuffled = texts;
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        for (const std::string& t : shuffled)
            other.Add({"n", t});
        other.SetSort(kPlayers, false);
        other.SortItems();
        EXPECT_EQ(other.ColumnTexts(kPlayers), ascending);
    }
    TableList ties(&parent);
    for (const char* name : {"first", "second", "third"})
        ties.Add({name, "7"});
    ties.Add({"x", "8"});
    ties.SetSort(kPlayers, true);
    ties.SortItems();
    // Falling order is not rising order reversed: x with 8 leads, but the three equal rows stay as
    // added.
    EXPECT_EQ(ties.ColumnTexts(kName), (Texts{"x", "first", "second", "third"}));
}

TEST(ColorListCompare, LimitTypesAndAmounts)
{
    Texts limits = {"other", "lim", "pl", "nl", "zzz"};
    std::stable_sort(limits.begin(), limits.end(), [](const std::string& a, const std::string& b) {
        return CSortableListCtrl::CompareLimitTypes(a, b, 1) < 0;
    });
    EXPECT_EQ(limits, (Texts{"nl", "pl", "lim", "other", "zzz"}));
    // A sign of 0 acts like a falling sort: nl ranks before pl, yet the result is 1, not the 0
    // that multiplying by the sign would give.
    EXPECT_EQ(CSortableListCtrl::CompareLimitTypes("nl", "pl", 0), 1);
    EXPECT_EQ(CSortableListCtrl::CompareLimitTypes("nl", "nl", 1), 0);

    // The third value is the result for rising order, and sign -1 must negate it. A blank ranks
    // below one cent, nan and inf tie, and an amount after a slash does not decide, unlike one
    // after a space.
    const std::tuple<const char*, const char*, int> amounts[] = {{"$1,000", "$999.50", 1}, {"$5 $10", "$5 $2", 1},
                                                                 {"+$3", "$3", 0},         {"$0.01", "", 1},
                                                                 {"nan", "inf", 0},        {"$1/$2", "$1/$3", 0}};
    for (const auto& [a, b, r] : amounts) {
        EXPECT_EQ(CSortableListCtrl::CompareAmounts(a, b, 1), r) << a << " " << b;
        EXPECT_EQ(CSortableListCtrl::CompareAmounts(a, b, -1), -r) << a << " " << b;
    }
    EXPECT_EQ(CSortableListCtrl::CompareInts(3, 2), 1);
}

TEST_F(ColorListTest, RowNumbersAndValues)
{
    // Each case has a key, the number read from it and the error left behind. Leading digits are
    // enough, as in 42 tables. Too large a key gives 4294967295, which the 64-bit type keeps apart
    // from the -1 for a missing row.
    const std::tuple<const char*, int64_t, uint32_t> cases[] = {
        {"123", 123, 0}, {"abc", 0, 38}, {"99999999999", 0xFFFFFFFF, 111}, {"42 tables", 42, 0}};
    for (const auto& [key, number, error] : cases) {
        const int item = list.Add({key});
        list.Row(list.ItemData(item))->value = int32_t(number & 0xFF);
        EXPECT_EQ(list.GetRowNumber(item), number) << key;
        EXPECT_EQ(platform::GetLastError(), error) << key;
        EXPECT_EQ(list.GetRowValue(item), int32_t(number & 0xFF));
    }
    EXPECT_EQ(list.GetRowNumber(99), -1);
    EXPECT_EQ(list.GetRowValue(-1), -1);
    // An item whose data names no record.
    const int stray = list.InsertItem(0, "stray", 500);
    // Item data is an index into the records, and 500 lies far past the four added, so the lookup
    // must fail as it does for a bad item.
    EXPECT_EQ(list.GetRowNumber(stray), -1);
    EXPECT_EQ(list.GetRowValue(stray), -1);
}

TEST_F(ColorListTest, DrawsRowColoursShadingAndTheSelectedRow)
{
    const ui::ColorRef kCream = ui::Rgb(250, 240, 200);
    list.SetColor(0, kFelt);
    for (int i = 0; i < 4; ++i)
        list.Add({"row", "1", "$1", "nl"}, kCream);
    list.SetSelectionMark(2);
    const int32_t h = list.RowHeight();
    // Takes a new picture on each call, so changes made between two checks show; y is the second
    // pixel line of the row.
    auto pixel = [&](int row, int x) { return list.Grab().Pixel(x, list.HeaderHeight() + row * h + 1); };
    EXPECT_EQ(pixel(0, 2), kCream);
    EXPECT_EQ(pixel(2, 2), kBlue);
    // The last 5 pixels of every column but the last show the background.
    EXPECT_EQ(pixel(0, list.ColumnWidth(kName) - 3), kFelt);
    // Right of the columns and below the rows: the background.
    EXPECT_EQ(list.Grab().Pixel(295, list.HeaderHeight() + 1), kFelt);
    EXPECT_EQ(list.Grab().Pixel(5, 195), kFelt);

    // Shading blends a row's own colour with one of two shades by row number, leaves the selected
    // row alone and blends the empty area below with the even shade.
    list.SetAlternateShading(true);
    EXPECT_EQ(pixel(0, 2), CColorListCtrl::Average(kCream, CColorListCtrl::kShadeEven));
    EXPECT_EQ(pixel(1, 2), CColorListCtrl::Average(kCream, CColorListCtrl::kShadeOdd));
    EXPECT_EQ(pixel(2, 2), kBlue);
    EXPECT_EQ(list.Grab().Pixel(5, 195), CColorListCtrl::Average(kFelt, CColorListCtrl::kShadeEven));
    // Each channel gives 255 / 2 + 1 / 2 = 127 + 0, which is 7F; adding before halving would give
    // 80.
    EXPECT_EQ(CColorListCtrl::Average(0xFFFFFF, 0x010101), 0x7F7F7Fu);
}

TEST(ColorListText, LongTextsAreCutWithDots)
{
    ui::Bitmap surface(10, 10);
    ui::Dc dc(surface);
    EXPECT_EQ(CColorListCtrl::FitText(dc, "short", 500), "short");
    const std::string cut = CColorListCtrl::FitText(dc, std::string(5000, 'w'), 60);
    ASSERT_GE(cut.size(), 3u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    EXPECT_LE(dc.TextExtent(cut).cx, 60);
    // Putting one more letter back must overflow the 60 pixels, which shows that the cut kept as
    // much text as fits.
    EXPECT_GT(dc.TextExtent(cut.substr(0, cut.size() - 3) + "w...").cx, 60);
    EXPECT_EQ(CColorListCtrl::FitText(dc, "wide", 1), "...");
}

// A text a little too wide for its cell is drawn whole in a smaller font; one that fits keeps
// the list's font, and one no smaller font can hold keeps it too and is cut.
TEST_F(ColorListTest, ACellTooNarrowForItsTextTakesASmallerFontBeforeCuttingIt)
{
    ui::Bitmap surface(10, 10);
    ui::Dc dc(surface);
    const ui::Font& own = list.ListFont();
    dc.SelectFont(&own);
    const std::string stakes = "$0.25/$0.50";
    const int32_t whole = dc.TextExtent(stakes).cx;
    struct Case {
        int32_t width;
        bool smaller;
    } cases[] = {{whole, false}, {whole - 2, true}, {whole * 2 / 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const ui::Font& font = list.CellFont(dc, stakes, c.width);
        EXPECT_EQ(&font != &own, c.smaller);
        if (c.smaller) {
            EXPECT_LT(font.QtFont().pixelSize(), own.QtFont().pixelSize());
            dc.SelectFont(&font);
            EXPECT_LE(dc.TextExtent(stakes).cx, c.width);
            dc.SelectFont(&own);
        }
    }
    // The cells' room: the gap before the next column and the inset off; the last has no gap.
    EXPECT_EQ(list.CellTextWidth(kStakes), 80 - 5 - 3);
    // The last column gains a pixel instead of losing the gap: 50 + 1 - 3 = 48, against 72 for the
    // stakes column.
    EXPECT_EQ(list.CellTextWidth(kLimit), 50 + 1 - 3);
    EXPECT_EQ(list.CellTextWidth(9), 0);
}

TEST_F(ColorListTest, SelectItemScrollsItIntoViewAndSelectsIt)
{
    for (int i = 0; i < 100; ++i)
        list.Add({"t" + std::to_string(i), std::to_string(i)});
    list.SelectItem(80);
    EXPECT_EQ(list.SelectedItem(), 80);
    EXPECT_LE(list.TopIndex(), 80);
    EXPECT_GT(list.TopIndex() + list.CountPerPage(), 80);
    // Sorting keeps the selection on its row.
    list.SetSort(kPlayers, true);
    list.SortItems();
    // Falling by number, t80 moves from place 80 to place 19, as 19 rows hold larger numbers; the
    // selection must move with it.
    EXPECT_EQ(list.ItemText(list.SelectedItem(), kName), "t80");
}

} // namespace
