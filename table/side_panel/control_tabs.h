#pragma once
// The side panel's strip of picture tabs: each tab button draws its normal, pressed or
// selected picture and selects its tab through the set; the set shows the chosen tab's group
// of windows and tells the panel. Tab 0 never stays selected: it asks for the manager.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ui/window.h"
#include "table/side_panel/control_btn_tab.h"

class ControlTabSet {
public:
    static constexpr int kMaxTabs = 3;
    static constexpr size_t kMaxGroup = 40;
    // The selection of a tab other than 0 (tab, parameter); tab 0's request.
    using OnSelect = std::function<void(int tab, intptr_t param)>;
    using OnAskTab = std::function<void()>;

    ControlTabSet(OnSelect onSelect, OnAskTab onAsk) : m_onSelect(std::move(onSelect)), m_onAsk(std::move(onAsk)) {}

    // False beyond three tabs.
    bool AddTab(CControlBtnTab* button);
    // A window shown with the tab's group; beyond 40 it is not added.
    bool AddToGroup(int tab, ui::Window* window);
    void SelectTab(int tab, intptr_t param = 0);
    int Selected() const { return m_selected; }
    int Count() const { return int(m_buttons.size()); }
    CControlBtnTab* Button(int tab) const;

private:
    std::vector<CControlBtnTab*> m_buttons;
    std::array<std::vector<ui::Window*>, kMaxTabs> m_groups;
    int m_selected = -1;
    OnSelect m_onSelect;
    OnAskTab m_onAsk;
};
