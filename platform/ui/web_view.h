#pragma once
// The embedded browser for the room's web pages (cashier, sign-up pages, what's new, the
// welcome page): a web engine view in the client's own persistent profile, so the room's
// cookies are the client's cookies. What it may load is decided by web_policy.h: a clicked
// "client:" address is told to the owner and never loaded, other schemes than the web's,
// local files and about: are refused, and a page's new window opens in the system browser.
#include <QPointer>
#include <QUrl>
#include <QWebEngineView>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class QWebEngineProfile;

namespace ui {

class Window;

// The process's browser profile under the application-data folder; made at first use (which
// starts the web engine).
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
    // A suspended view is hidden and its page frozen: no script, timer or drawing runs, so a
    // page out of sight costs nothing. Resuming shows it as it was.
    void Suspend(bool suspend);
    bool IsSuspended() const;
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

    uint32_t m_id;
    Page* m_page = nullptr;
    QPointer<QWidget> m_input; // the engine's input widget, once it exists
    QUrl m_ownUrl; // the client's own navigation under way, empty otherwise
    bool m_complete = false;
    bool m_contextMenu = true;
};

// The cookies the profile holds for a web address, as "name=value; name=value"; false when it
// has none. The profile reads its stored cookies at start-up in the background.
bool WebCookieText(const std::string& address, std::string& text);

} // namespace ui
