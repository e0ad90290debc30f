/*
 * Keeps rows and columns in vectors, works out their geometry from the font, icon size and widget
 * size, and paints and hit-tests them with Qt. The scroll position counts lines, a line being one
 * row in report view or a strip of cells in icon view, so layout, painting and hit testing share
 * the same few line helpers. Changes to the row set or its metrics pass through UpdateScroll,
 * which sets the scroll bar and clamps the top line. Mouse and key input ends in PersonSelects,
 * which changes item states and notifies the parent. The parent may destroy the list while
 * handling that notice, so input code touches no member afterwards without checking.
 */
#include "platform/ui/list_view.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <algorithm>
#include <numeric>

#include "platform/ui/text_codec.h"

namespace ui {
namespace {

constexpr ColorRef kWhite = Rgb(255, 255, 255);
constexpr ColorRef kHeaderFace = Rgb(212, 208, 200);
constexpr ColorRef kHeaderEdge = Rgb(128, 128, 128);
constexpr ColorRef kHighlight = Rgb(10, 36, 106);
// Split evenly around the picture in icon view: half to its left and half to its right. It also
// keeps the cell width, a divisor in RowsPerLine and HitTest, above zero.
constexpr int32_t kCellGap = 8;
constexpr int32_t kTextInset = 3;

} // namespace

ListView::ListView(Window* parent, View view)
    : Window(parent, parent ? WindowKind::Child : WindowKind::TopLevel), m_view(view)
{
    // The bar is a Qt child of the list and is deleted with it, which is why a raw pointer is
    // enough and the destructor has nothing to do.
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->hide();
    // User scrolling arrives here; SetTop also writes the bar's value, so the two call each other
    // and rely on SetTop stopping when nothing changes.
    QObject::connect(m_scroll, &QScrollBar::valueChanged, this, [this](int v) { SetTop(v); });
}

ListView::~ListView() = default;

void ListView::SetListFont(const Font* font)
{
    // Only the pointer is kept, so the font must outlive its use here. Null selects the default
    // font in ListFont.
    m_font = font;
    // Row and header heights come from the font, so the number of rows per page changes with it.
    UpdateScroll();
    update();
}

const Font& ListView::ListFont() const
{
    return m_font ? *m_font : Font::Default();
}

int32_t ListView::RowHeight() const
{
    const int32_t line = QFontMetrics(ListFont().QtFont()).height();
    // An icon cell stacks the picture above one line of text: a 32 pixel picture and a 16 pixel
    // line give 32 + 16 + 4 = 52.
    if (m_view == View::Icon)
        return m_iconSize.cy + line + 4;
    return line + 4;
}

void ListView::SetHeaderHidden(bool hidden)
{
    m_headerHidden = hidden;
    Changed();
}

int32_t ListView::HeaderHeight() const
{
    if (m_headerHidden)
        return 0;
    return m_view == View::Report ? QFontMetrics(ListFont().QtFont()).height() + 6 : 0;
}

Rect ListView::RowsArea() const
{
    const int32_t right = width() - (m_scroll->isVisible() ? m_scroll->width() : 0);
    // The bottom is never above the header's lower edge, so a list shorter than its header gets an
    // area of zero height, not a negative one.
    return Rect{0, HeaderHeight(), std::max(0, right), std::max(HeaderHeight(), int32_t(height()))};
}

int ListView::RowsPerLine() const
{
    if (m_view == View::Report)
        return 1;
    // At least one cell per line, even in a very narrow list, because LineCount, LineOf and
    // ItemRect divide by this. A 210 pixel area with 32 pixel icons holds 210 / 40 = 5.
    return std::max(1, RowsArea().Width() / (m_iconSize.cx + kCellGap));
}

int ListView::LineCount() const
{
    const int per = RowsPerLine();
    // Rounds up so that a part-filled last line counts: 10 items at 4 per line give (10 + 3) / 4 =
    // 3. An empty list gives 0.
    return (ItemCount() + per - 1) / per;
}

int ListView::LineOf(int item) const
{
    return item / RowsPerLine();
}

int ListView::CountPerPage() const
{
    // Counts whole rows only: 100 pixels of 18 pixel rows give 5, and the sixth, cut off row is
    // left to OnPaint and EnsureVisible. The minimum of 1 keeps paging and scrolling moving in a
    // tiny list.
    return std::max(1, RowsArea().Height() / std::max(1, RowHeight()));
}

// ---- columns ------------------------------------------------------------------------------

int ListView::InsertColumn(int index, std::string_view text, int32_t width, uint32_t format)
{
    index = std::clamp(index, 0, ColumnCount());
    m_columns.insert(m_columns.begin() + index, Column{std::string(text), std::max(0, width), format});
    for (Item& item : m_items) {
        // Existing texts shift right with their columns. Rows whose texts end before the index
        // stay as they are, since ItemText answers empty for texts that were not stored.
        if (item.texts.size() > size_t(index))
            item.texts.insert(item.texts.begin() + index, std::string());
    }
    update();
    return index;
}

int32_t ListView::ColumnWidth(int column) const
{
    return (column >= 0 && column < ColumnCount()) ? m_columns[size_t(column)].width : 0;
}

std::string_view ListView::ColumnText(int column) const
{
    return (column >= 0 && column < ColumnCount()) ? std::string_view(m_columns[size_t(column)].text)
                                                   : std::string_view();
}

bool ListView::SetColumnWidth(int column, int32_t width)
{
    if (column < 0 || column >= ColumnCount())
        return false;
    m_columns[size_t(column)].width = std::max(0, width);
    update();
    return true;
}

// ---- items --------------------------------------------------------------------------------

void ListView::Changed()
{
    // Item indexes may have moved, so the data look-up is dropped here and rebuilt when
    // FindItemByData next needs it.
    m_byDataValid = false;
    UpdateScroll();
    update();
}

int ListView::InsertItem(int index, std::string_view text, intptr_t data, int image)
{
    index = std::clamp(index, 0, ItemCount());
    Item item;
    item.texts.emplace_back(text);
    item.data = data;
    item.image = image;
    m_items.insert(m_items.begin() + index, std::move(item));
    // The mark follows its item when rows move down. With no mark (-1) the test fails for any
    // clamped index, so it stays unset.
    if (m_mark >= index)
        ++m_mark;
    Changed();
    return index;
}

bool ListView::DeleteItem(int item)
{
    if (item < 0 || item >= ItemCount())
        return false;
    m_items.erase(m_items.begin() + item);
    // The mark goes with its item, or moves up one when an earlier row disappears: mark 5 becomes
    // 4 after row 2 is deleted.
    if (m_mark == item)
        m_mark = -1;
    else if (m_mark > item)
        --m_mark;
    Changed();
    return true;
}

void ListView::DeleteAllItems()
{
    m_items.clear();
    m_mark = -1;
    m_top = 0;
    Changed();
}

bool ListView::SetItemText(int item, int subItem, std::string_view text)
{
    // Without columns, subitem 0 is still accepted, because the list then shows one column as wide
    // as the row.
    if (item < 0 || item >= ItemCount() || subItem < 0 || subItem >= std::max(1, ColumnCount()))
        return false;
    std::vector<std::string>& texts = m_items[size_t(item)].texts;
    // Texts are stored only as far as they were set; skipped columns are filled with empty
    // strings.
    if (texts.size() <= size_t(subItem))
        texts.resize(size_t(subItem) + 1);
    // Writing the same text again costs no repaint.
    if (texts[size_t(subItem)] == text)
        return true;
    texts[size_t(subItem)].assign(text);
    update();
    return true;
}

std::string_view ListView::ItemText(int item, int subItem) const
{
    if (item < 0 || item >= ItemCount() || subItem < 0)
        return {};
    const std::vector<std::string>& texts = m_items[size_t(item)].texts;
    return size_t(subItem) < texts.size() ? std::string_view(texts[size_t(subItem)]) : std::string_view();
}

bool ListView::SetItemData(int item, intptr_t data)
{
    if (item < 0 || item >= ItemCount())
        return false;
    m_items[size_t(item)].data = data;
    // The data values are the keys of the look-up, so it must be dropped here too; Changed is not
    // called because no row moves.
    m_byDataValid = false;
    return true;
}

intptr_t ListView::ItemData(int item) const
{
    return (item >= 0 && item < ItemCount()) ? m_items[size_t(item)].data : 0;
}

bool ListView::SetItemImage(int item, int image)
{
    if (item < 0 || item >= ItemCount())
        return false;
    m_items[size_t(item)].image = image;
    update();
    return true;
}

int ListView::ItemImage(int item) const
{
    return (item >= 0 && item < ItemCount()) ? m_items[size_t(item)].image : -1;
}

// Has two paths: a start outside the list uses a hash from data to index, built on demand, while a
// valid start scans the rows after it. The hash is a mutable cache, so this const method writes to
// members.
int ListView::FindItemByData(intptr_t data, int start) const
{
    const int n = ItemCount();
    if (start < 0 || start >= n) {
        // Comparisons during a sort look items up this way; keep it a hash look-up.
        if (!m_byDataValid) {
            m_byData.clear();
            m_byData.reserve(m_items.size());
            // Filled from the last row to the first so that, among rows with equal data, the
            // lowest index is written last and wins, as a scan from the top would find it.
            for (int i = n - 1; i >= 0; --i)
                m_byData[m_items[size_t(i)].data] = i;
            m_byDataValid = true;
        }
        const auto it = m_byData.find(data);
        return it == m_byData.end() ? -1 : it->second;
    }
    // Begins after start and looks at start itself last: with 5 items and start 3 the order is 4,
    // 0, 1, 2, 3.
    for (int k = 1; k <= n; ++k) {
        const int i = (start + k) % n;
        if (m_items[size_t(i)].data == data)
            return i;
    }
    return -1;
}

uint32_t ListView::ItemState(int item, uint32_t mask) const
{
    return (item >= 0 && item < ItemCount()) ? (m_items[size_t(item)].state & mask) : 0;
}

// Replaces only the bits in mask. Nothing is sent to the parent from here, so changes made by code
// stay silent; PersonSelects adds the notices.
bool ListView::SetItemState(int item, uint32_t state, uint32_t mask)
{
    if (item < -1 || item >= ItemCount())
        return false;
    // Example: an item at selected (0x2), with state 0x1 and mask 0x3, becomes focused only: (0x2
    // & ~0x3) | (0x1 & 0x3) = 0x1.
    auto apply = [&](Item& it) { it.state = (it.state & ~mask) | (state & mask); };
    if (item == -1) {
        for (Item& it : m_items)
            apply(it);
    } else {
        // The other items are cleared before the new bit is applied, which keeps a single
        // selection single.
        if ((state & mask & kLvisSelected) && !m_multiple) {
            for (Item& it : m_items)
                it.state &= ~uint32_t(kLvisSelected);
        }
        // Focus belongs to one item even when several may be selected, so giving it to one takes
        // it from the rest.
        if (state & mask & kLvisFocused) {
            for (Item& it : m_items)
                it.state &= ~uint32_t(kLvisFocused);
        }
        apply(m_items[size_t(item)]);
        // The first selection also sets the mark, giving arrow keys and Shift+click a place to
        // start from. An existing mark is left alone.
        if ((state & mask & kLvisSelected) && m_mark == -1)
            m_mark = item;
    }
    update();
    return true;
}

int ListView::SelectedItem() const
{
    for (int i = 0; i < ItemCount(); ++i)
        if (m_items[size_t(i)].state & kLvisSelected)
            return i;
    return -1;
}

std::vector<int> ListView::SelectedItems() const
{
    std::vector<int> items;
    for (int i = 0; i < ItemCount(); ++i)
        if (m_items[size_t(i)].state & kLvisSelected)
            items.push_back(i);
    return items;
}

void ListView::SetSelectionMark(int item)
{
    m_mark = (item >= 0 && item < ItemCount()) ? item : -1;
    update();
}

bool ListView::SortItems(CompareFn compare, intptr_t context)
{
    if (!compare)
        return false;
    // Sorts row numbers, not rows, so compare can call FindItemByData and get valid answers
    // throughout the sort.
    std::vector<int> order(m_items.size());
    std::iota(order.begin(), order.end(), 0);
    // The items stay where they are until the order is known.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return compare(m_items[size_t(a)].data, m_items[size_t(b)].data, context) < 0;
    });
    std::vector<Item> sorted;
    sorted.reserve(m_items.size());
    int mark = -1;
    for (size_t i = 0; i < order.size(); ++i) {
        // The mark follows its item to the new place: with mark 2 and order {2, 0, 1} it becomes
        // 0. An unset mark matches nothing and stays -1.
        if (order[i] == m_mark)
            mark = int(i);
        // From here on the old rows are hollow, so compare must not run again before the new
        // vector replaces them.
        sorted.push_back(std::move(m_items[size_t(order[i])]));
    }
    m_items = std::move(sorted);
    m_mark = mark;
    // A look-up built during the sort holds the old positions; this drops it.
    Changed();
    return true;
}

// ---- geometry -----------------------------------------------------------------------------

bool ListView::ItemRect(int item, ListPart part, Rect& out) const
{
    if (item < 0 || item >= ItemCount())
        return false;
    const Rect area = RowsArea();
    const int32_t h = RowHeight();
    // Relative to the first line shown, so it is negative for items scrolled off the top. The
    // rectangle is not clipped, and callers get positions outside the rows area for such items.
    const int line = LineOf(item) - m_top;
    if (m_view == View::Report) {
        int32_t total = 0;
        for (const Column& c : m_columns)
            total += c.width;
        out =
            Rect{area.left, area.top + line * h, area.left + std::max(total, area.Width()), area.top + (line + 1) * h};
        if (part == ListPart::Label && !m_columns.empty())
            out.right = out.left + m_columns[0].width;
        // Report rows draw no picture, so the icon part is an empty strip at the row's left edge.
        if (part == ListPart::Icon)
            out.right = out.left;
        return true;
    }
    const int32_t cellW = m_iconSize.cx + kCellGap;
    const int col = item % RowsPerLine();
    const Rect cell = Rect::FromXywh(area.left + col * cellW, area.top + line * h, cellW, h);
    switch (part) {
    case ListPart::Bounds: out = cell; break;
    case ListPart::Icon: out = Rect::FromXywh(cell.left + kCellGap / 2, cell.top, m_iconSize.cx, m_iconSize.cy); break;
    case ListPart::Label: out = Rect{cell.left, cell.top + m_iconSize.cy, cell.right, cell.bottom}; break;
    }
    return true;
}

bool ListView::SubItemRect(int item, int subItem, ListPart part, Rect& out) const
{
    if (m_view != View::Report || subItem < 0 || subItem >= std::max(1, ColumnCount()))
        return false;
    Rect row;
    if (!ItemRect(item, ListPart::Bounds, row))
        return false;
    int32_t x = row.left;
    for (int c = 0; c < subItem; ++c)
        x += m_columns[size_t(c)].width;
    const int32_t w = m_columns.empty() ? row.Width() : m_columns[size_t(subItem)].width;
    out = Rect{x, row.top, x + w, row.bottom};
    // For column 0, Bounds means the entire row; callers wanting just the first cell ask for
    // Label, as DrawItem and the tips do.
    if (subItem == 0 && part == ListPart::Bounds)
        out.right = row.right;
    return true;
}

int ListView::HitTest(Point p) const
{
    const Rect area = RowsArea();
    if (!area.Contains(p))
        return -1;
    const int line = m_top + (p.y - area.top) / std::max(1, RowHeight());
    int item = line;
    if (m_view == View::Icon) {
        const int col = (p.x - area.left) / (m_iconSize.cx + kCellGap);
        // The strip right of the last full cell belongs to no item. In a 210 pixel area with 40
        // pixel cells, x = 205 gives column 5, which would otherwise pick the first item of the
        // next line.
        if (col >= RowsPerLine())
            return -1;
        item = line * RowsPerLine() + col;
    }
    return item < ItemCount() ? item : -1;
}

// Looks at x only, so a point in the header also has a column; TipAt pairs it with HitTest to
// require a row. A list without columns answers -1.
int ListView::ColumnAt(Point p) const
{
    const Rect area = RowsArea();
    if (m_view != View::Report || p.x < area.left || p.x >= area.right)
        return -1;
    int32_t x = area.left;
    for (int c = 0; c < ColumnCount(); ++c) {
        x += m_columns[size_t(c)].width;
        if (p.x < x)
            return c;
    }
    return -1;
}

std::string ListView::TipAt(Point p) const
{
    const int item = HitTest(p);
    const int column = ColumnAt(p);
    return item >= 0 && column >= 0 ? CellTip(item, column) : std::string();
}

bool ListView::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return Window::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const Point p{help->pos().x(), help->pos().y()};
    std::string tip;
    RunHandler("list tip", [&] { tip = TipAt(p); });
    Rect cell;
    const int item = HitTest(p), column = ColumnAt(p);
    // The empty tip is tested first; a tip exists only for a valid row and column. Label keeps the
    // first cell's rectangle from covering the whole row, so moving to another column ends the
    // tip.
    if (tip.empty() || !SubItemRect(item, column, column == 0 ? ListPart::Label : ListPart::Bounds, cell)) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // The tip goes as the mouse leaves the cell it belongs to.
    QToolTip::showText(help->globalPos(), ToQString(tip), this,
                       QRect(cell.left, cell.top, cell.Width(), cell.Height()));
    return true;
}

void ListView::SetIconSize(Size size)
{
    // Sizes below 1 are raised to 1, keeping cell widths and row heights positive for the
    // divisions made with them.
    m_iconSize = Size{std::max(1, size.cx), std::max(1, size.cy)};
    UpdateScroll();
    update();
}

// ---- scrolling ----------------------------------------------------------------------------

void ListView::UpdateScroll()
{
    // The bar's own hint: a style sheet may give scroll bars another width than the style's.
    const int extent = m_scroll->sizeHint().width();
    const int32_t header = HeaderHeight();
    const int32_t rowsHeight = std::max(0, int32_t(height()) - header);
    const int perPage = std::max(1, rowsHeight / std::max(1, RowHeight()));
    const bool needed = LineCount() > perPage;
    m_scroll->setGeometry(width() - extent, header, extent, rowsHeight);
    m_scroll->setVisible(needed);
    // Worked out after the visibility is set: a visible bar narrows RowsArea, which can lower the
    // cells per line and so raise the line count in icon view.
    const int maxTop = std::max(0, LineCount() - CountPerPage());
    m_scroll->setRange(0, maxTop);
    m_scroll->setPageStep(CountPerPage());
    SetTop(std::min(m_top, maxTop));
}

void ListView::SetTop(int top)
{
    // The last page stays full: 20 lines at 5 per page allow a top of at most 15.
    top = std::clamp(top, 0, std::max(0, LineCount() - CountPerPage()));
    if (top != m_top) {
        m_top = top;
        update();
    }
    // m_top is already stored, so the valueChanged signal this raises comes back with an equal
    // value and the exchange ends.
    if (m_scroll->value() != m_top)
        m_scroll->setValue(m_top);
}

bool ListView::EnsureVisible(int item, bool partialOk)
{
    if (item < 0 || item >= ItemCount())
        return false;
    const int line = LineOf(item);
    const int per = CountPerPage();
    if (line < m_top) {
        SetTop(line);
    } else if (line >= m_top + per) {
        // A partly shown last row counts as visible when partial is fine.
        const bool partlyShown =
            partialOk && line == m_top + per && RowsArea().Height() % std::max(1, RowHeight()) != 0;
        if (!partlyShown)
            SetTop(line - per + 1);
    }
    return true;
}

void ListView::OnSize(Size)
{
    UpdateScroll();
}

// ---- drawing ------------------------------------------------------------------------------

void ListView::EraseBackground(Dc& dc)
{
    dc.FillRect(RowsArea(), kWhite);
}

void ListView::DrawItem(Dc& dc, int item, const Rect& row)
{
    const bool selected = ItemState(item, kLvisSelected) != 0;
    if (selected)
        dc.FillRect(row, kHighlight);
    dc.SetBkMode(BkMode::Transparent);
    dc.SetTextColor(selected ? kWhite : 0);
    // Runs once even without columns, drawing the single text across the full row.
    for (int c = 0; c < std::max(1, ColumnCount()); ++c) {
        Rect r;
        if (!SubItemRect(item, c, ListPart::Label, r))
            continue;
        r.left += kTextInset;
        r.right -= kTextInset;
        // The low two bits of the column format are passed on as the horizontal alignment; the
        // other bits are ignored here and in DrawHeader.
        const uint32_t align = m_columns.empty() ? 0 : (m_columns[size_t(c)].format & 0x3);
        // Goes through the virtual ItemText, so a derived list that keeps its own texts is drawn
        // from those.
        dc.DrawText(ItemText(item, c), r, align | kDtSingleLine | kDtVCenter | kDtNoPrefix | kDtEndEllipsis);
    }
}

void ListView::DrawIconItem(Dc& dc, int item)
{
    Rect label;
    if (!ItemRect(item, ListPart::Label, label))
        return;
    const bool selected = ItemState(item, kLvisSelected) != 0;
    dc.SetBkMode(BkMode::Transparent);
    dc.SetTextColor(selected ? kHighlight : 0);
    dc.DrawText(ItemText(item, 0), label, kDtCenter | kDtSingleLine | kDtNoPrefix | kDtEndEllipsis);
}

void ListView::DrawHeader(Dc& dc)
{
    const int32_t h = HeaderHeight();
    const Rect bar{0, 0, width(), h};
    dc.FillRect(bar, kHeaderFace);
    dc.SetBkMode(BkMode::Transparent);
    dc.SetTextColor(0);
    int32_t x = 0;
    for (const Column& c : m_columns) {
        const Rect cell{x, 0, x + c.width, h};
        dc.FillRect(Rect{cell.right - 1, 0, cell.right, h}, kHeaderEdge);
        Rect text{cell.left + kTextInset, 0, cell.right - kTextInset, h};
        dc.DrawText(c.text, text, (c.format & 0x3) | kDtSingleLine | kDtVCenter | kDtNoPrefix | kDtEndEllipsis);
        x += c.width;
    }
    dc.FillRect(Rect{0, h - 1, width(), h}, kHeaderEdge);
}

void ListView::OnPaint(Dc& dc, const Rect&)
{
    dc.SelectFont(&ListFont());
    EraseBackground(dc);
    const Rect area = RowsArea();
    QPainter& painter = dc.Painter();
    painter.save();
    // Keeps a partly shown last row, or an overriding draw method, from painting over the header
    // or under the scroll bar.
    painter.setClipRect(QRect(area.left, area.top, area.Width(), area.Height()));
    // One line more than fits whole, so the cut off line at the bottom is drawn too.
    const int per = CountPerPage() + 1;
    if (m_view == View::Report) {
        for (int i = m_top; i < std::min(ItemCount(), m_top + per); ++i) {
            Rect row;
            ItemRect(i, ListPart::Bounds, row);
            DrawItem(dc, i, row);
        }
    } else {
        const int first = m_top * RowsPerLine();
        for (int i = first; i < std::min(ItemCount(), first + per * RowsPerLine()); ++i)
            DrawIconItem(dc, i);
    }
    painter.restore();
    // Drawn after the clip is lifted, since the header lies outside the rows area.
    if (m_view == View::Report)
        DrawHeader(dc);
}

// ---- input --------------------------------------------------------------------------------

bool ListView::OnMouse(const MouseEvent& event)
{
    switch (event.kind) {
    case MouseKind::LeftDown: {
        if (m_view == View::Report && event.pos.y < HeaderHeight()) {
            int32_t x = 0;
            // Adds up widths until the click falls inside a column: with widths 50 and 80, x = 60
            // is column 1. Clicks right of the last column are used up without effect.
            for (int c = 0; c < ColumnCount(); ++c) {
                x += m_columns[size_t(c)].width;
                if (event.pos.x < x) {
                    OnColumnClick(c);
                    return true;
                }
            }
            return true;
        }
        // PersonSelects may notify the parent, which may destroy this list; the guard decides
        // whether a second notice can still be sent.
        const QPointer<ListView> alive(this);
        PersonSelects(HitTest(event.pos), event.buttons);
        if (alive)
            TellParent(kNotifyClick);
        return true;
    }
    case MouseKind::RightDown: {
        if (m_view == View::Report && event.pos.y < HeaderHeight())
            return false;
        const QPointer<ListView> alive(this);
        // A right click on a row of the selection keeps the selection.
        const int item = HitTest(event.pos);
        // No button state is passed on, so a right click outside the selection selects that one
        // row whatever keys are held.
        if (!(m_multiple && item >= 0 && ItemState(item, kLvisSelected)))
            PersonSelects(item);
        if (alive)
            TellParent(kNotifyRightClick);
        return true;
    }
    case MouseKind::LeftDouble: {
        const int item = HitTest(event.pos);
        const QPointer<ListView> alive(this);
        if (item >= 0)
            OnItemActivate(item);
        if (alive && item >= 0)
            TellParent(kNotifyDoubleClick);
        return true;
    }
    // A positive delta scrolls towards the top: 240 / 120 * 3 moves up 6 lines, and SetTop stops
    // at either end.
    case MouseKind::Wheel: SetTop(m_top - event.wheelDelta / 120 * 3); return true;
    default: return false;
    }
}

bool ListView::OnKey(const KeyEvent& event)
{
    if (!event.down || (event.key != kKeyUp && event.key != kKeyDown) || ItemCount() == 0)
        return false;
    const int current = m_mark >= 0 ? m_mark : 0;
    // In icon view the arrows move a whole line of cells. The result is clamped, so with 12 items
    // and 5 per line, Down from item 9 goes to 11.
    const int step = m_view == View::Icon ? RowsPerLine() : 1;
    const int next = std::clamp(current + (event.key == kKeyDown ? step : -step), 0, ItemCount() - 1);
    // Scrolls before selecting, because the notice sent by PersonSelects may end this list's life.
    EnsureVisible(next, false);
    PersonSelects(next);
    return true;
}

// Each branch sends its notice as the last step and touches no member afterwards; keep that order
// when changing it. The notice goes out only if the item was not selected before.
void ListView::PersonSelects(int item, uint32_t buttons)
{
    if (item < 0)
        return;
    const bool was = ItemState(item, kLvisSelected) != 0;
    if (m_multiple && (buttons & kMouseControl)) {
        // The mask covers both bits, so a selected item given only the focus bit loses its
        // selection, while an unselected one gains both.
        SetItemState(item, was ? kLvisFocused : kLvisSelected | kLvisFocused, kLvisSelected | kLvisFocused);
        SetSelectionMark(item);
        if (!was)
            TellParent(kNotifyItemChanged);
        return;
    }
    if (m_multiple) {
        // Shift takes the run between the mark and the item in either direction: with mark 4,
        // clicking 2 selects 2 to 4. Without Shift or a mark the run is the item alone.
        const int from = (buttons & kMouseShift) && m_mark >= 0 ? std::min(m_mark, item) : item;
        const int to = (buttons & kMouseShift) && m_mark >= 0 ? std::max(m_mark, item) : item;
        for (int i = 0; i < ItemCount(); ++i)
            if (i < from || i > to)
                m_items[size_t(i)].state &= ~uint32_t(kLvisSelected);
        for (int i = from; i <= to; ++i)
            m_items[size_t(i)].state |= kLvisSelected;
        SetItemState(item, kLvisFocused, kLvisFocused);
        // Shift leaves the mark in place, so the next Shift+click grows from the same end: after 2
        // to 4, clicking 6 selects 4 to 6.
        if (!(buttons & kMouseShift))
            SetSelectionMark(item);
        if (!was)
            TellParent(kNotifyItemChanged);
        return;
    }
    SetItemState(item, kLvisSelected | kLvisFocused, kLvisSelected | kLvisFocused);
    SetSelectionMark(item);
    if (!was)
        TellParent(kNotifyItemChanged);
}

void ListView::TellParent(uint32_t code)
{
    if (m_notifyId == 0)
        return;
    // A parent that is not a ui::Window gets no notice. Notify may destroy this list, so callers
    // must check before using it again.
    if (auto* parent = dynamic_cast<Window*>(parentWidget()))
        parent->Notify(m_notifyId, code);
}

} // namespace ui
