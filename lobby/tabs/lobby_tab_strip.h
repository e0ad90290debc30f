#pragma once
// The lobby's row of tab buttons and their pages: which tabs need a log-in, the lobby's say
// before a switch, and the move of the selection and the background.
#include <array>
#include <cstddef>

class CLobbyTab;
class CLobbyBtnTab;
class LobbyBackgroundSet;

// What the strip asks of the lobby window.
class LobbyTabHost {
public:
    virtual ~LobbyTabHost() = default;
    virtual bool IsLoggedIn() const = 0;
    // Remembers the tab for after the log-in and shows the log-in dialog.
    virtual void AskLoginForTab(int tab) = 0;
    // False keeps the current tab (the tab opens a window of its own instead).
    virtual bool ShowContactingHost(int tab) = 0;
    // Runs before the switch, while the previous tab is still current; false cancels it.
    virtual bool OnTabSelected(int tab) = 0;
    virtual void RepaintBackground() = 0;
};

class LobbyTabStrip {
public:
    static constexpr int kMaxTabs = 10;

    LobbyTabStrip(LobbyTabHost& host, LobbyBackgroundSet* backgrounds) : m_host(host), m_backgrounds(backgrounds) {}

    // Ignored once ten tabs exist.
    bool AddTab(CLobbyTab* page, CLobbyBtnTab* button);
    bool TabNeedsNoLogin(int n) const;
    void SelectTab(int n);

    int Count() const { return m_count; }
    // -1 before the first selection.
    int Current() const { return m_current; }
    CLobbyTab* Page(int n) const { return n >= 0 && n < m_count ? m_pages[size_t(n)] : nullptr; }
    CLobbyBtnTab* Button(int n) const { return n >= 0 && n < m_count ? m_buttons[size_t(n)] : nullptr; }

private:
    LobbyTabHost& m_host;
    LobbyBackgroundSet* m_backgrounds;
    std::array<CLobbyTab*, kMaxTabs> m_pages{};
    std::array<CLobbyBtnTab*, kMaxTabs> m_buttons{};
    int m_count = 0;
    int m_current = -1;
};
