/*
 * Keeps page and button pairs under one index and moves the selection between them. A switch must
 * pass the log-in check, ShowContactingHost, the current page's CanLeave and OnTabSelected, in
 * that order, before m_current changes.
 */
#include "lobby/tabs/lobby_tab_strip.h"

#include "lobby/background/lobby_background.h"
#include "lobby/tabs/lobby_btn_tab.h"
#include "lobby/tabs/lobby_tab.h"

bool LobbyTabStrip::AddTab(CLobbyTab* page, CLobbyBtnTab* button)
{
    if (m_count >= kMaxTabs)
        return false;
    m_pages[size_t(m_count)] = page;
    m_buttons[size_t(m_count)] = button;
    ++m_count;
    return true;
}

bool LobbyTabStrip::TabNeedsNoLogin(int n) const
{
    return n == 0 || n == 1 || n == 2 || m_host.IsLoggedIn();
}

void LobbyTabStrip::SelectTab(int n)
{
    if (n < 0 || n >= m_count)
        return;
    CLobbyBtnTab* button = m_buttons[size_t(n)];
    if (!TabNeedsNoLogin(n)) {
        if (button)
            button->SetSelected(false);
        m_host.AskLoginForTab(n);
        return;
    }
    if (!m_host.ShowContactingHost(n))
        return;
    // Reselecting the current tab skips CanLeave, but its page is still hidden and shown again.
    if (m_current >= 0 && n != m_current)
        if (CLobbyTab* page = m_pages[size_t(m_current)]; page && !page->CanLeave())
            return;
    if (m_current >= 0) {
        if (CLobbyTab* page = m_pages[size_t(m_current)])
            page->Hide(false);
        if (CLobbyBtnTab* old = m_buttons[size_t(m_current)])
            old->SetSelected(false);
        m_host.RepaintBackground();
    }
    if (!m_host.OnTabSelected(n))
        return;
    m_current = n;
    CLobbyTab* page = m_pages[size_t(n)];
    const bool picked = page && m_backgrounds && page->PickBackground(*m_backgrounds);
    // Tab n falls back to background entry n when its page picks none; an index past the last
    // entry leaves the background as it was.
    if (!picked && m_backgrounds && n < m_backgrounds->EntryCount())
        m_backgrounds->SetCurrent(n);
    if (page)
        page->Show(false);
    if (button)
        button->SetSelected(true);
    m_host.RepaintBackground();
}
