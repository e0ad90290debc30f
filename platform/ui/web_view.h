#pragma once
// The embedded browser for the room's web pages (cashier, sign-up pages, what's new, the
// welcome page). The pages run in the web host process (web_host_client.h), drawn into this
// widget's window, so the client never loads the web engine; the host's profile is persistent,
// so the room's cookies are the client's cookies. What a page may load is decided by
// web_policy.h: a clicked "client:" address is told to the owner and never loaded, other
// schemes than the web's, local files and about: are refused, and a page's new window opens in
// the system browser.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ui {

struct WebHostLine;

// Called before the application object is made: no GL context is made (unless the user's
// environment asks for a GL integration). Nothing in the client draws with GL; without a GPU
// it would load software GL (eight threads, some 60 MB, about 100 ms of start-up).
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

// A QObject type of its own: windows find their views by type.
class WebView : public QWidget {
    Q_OBJECT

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
    std::string Title() const { return m_title; }

    bool IsPageComplete() const { return m_complete; }
    // A suspended view is hidden. Whenever the view is out of sight (suspended, or its window
    // hidden) its page is frozen: no script, timer or drawing runs, so a page out of sight
    // costs nothing. After DiscardDelayMs() out of sight the page is discarded too, and its
    // renderer process ends (the host process too, with its last page). Shown again it goes
    // on as it was (a discarded page loads its address again).
    void Suspend(bool suspend);
    bool IsSuspended() const;
    bool IsDiscarded() const { return m_discarded; }
    static int DiscardDelayMs();
    static void SetDiscardDelayMs(int ms);
    void AllowContextMenu(bool allow);
    bool IsContextMenuAllowed() const { return m_contextMenu; }

    // A clicked client address (cp1252). Runs from the event loop after the click, never
    // inside the host's report, so it may hide or destroy the view.
    std::function<void(const std::string& address)> onClientClick;
    // A page asked for a new window on a web address; default: the system browser.
    std::function<void(const std::string& address)> onNewWindow;
    // A navigation began (false) or a page finished loading (true), with its address.
    std::function<void(bool complete, const std::string& address)> onProgress;
    // A navigation the client started itself could not load (no network, refused).
    std::function<void(const std::string& address)> onOwnNavigationFailed;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void Take(const WebHostLine* line);
    void Open();
    void Reopen();
    void Say(std::string_view verb, std::vector<std::string> fields = {});
    void RelayKey(const QKeyEvent* event, bool press);

    uint32_t m_id;
    uint32_t m_hostView; // this view's number with the host
    bool m_open = false; // the host holds a page for it
    bool m_discarded = false;
    bool m_inSight = false; // shown, by the last show or hide Qt told the view
    bool m_reopenedLost = false; // a page lost to a host that left idle went to the next one
    std::string m_address; // shown now, or asked for last (UTF-8, encoded)
    std::string m_html; // the client's own page shown last (UTF-8), empty for an address
    std::string m_title;
    bool m_complete = false;
    bool m_contextMenu = true;
};

// The cookies the profile holds for a web address, as "name=value; name=value"; false when it
// has none. The host tells its stored cookies once it runs for a page: a read never starts it,
// so the browser is not started for a cookie before the first windows show.
bool WebCookieText(const std::string& address, std::string& text);

} // namespace ui
