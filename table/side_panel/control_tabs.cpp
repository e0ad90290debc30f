/*
 * Keeps the tab buttons beside one list of windows per tab, both indexed by tab number. Selecting
 * a tab swaps the visible list and the button looks, then reports through a callback.
 */
#include "table/side_panel/control_tabs.h"

bool ControlTabSet::AddTab(CControlBtnTab* button)
{
    if (!button || int(m_buttons.size()) >= kMaxTabs)
        return false;
    m_buttons.push_back(button);
    return true;
}

bool ControlTabSet::AddToGroup(int tab, ui::Window* window)
{
    // Checked against kMaxTabs and not Count(), so a group can be filled before its button is
    // added.
    if (tab < 0 || tab >= kMaxTabs || !window || m_groups[size_t(tab)].size() >= kMaxGroup)
        return false;
    m_groups[size_t(tab)].push_back(window);
    return true;
}

CControlBtnTab* ControlTabSet::Button(int tab) const
{
    return tab >= 0 && tab < Count() ? m_buttons[size_t(tab)] : nullptr;
}

void ControlTabSet::SelectTab(int tab, intptr_t param)
{
    if (tab == 0) {
        if (m_onAsk)
            m_onAsk();
        return;
    }
    if (tab < 0 || tab >= Count())
        return;
    // Hiding comes before showing, so a window in both groups, or a tab selected again, ends
    // visible.
    if (m_selected >= 0) {
        for (ui::Window* window : m_groups[size_t(m_selected)])
            window->Show(false);
        m_buttons[size_t(m_selected)]->SetLook(CControlBtnTab::kNormal, false);
    }
    m_selected = tab;
    for (ui::Window* window : m_groups[size_t(tab)])
        window->Show(true);
    m_buttons[size_t(tab)]->SetLook(CControlBtnTab::kSelected, true);
    if (m_onSelect)
        m_onSelect(tab, param);
}
