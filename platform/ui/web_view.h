#pragma once
// The embedded browser for the room's web pages (cashier, sign-up pages, what's new, the
// welcome page): a web engine view in the client's own persistent profile, so the room's
// cookies are the client's cookies. What it may load is decided by web_policy.h: a clicked
// "client:" address is told to the owner and never loaded, other schemes than the web's,
// local files and about: are refused, and a page's new window opens in the system browser.
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QWebEngineProfile;

namespace ui {

class Window;

// Called before the application object is made: the browser's pages are drawn by the
// software scene graph, and no GL context is made (unless the user's environment asks for a
// GL integration).
void UseSoftwareWebRendering();

// Pages that can wait (the lobby's welcome page) start the browser only once the first
// windows are on screen. While held, WhenWebMayStart keeps the function until the release
// (and drops it when its context is gone); otherwise it runs it at once.
void HoldWebStart();
void ReleaseWebStart();
void WhenWebMayStart(QObject* context, std::function<void()> start);
// Releases the hold once the window has been drawn, or after a second at the latest (a
// window that never draws, as without a screen).
void ReleaseWebStartOnceDrawn(QWidget* window);

// The process's browser profile under the application-data folder; made at first use (which
// starts the web engine). Once started, the engine stays in this process until it ends: its
// task pump wakes the GUI thread about five times a second and its two helper processes
// stay, although every page out of sight is discarded and its renderer process ends. That is
// why nothing starts it before a page is asked for.
QWebEngineProfile* ClientWebProfile();

class WebView : public QWebEngineView {
public:
    WebView(QWidget* parent, uint32_t id);
    ~WebView() override;

    uint32_t ControlId() const { return m_id; }

    // A navigation the client starts itself (cp1252); empty goes to about:blank.
    void Navigate(std::string_view address);
    // A page of the client's own (cp1252 markup).
    void ShowHtml(std::string_view html);
    // The address shown now, cp1252.
    std::string Address() const;

    bool IsPageComplete() const { return m_complete; }
    // A suspended view is hidden. Whenever the view is out of sight (suspended, or its window
    // hidden) its page is frozen: no script, timer or drawing runs, so a page out of sight
    // costs nothing. After DiscardDelayMs() out of sight the page is discarded too, and its
    // renderer process ends. Shown again it goes on as it was (a discarded page loads its
    // address again).
    void Suspend(bool suspend);
    bool IsSuspended() const;
    bool IsDiscarded() const;
    static int DiscardDelayMs();
    static void SetDiscardDelayMs(int ms);
    void AllowContextMenu(bool allow) { m_contextMenu = allow; }
    bool IsContextMenuAllowed() const { return m_contextMenu; }

    // A clicked client address (cp1252). Runs from the event loop after the click, never
    // inside the engine's own call, so it may hide or destroy the view.
    std::function<void(const std::string& address)> onClientClick;
    // A page asked for a new window on a web address; default: the system browser.
    std::function<void(const std::string& address)> onNewWindow;
    // A navigation began (false) or a page finished loading (true), with its address.
    std::function<void(bool complete, const std::string& address)> onProgress;
    // A navigation the client started itself could not load (no network, refused).
    std::function<void(const std::string& address)> onOwnNavigationFailed;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    class Page;
    void HookInput();
    void OnLoadingChanged(bool started, bool failed, const QUrl& url);
    void DiscardIfSuspended();
    void Rest();
    void RestWhenIdle(unsigned started);
    void Wake();

    uint32_t m_id;
    Page* m_page = nullptr;
    QPointer<QWidget> m_input; // the engine's input widget, once it exists
    QUrl m_ownUrl; // the client's own navigation under way, empty otherwise
    bool m_complete = false;
    bool m_contextMenu = true;
    QTimer* m_discard = nullptr;
    unsigned m_navigations = 0; // navigations and showings, so a stale rest is dropped
};

// The cookies the profile holds for a web address, as "name=value; name=value"; false when it
// has none. The profile reads its stored cookies at start-up in the background.
bool WebCookieText(const std::string& address, std::string& text);

} // namespace ui
