/*
 * Draws report rows in the colours of their records, shrinks or cuts text too wide for its cell,
 * and sorts the rows by one column's texts. An item's data is the index that leads to its record,
 * so items can change places while the records stay put. Drawing and the cell tip both choose the
 * font through CellFont, which keeps a small cache of reduced fonts. A column click stores the
 * column and direction, and the sort callback then reads them back from the list while it compares
 * two items' texts.
 */
#include "gfx/color_list.h"

#include <algorithm>

#include "framework/number_text.h"
#include "gfx/smaller_font.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/dc.h"

namespace {

constexpr int32_t kTextInset = 3;
// The ground shown between one column's cells and the next's: 5 rather than 7 pixels, as amounts
// and dates were cut at the lobby's column widths in the skin's font.
constexpr int32_t kColumnGap = 5;

// Tells whether the cached smaller fonts still belong to the list's present font.
bool SameSpec(const ui::FontSpec& a, const ui::FontSpec& b)
{
    return a.face == b.face && a.height == b.height && a.weight == b.weight && a.italic == b.italic &&
           a.underline == b.underline;
}

char Lower(char c)
{
    // ASCII letters only, independent of the locale; other bytes pass unchanged.
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Byte order of the lower-cased texts.
int CompareLowered(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Compared unsigned, so that bytes from 0x80 up follow ASCII even where char is signed.
        const unsigned char x = (unsigned char)Lower(a[i]), y = (unsigned char)Lower(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // With the common part equal, the shorter text comes first: "ab" before "abc".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The decimal number at the start of a text (blanks, a sign, digits, '.', digits), skipping
// the characters in `skip`; never NaN or infinite, whatever the text.
struct Leading {
    bool found = false;
    double value = 0; // with its fraction
    double integer = 0; // the integer part
    size_t end = 0;
};

// With "," skipped, "-1,234.5x" gives the value -1234.5 and the integer part -1234; reading stops
// at the x.
Leading ReadNumber(std::string_view t, std::string_view skip)
{
    Leading n;
    size_t i = 0;
    auto skipped = [&](char c) { return skip.find(c) != std::string_view::npos; };
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || skipped(t[i])))
        ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        negative = t[i++] == '-';
    double whole = 0, fraction = 0, scale = 1;
    bool point = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (skipped(c))
            continue;
        // Only the first point counts. A second one falls through to the digit test and ends the
        // number, so "1.2.3" reads as 1.2.
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            break;
        n.found = true;
        if (point) {
            scale /= 10;
            fraction += (c - '0') * scale;
        } else {
            whole = whole * 10 + (c - '0');
        }
    }
    n.end = i;
    // Without a digit, as in "-" or "abc", value and integer stay 0 and found tells this apart
    // from a real zero.
    if (!n.found)
        return n;
    n.integer = negative ? -whole : whole;
    n.value = negative ? -(whole + fraction) : whole + fraction;
    return n;
}

// The text is a view of the caller's string, so a key must not outlive it.
struct SortKey {
    bool numeric;
    double number;
    std::string_view text;
};

SortKey KeyOf(std::string_view text)
{
    // An empty text counts as 0 and so sorts among the numbers: after "-1", and just ahead of "0",
    // since the shorter text wins the tie.
    if (text.empty())
        return SortKey{true, 0, text};
    // Just the integer part orders: "12.9" and "12.10" tie on 12, and the text comparison then
    // puts "12.10" first. A text such as "$5" is not numeric here, as '$' is not skipped.
    const Leading n = ReadNumber(text, ",");
    return SortKey{n.found, n.integer, text};
}

int CompareKeys(const SortKey& a, const SortKey& b)
{
    if (a.numeric != b.numeric)
        return a.numeric ? -1 : 1;
    if (a.numeric && a.number != b.number)
        return a.number < b.number ? -1 : 1;
    if (const int r = CompareLowered(a.text, b.text))
        return r;
    // Texts that differ only in case still get one order, whatever order they came in.
    return a.text.compare(b.text) < 0 ? -1 : (a.text == b.text ? 0 : 1);
}

} // namespace

// ---- CColorListCtrl -----------------------------------------------------------------------

CColorListCtrl::CColorListCtrl(ui::Window* parent) : ui::ListView(parent, View::Report)
{
    std::fill(std::begin(m_colors), std::end(m_colors), ui::ColorRef(0xFFFFFF));
    SetOwnerDraw(true);
}

CColorListCtrl::~CColorListCtrl() = default;

void CColorListCtrl::SetColor(int index, ui::ColorRef color)
{
    if (index < 0 || index >= 6)
        return;
    m_colors[index] = color;
    update();
}

ui::ColorRef CColorListCtrl::Color(int index) const
{
    return (index >= 0 && index < 6) ? m_colors[index] : ui::kInvalidColor;
}

void CColorListCtrl::SetAlternateShading(bool on)
{
    m_shading = on;
    update();
}

int CColorListCtrl::AddRow(std::unique_ptr<CColorListRow> row)
{
    // Records are appended and never removed or moved to another index, so the returned index
    // stays valid as an item's data for the life of the list.
    m_rows.push_back(std::move(row));
    return int(m_rows.size()) - 1;
}

CColorListRow* CColorListCtrl::Row(intptr_t index) const
{
    return (index >= 0 && index < intptr_t(m_rows.size())) ? m_rows[size_t(index)].get() : nullptr;
}

int64_t CColorListCtrl::GetRowNumber(int item) const
{
    if (item < 0 || item >= ItemCount())
        return -1;
    // Goes through the item's data because, after a sort, an item's position no longer matches its
    // record's index.
    const CColorListRow* row = Row(ItemData(item));
    if (!row)
        return -1;
    return StrToULong(row->key.c_str(), 10);
}

int32_t CColorListCtrl::GetRowValue(int item) const
{
    if (item < 0 || item >= ItemCount())
        return -1;
    const CColorListRow* row = Row(ItemData(item));
    return row ? row->value : -1;
}

ui::ColorRef CColorListCtrl::Average(ui::ColorRef a, ui::ColorRef b)
{
    // The mask drops the bit each channel shifts into its neighbour, and two halves of at most
    // 0x7F cannot carry. White with kShadeEven: 0x7F + 0x52 = 0xD1 per channel, giving 0xD1D1D1.
    return ((a >> 1) & 0x7F7F7F) + ((b >> 1) & 0x7F7F7F);
}

std::string CColorListCtrl::FitText(ui::Dc& dc, std::string_view text, int32_t width)
{
    if (dc.TextExtent(text).cx <= width)
        return std::string(text);
    // The longest cut that fits; found by halving, as cutting one character at a time would
    // measure a long text thousands of times.
    size_t lo = 0, hi = text.size();
    // A cut of lo characters fits or lo is 0, and cuts longer than hi do not fit. Rounding mid up
    // makes lo = mid advance each time; rounding down would loop for ever once hi is lo + 1. If
    // not even one character fits, the result is "..." alone.
    while (lo < hi) {
        const size_t mid = (lo + hi + 1) / 2;
        if (dc.TextExtent(std::string(text.substr(0, mid)) + "...").cx <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    return std::string(text.substr(0, lo)) + "...";
}

int32_t CColorListCtrl::CellTextWidth(int column) const
{
    if (column < 0 || column >= ColumnCount())
        return 0;
    const bool last = column == ColumnCount() - 1;
    // An 80-pixel column leaves 80 - 5 - 3 = 72 pixels for text, or 80 + 1 - 3 = 78 if it is the
    // last. A column narrower than its gap and inset gives 0, not a negative width.
    return std::max(0, ColumnWidth(column) + (last ? 1 : -kColumnGap) - kTextInset);
}

const ui::Font& CColorListCtrl::CellFont(ui::Dc& dc, std::string_view text, int32_t width) const
{
    const ui::Font& own = ListFont();
    // Fonts are selected here just for measuring; the previous one is put back each time, so the
    // caller must select the returned font itself.
    const ui::Font* old = dc.SelectFont(&own);
    const bool fits = dc.TextExtent(text).cx <= width;
    dc.SelectFont(old);
    if (fits)
        return own;
    // The cache is checked against the list's font when a text overflows, so a changed list font
    // leads to new smaller fonts at the next such cell.
    if (!SameSpec(m_smallerOf, own.Spec())) {
        MakeSmallerFonts(own);
        m_smallerOf = own.Spec();
    }
    // A smaller font before "...": the skin's fonts are wider than the ones the columns were
    // measured for, and a stakes or a status text reads better a pixel or two smaller than cut.
    for (const auto& smaller : m_smaller) {
        // The cache is filled from the front, largest size first, so the first empty place ends
        // the search and the first fit is the largest.
        if (!smaller)
            break;
        old = dc.SelectFont(smaller.get());
        const bool smallerFits = dc.TextExtent(text).cx <= width;
        dc.SelectFont(old);
        if (smallerFits)
            return *smaller;
    }
    return own;
}

void CColorListCtrl::MakeSmallerFonts(const ui::Font& own) const
{
    // This destroys fonts that CellFont may have returned earlier, so its result must not be kept
    // across a change of the list's font.
    for (auto& font : m_smaller)
        font.reset();
    // A cell height a pixel smaller may give the same pixel size: walk down the heights and keep
    // each new size, no more than kSmallerFonts pixels below the list's own.
    const int ownSize = own.QtFont().pixelSize();
    int last = ownSize;
    int made = 0;
    for (int32_t k = 1; made < kSmallerFonts; ++k) {
        const auto spec = SmallerFont(own.Spec(), k);
        if (!spec)
            break;
        auto font = std::make_unique<ui::Font>(*spec);
        if (!font->IsValid())
            break;
        const int size = font->QtFont().pixelSize();
        // For an own size of 12, sizes 11 and 10 may be kept; reaching 9 ends the walk, even if
        // nothing was kept before it.
        if (size < ownSize - kSmallerFonts)
            break;
        // Requiring a strictly smaller size drops repeats: sizes 12, 11, 11, 10 from an own size
        // of 12 keep one 11 and the 10.
        if (size < last) {
            last = size;
            m_smaller[made++] = std::move(font);
        }
    }
}

bool CColorListCtrl::ItemColors(intptr_t data, RowColorSet& out) const
{
    const CColorListRow* row = Row(data);
    if (!row)
        return false;
    out = RowColorSet{row->selectedBack, row->back, row->selectedText, row->text};
    return true;
}

std::string CColorListCtrl::CellTip(int item, int subItem) const
{
    const std::string_view whole = ItemText(item, subItem);
    if (whole.empty())
        return {};
    // A one-pixel bitmap is enough here, since the context serves for measuring text and nothing
    // is drawn.
    ui::Bitmap scratch(1, 1, 0);
    ui::Dc dc(scratch);
    const int32_t width = CellTextWidth(subItem);
    const ui::Font* old = dc.SelectFont(&CellFont(dc, whole, width));
    // CellFont returns the list's own font when no smaller one fits, so a text still too wide at
    // this point is one that needs cutting.
    const bool cut = dc.TextExtent(whole).cx > width;
    dc.SelectFont(old);
    return cut ? std::string(whole) : std::string();
}

void CColorListCtrl::DrawItem(ui::Dc& dc, int item, const ui::Rect& rowRect)
{
    RowColorSet colors;
    if (!ItemColors(ItemData(item), colors))
        return;
    ui::ColorRef back = colors.back, fore = colors.text;
    // The selected row takes its own pair of colours and is not shaded.
    if (item == SelectionMark()) {
        back = colors.selectedBack;
        fore = colors.selectedText;
    } else if (m_shading) {
        // Parity comes from the item's position, not its record, so the stripes still alternate
        // after a sort.
        back = Average(colors.back, item % 2 ? kShadeOdd : kShadeEven);
    }
    // The gaps between the columns show the list's background.
    dc.FillRect(rowRect, m_colors[0]);
    dc.SetBkMode(ui::BkMode::Transparent);
    dc.SetTextColor(fore);
    const int last = std::max(1, ColumnCount()) - 1;
    for (int c = 0; c <= last; ++c) {
        ui::Rect r;
        // In the Windows list view the bounds of sub-item 0 span the whole row, so the first
        // column asks for its label part instead.
        if (!SubItemRect(item, c, c == 0 ? ui::ListPart::Label : ui::ListPart::Bounds, r))
            continue;
        if (c < last)
            r.right -= kColumnGap;
        else
            r.right += 1;
        if (r.IsEmpty())
            continue;
        dc.FillRect(r, back);
        // A few pixels off the cell's left edge, as the header's titles sit.
        ui::Rect textRect{r.left + kTextInset, r.top, r.right, r.bottom};
        const std::string_view whole = ItemText(item, c);
        // FitText must measure with the font the text is drawn in, so the font is selected before
        // the cut is made.
        const ui::Font* old = dc.SelectFont(&CellFont(dc, whole, textRect.Width()));
        const std::string text = FitText(dc, whole, textRect.Width());
        dc.DrawText(text, textRect, ui::kDtNoPrefix | ui::kDtSingleLine | ui::kDtVCenter);
        dc.SelectFont(old);
    }
}

void CColorListCtrl::EraseBackground(ui::Dc& dc)
{
    // Rows paint themselves, so just the area right of the columns and below the last visible row
    // is filled here, in the even rows' shade when shading is on.
    const ui::ColorRef fill = m_shading ? Average(m_colors[0], kShadeEven) : m_colors[0];
    const ui::Rect area = RowsArea();
    int32_t columns = 0;
    for (int c = 0; c < ColumnCount(); ++c)
        columns += ColumnWidth(c);
    int32_t rowsBottom = area.top;
    // The extra 1 takes in a row that is partly visible at the bottom. With top index 10, 20 rows
    // a page and 25 items, this is min(25, 31) - 1 = 24. An empty list gives -1, and the whole
    // rows area is filled.
    const int lastVisible = std::min(ItemCount(), TopIndex() + CountPerPage() + 1) - 1;
    ui::Rect last;
    if (lastVisible >= TopIndex() && ItemRect(lastVisible, ui::ListPart::Bounds, last))
        rowsBottom = last.bottom;
    dc.FillRect(ui::Rect{area.left + columns, area.top, area.right, area.bottom}, fill);
    dc.FillRect(ui::Rect{area.left, rowsBottom, area.right, area.bottom}, fill);
}

// ---- CSortableListCtrl --------------------------------------------------------------------

void CSortableListCtrl::OnColumnClick(int column)
{
    // A new column sorts descending first; the same column again turns the order round.
    m_descending = column != m_sortColumn ? true : !m_descending;
    m_sortColumn = column;
    // SortItems is virtual, so a derived list can sort by its own comparison and keep this click
    // behaviour.
    SortItems();
}

void CSortableListCtrl::SortItems()
{
    // The list passes itself as the callback's third argument, since the static CompareItems has
    // no other way to the sort column and direction. SetSort just stores those two, so a sort must
    // follow for them to show.
    ListView::SortItems(&CSortableListCtrl::CompareItems, reinterpret_cast<intptr_t>(this));
}

void CSortableListCtrl::SelectItem(int item)
{
    EnsureVisible(item, false);
    SetItemState(item, ui::kLvisSelected | ui::kLvisFocused, ui::kLvisSelected | ui::kLvisFocused);
}

void CSortableListCtrl::FindItemPair(intptr_t data1, intptr_t data2, int& item1, int& item2) const
{
    item1 = FindItemByData(data1);
    item2 = FindItemByData(data2);
}

int CSortableListCtrl::CompareItems(intptr_t data1, intptr_t data2, intptr_t control)
{
    const auto* list = reinterpret_cast<const CSortableListCtrl*>(control);
    int item1 = -1, item2 = -1;
    // The callback receives item data, not positions, so the items are looked up by data first;
    // two items sharing a data value could not be told apart here.
    list->FindItemPair(data1, data2, item1, item2);
    const int r =
        CompareKeys(KeyOf(list->ItemText(item1, list->m_sortColumn)), KeyOf(list->ItemText(item2, list->m_sortColumn)));
    return list->m_descending ? -r : r;
}

int CSortableListCtrl::CompareTexts(std::string_view a, std::string_view b)
{
    return CompareKeys(KeyOf(a), KeyOf(b));
}

int CSortableListCtrl::LimitTypeRank(std::string_view t)
{
    if (CompareLowered(t, "nl") == 0)
        return 0;
    if (CompareLowered(t, "pl") == 0)
        return 1;
    if (CompareLowered(t, "lim") == 0)
        return 2;
    return 3;
}

int CSortableListCtrl::CompareLimitTypes(std::string_view a, std::string_view b, int sign)
{
    if (a == b)
        return 0;
    // Ranks decide, not spelling: "NL" and "nl" both rank 0 and compare equal.
    const int ra = LimitTypeRank(a), rb = LimitTypeRank(b);
    const int r = ra < rb ? -1 : (ra > rb ? 1 : 0);
    return sign > 0 ? r : -r;
}

std::pair<double, double> CSortableListCtrl::AmountNumbers(std::string_view text)
{
    // "$1,500 +$20" becomes "1500 20" and gives {1500, 20}. Without a blank the second number is
    // 0, and a text without digits gives {0, 0}.
    std::string s;
    for (char c : text)
        if (c != '$' && c != '+' && c != ',')
            s += c;
    const double first = ReadNumber(s, "").value;
    const size_t blank = s.find(' ');
    const double second = blank == std::string::npos ? 0 : ReadNumber(std::string_view(s).substr(blank + 1), "").value;
    return {first, second};
}

int CSortableListCtrl::CompareAmounts(std::string_view a, std::string_view b, int sign)
{
    const auto x = AmountNumbers(a), y = AmountNumbers(b);
    // Pairs compare by the first number, then by the second: {5, 10} comes before {5, 20}.
    const int r = x < y ? -1 : (y < x ? 1 : 0);
    return sign > 0 ? r : -r;
}
