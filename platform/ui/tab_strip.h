#pragma once
// A row of tabs, one selected. When the person selects another tab the parent gets
// kNotifySelChange; the program's changes notify nobody. "&" marks a mnemonic.
#include <string>
#include <string_view>

#include "platform/ui/control.h"

class QTabBar;

namespace ui {

class TabStrip : public Control {
public:
    TabStrip(Window* parent, uint32_t id);

    // Returns where the tab went; -1 or past the end appends.
    int InsertItem(int index, std::string_view text);
    bool DeleteItem(int index);
    void DeleteAllItems();
    int ItemCount() const;
    std::string ItemText(int index) const;
    bool SetItemText(int index, std::string_view text);

    // -1 when there are no tabs.
    int CurSel() const;
    bool SetCurSel(int index);

    QTabBar* Bar() const { return m_bar; }

private:
    bool Valid(int index) const { return index >= 0 && index < ItemCount(); }

    QTabBar* m_bar;
    bool m_quiet = false; // the program is changing the tabs
};

} // namespace ui
