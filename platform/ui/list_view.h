#pragma once
// A list control: report view (rows under a header of columns) or icon view (cells of a
// fixed size in a grid). Each item has texts per column, a 32-bit data value, an image index
// and a state; a derived class may draw the rows itself (owner draw) and fill the area that
// no row covers. Sorting takes a comparison of item data values and is stable: while it runs
// the items keep their places, so the comparison may look items up by data.
#include <QPointer>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ui/font.h"
#include "platform/ui/window.h"

class QScrollBar;

namespace ui {

enum : uint32_t { kLvisFocused = 0x1, kLvisSelected = 0x2 };
enum class ListPart { Bounds, Icon, Label };

class ListView : public Window {
public:
    enum class View { Report, Icon };
    // Negative when data1 goes first, positive when data2 does, 0 to keep their order.
    using CompareFn = int (*)(intptr_t data1, intptr_t data2, intptr_t context);

    explicit ListView(Window* parent = nullptr, View view = View::Report);
    ~ListView() override;

    // With an id, the person's selections and clicks are told to the parent (kNotifyItemChanged,
    // kNotifyClick, kNotifyDoubleClick, kNotifyRightClick); 0, the default, tells nothing.
    void SetNotifyId(uint32_t id) { m_notifyId = id; }
    uint32_t NotifyId() const { return m_notifyId; }
    void SetListFont(const Font* font);
    const Font& ListFont() const;
    void SetOwnerDraw(bool on) { m_ownerDraw = on; }
    // A report view without the header of its columns (one column as wide as the list).
    void SetHeaderHidden(bool hidden);

    // Columns of the report view; the index is clamped to the count.
    int InsertColumn(int index, std::string_view text, int32_t width, uint32_t format = 0);
    int ColumnCount() const { return int(m_columns.size()); }
    int32_t ColumnWidth(int column) const;
    // Empty for a column that does not exist.
    std::string_view ColumnText(int column) const;
    bool SetColumnWidth(int column, int32_t width);

    // Items. InsertItem clamps the index and returns where the item went.
    int InsertItem(int index, std::string_view text, intptr_t data = 0, int image = -1);
    bool DeleteItem(int item);
    void DeleteAllItems();
    int ItemCount() const { return int(m_items.size()); }
    bool SetItemText(int item, int subItem, std::string_view text);
    // Empty for an item or column that does not exist. A list that keeps its rows' texts
    // itself answers from those (what SetItemText stored is then not shown).
    virtual std::string_view ItemText(int item, int subItem) const;
    bool SetItemData(int item, intptr_t data);
    intptr_t ItemData(int item) const;
    bool SetItemImage(int item, int image);
    int ItemImage(int item) const;
    // The first item with this data after start (-1: from the top), wrapping round; -1 if none.
    int FindItemByData(intptr_t data, int start = -1) const;

    uint32_t ItemState(int item, uint32_t mask) const;
    // One item at most is selected: selecting one clears the others, unless the list takes
    // several. Item -1 applies to all.
    bool SetItemState(int item, uint32_t state, uint32_t mask);
    // Several items selected at once: a click selects one, Control+click toggles one and
    // Shift+click the run from the selection mark.
    void SetMultipleSelection(bool on) { m_multiple = on; }
    int SelectedItem() const;
    std::vector<int> SelectedItems() const;
    int SelectionMark() const { return m_mark; }
    void SetSelectionMark(int item);

    bool SortItems(CompareFn compare, intptr_t context);

    bool EnsureVisible(int item, bool partialOk);
    int TopIndex() const { return m_top; }
    int CountPerPage() const;
    bool ItemRect(int item, ListPart part, Rect& out) const;
    bool SubItemRect(int item, int subItem, ListPart part, Rect& out) const;
    int HitTest(Point p) const;
    // The report view's column under the point (-1 outside every column).
    int ColumnAt(Point p) const;
    // The info tip of a cell: what shows when the mouse rests on it; empty shows none.
    virtual std::string CellTip(int item, int subItem) const
    {
        (void)item;
        (void)subItem;
        return {};
    }
    // The tip that a rest of the mouse at the point shows (hover tips are asked for by Qt).
    std::string TipAt(Point p) const;
    int32_t HeaderHeight() const;
    int32_t RowHeight() const;
    // The icon view's cell picture size (the installed image list's).
    void SetIconSize(Size size);
    Size IconSize() const { return m_iconSize; }
    // The client area that rows use: below the header, left of the scroll bar.
    Rect RowsArea() const;

protected:
    // Owner draw of one report row; the default draws the texts and the selection.
    virtual void DrawItem(Dc& dc, int item, const Rect& row);
    // Runs before the rows are drawn; the default fills the rows area with white.
    virtual void EraseBackground(Dc& dc);
    // The report view's column titles across the top, HeaderHeight() high.
    virtual void DrawHeader(Dc& dc);
    virtual void OnColumnClick(int column) { (void)column; }
    virtual void OnItemActivate(int item) { (void)item; }
    // One cell of the icon view; the default draws the item's text in its label place.
    virtual void DrawIconItem(Dc& dc, int item);

    void OnPaint(Dc& dc, const Rect& invalid) override;
    bool event(QEvent* event) override;
    bool OnMouse(const MouseEvent& event) override;
    bool OnKey(const KeyEvent& event) override;
    void OnSize(Size size) override;

private:
    struct Column {
        std::string text;
        int32_t width;
        uint32_t format;
    };
    struct Item {
        std::vector<std::string> texts;
        intptr_t data = 0;
        int image = -1;
        uint32_t state = 0;
    };

    void Changed();
    // Selects the item as the person did, telling the parent when it became selected.
    void PersonSelects(int item, uint32_t buttons = 0);
    void TellParent(uint32_t code);
    void UpdateScroll();
    void SetTop(int top);
    int RowsPerLine() const; // icon view: cells in one row
    int LineCount() const; // rows of the report view or cell rows of the icon view
    int LineOf(int item) const;

    View m_view;
    const Font* m_font = nullptr;
    bool m_ownerDraw = false;
    bool m_headerHidden = false;
    bool m_multiple = false;
    uint32_t m_notifyId = 0;
    std::vector<Column> m_columns;
    std::vector<Item> m_items;
    int m_top = 0;
    int m_mark = -1;
    Size m_iconSize{32, 32};
    QScrollBar* m_scroll = nullptr;
    mutable std::unordered_map<intptr_t, int> m_byData;
    mutable bool m_byDataValid = false;
};

} // namespace ui
