#include "lobby/welcome_tab.h"

#include "lobby/tabs/lobby_page_host.h"
#include "platform/sys/folders.h"
#include "platform/ui/web_view.h"
#include "platform/ui/window.h"
#include "shell/brand_texts.h"
#include "shell/web/my_html_view.h"

namespace {

constexpr ui::Rect kViewRect{11, 167, 11 + 768, 167 + 378}; // lobby client coordinates
constexpr uint32_t kViewId = 1080;

} // namespace

CWelcomeTab::CWelcomeTab(ui::Window* lobby)
{
    m_frame = new ui::Window(lobby, ui::WindowKind::Child);
    m_frame->MoveTo(kViewRect);
    m_frame->setVisible(false);
    AddCommon(m_frame);
}

std::unique_ptr<CLobbyTab> CWelcomeTab::Make(LobbyPageHost& host)
{
    return std::make_unique<CWelcomeTab>(host.PageParent());
}

void CWelcomeTab::Show(bool subViewOnly)
{
    CLobbyTab::Show(subViewOnly);
    m_shown = true;
    if (m_loaded) {
        if (m_view)
            m_view->Suspend(false);
        return;
    }
    if (m_waiting)
        return;
    m_waiting = true;
    ui::WhenWebMayStart(m_frame, [this, alive = std::weak_ptr<bool>(m_alive)] {
        if (alive.expired())
            return;
        m_waiting = false;
        if (m_shown && !m_loaded)
            LoadWelcomePage();
    });
}

void CWelcomeTab::Hide(bool subViewOnly)
{
    CLobbyTab::Hide(subViewOnly);
    m_shown = false;
    // A hidden page would go on running its scripts and animations.
    if (m_view)
        m_view->Suspend(true);
}

void CWelcomeTab::LoadWelcomePage()
{
    m_loaded = true;
    if (!m_view) {
        m_view = new CMyHtmlView(m_frame, kViewId);
        m_view->setGeometry(0, 0, m_frame->width(), m_frame->height());
        // The engine's menu offers back, reload and view source: nothing for a welcome page.
        m_view->AllowContextMenu(false);
        m_view->show();
    }
    const std::string local = platform::ResolveDataPath(platform::ProgramFolder(), "clientwelcome.htm");
    // No warming fetch before the first load: the engine is built in, its version always known.
    m_view->SetLocalPage(local);
    const std::string address = ToStd(Brand().welcomePage);
    m_view->Navigate(address.empty() ? "file://" + local : address);
}
