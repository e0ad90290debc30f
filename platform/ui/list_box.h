#pragma once
// A list box: rows of text, each with a data value, and at most one selected row. A sorted box
// places each added row by its text, ignoring case, after the rows that compare equal. When the
// person selects another row the parent gets kNotifySelChange, and kNotifyMouseLeave when the
// mouse leaves the box; the program's changes notify nobody. Indices out of range fail.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/control.h"

class QListWidget;

namespace ui {

class ListBox : public Control {
public:
    ListBox(Window* parent, uint32_t id, bool sorted = false);

    // The row's index; a sorted box ignores InsertString's index. -1 or past the end appends.
    int AddString(std::string_view text, intptr_t data = 0);
    int InsertString(int index, std::string_view text, intptr_t data = 0);
    // The rows left, or -1 when there is no such row.
    int DeleteString(int index);
    void ResetContent();
    int Count() const;

    // -1 when no row is selected; SetCurSel(-1) clears the selection.
    int CurSel() const;
    bool SetCurSel(int index);

    // Empty and 0 for a row that does not exist.
    std::string ItemText(int index) const;
    intptr_t ItemData(int index) const;
    bool SetItemData(int index, intptr_t data);

    // The row under a point of this control's client area, or -1.
    int ItemFromPoint(Point point) const;
    // The width in pixels the rows can be scrolled across; 0 scrolls nothing sideways.
    void SetHorizontalExtent(int32_t pixels);
    int32_t HorizontalExtent() const;

    QListWidget* List() const;

private:
    class Widget;
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    int SortedPosition(const QString& text) const;

    Widget* m_list;
    bool m_sorted;
    bool m_quiet = false;
    int m_notifiedSel = -1; // the selection as the parent last heard of it
};

} // namespace ui
