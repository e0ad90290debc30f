#pragma once
// A drop-down list: rows of text, each with a data value, and at most one selected row.
// When the person chooses a row the parent gets kNotifySelChange; SetCurSel and the other
// changes by the program notify nobody. Indices out of range fail and change nothing.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/control.h"

class QComboBox;

namespace ui {

class ComboBox : public Control {
public:
    ComboBox(Window* parent, uint32_t id);

    // Both return the row's index; InsertString with -1 or past the end appends.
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

    QComboBox* Combo() const { return m_combo; }

private:
    bool Valid(int index) const { return index >= 0 && index < Count(); }

    QComboBox* m_combo;
};

} // namespace ui
