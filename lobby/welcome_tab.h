#pragma once
// The lobby's first page: the room's welcome page in the client's browser view, or the
// program's own welcome file when the room's page cannot be reached. The page loads when it is
// first shown (at start-up, once the log-in dialog is on screen), so a lobby that never shows
// it starts no browser.
#include <memory>

#include "lobby/tabs/lobby_tab.h"

class CMyHtmlView;
class LobbyPageHost;

namespace ui {
class Window;
}

class CWelcomeTab : public CLobbyTab {
public:
    explicit CWelcomeTab(ui::Window* lobby);

    static std::unique_ptr<CLobbyTab> Make(LobbyPageHost& host);

    void Show(bool subViewOnly = false) override;
    void Hide(bool subViewOnly = false) override;
    void LoadWelcomePage();
    CMyHtmlView* View() const { return m_view; }

private:
    ui::Window* m_frame = nullptr;
    CMyHtmlView* m_view = nullptr;
    bool m_loaded = false;
    bool m_shown = false;
    bool m_waiting = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
