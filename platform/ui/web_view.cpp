#include "platform/ui/web_view.h"

#include <QApplication>
#include <QChildEvent>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNetworkCookie>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QWebEngineCookieStore>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <algorithm>
#include <map>
#include <unistd.h>
#include <vector>

#include "platform/sys/folders.h"
#include "platform/ui/text_codec.h"
#include "platform/ui/web_policy.h"

namespace ui {
namespace {

QUrl ToUrl(std::string_view address)
{
    return QUrl(ToQString(address));
}

std::string FromUrl(const QUrl& url)
{
    return FromQString(url.toString(QUrl::FullyEncoded));
}

WebNavKind KindOf(QWebEnginePage::NavigationType type)
{
    switch (type) {
    case QWebEnginePage::NavigationTypeLinkClicked: return WebNavKind::Click;
    case QWebEnginePage::NavigationTypeTyped: return WebNavKind::Own;
    case QWebEnginePage::NavigationTypeFormSubmitted: return WebNavKind::Form;
    case QWebEnginePage::NavigationTypeBackForward: return WebNavKind::BackForward;
    case QWebEnginePage::NavigationTypeReload: return WebNavKind::Reload;
    case QWebEnginePage::NavigationTypeRedirect: return WebNavKind::Redirect;
    default: return WebNavKind::Other;
    }
}

// The profile's cookies, kept as the store tells them (it only reports, never answers).
struct CookieJar {
    std::vector<QNetworkCookie> cookies;
    void Add(const QNetworkCookie& cookie)
    {
        Remove(cookie);
        cookies.push_back(cookie);
    }
    void Remove(const QNetworkCookie& cookie)
    {
        std::erase_if(cookies, [&](const QNetworkCookie& c) { return c.hasSameIdentifier(cookie); });
    }
};

CookieJar& Jar()
{
    static CookieJar jar;
    return jar;
}

bool DomainMatches(const QString& host, QString domain)
{
    if (domain.startsWith('.'))
        domain.remove(0, 1);
    return host.compare(domain, Qt::CaseInsensitive) == 0 || host.endsWith('.' + domain, Qt::CaseInsensitive);
}

} // namespace

void UseSoftwareWebRendering()
{
    // With the default scene graph, once a web view has been in a window Qt composes that
    // whole window through OpenGL at every flush (a news strip's step included), and keeps
    // doing so after the view is gone: without a GPU that is software GL at 10-20% of a core.
    // The pages shown are forms and text, which the software scene graph draws at next to no
    // cost; with a GPU it spares the texture upload of the whole window at every flush.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // With that scene graph the engine runs its pages with GL off, yet it still makes a shared
    // GL context when the application object is made. Nothing draws with it; without a GPU it
    // loads software GL (eight threads, some 60 MB, about 100 ms of start-up). A user's own
    // setting stays.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", QByteArray("none"));
}

namespace {

struct WebStartGate {
    bool held = false;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> waiting;
};

WebStartGate& Gate()
{
    static WebStartGate gate;
    return gate;
}

constexpr int kLatestWebStartMs = 1000;

} // namespace

void HoldWebStart()
{
    Gate().held = true;
}

void ReleaseWebStart()
{
    WebStartGate& gate = Gate();
    gate.held = false;
    auto waiting = std::exchange(gate.waiting, {});
    for (auto& [context, start] : waiting)
        if (context)
            start();
}

void WhenWebMayStart(QObject* context, std::function<void()> start)
{
    if (!Gate().held) {
        start();
        return;
    }
    Gate().waiting.emplace_back(context, std::move(start));
}

void ReleaseWebStartOnceDrawn(QWidget* window)
{
    class Watch : public QObject {
    public:
        explicit Watch(QWidget* window) : QObject(window)
        {
            window->installEventFilter(this);
            QTimer::singleShot(kLatestWebStartMs, this, [this] { Release(); });
        }

    protected:
        bool eventFilter(QObject*, QEvent* event) override
        {
            // After the paint has reached the screen, not inside it.
            if (event->type() == QEvent::Paint)
                QMetaObject::invokeMethod(this, [this] { Release(); }, Qt::QueuedConnection);
            return false;
        }

    private:
        void Release()
        {
            ReleaseWebStart();
            deleteLater();
        }
    };
    if (!window) {
        ReleaseWebStart();
        return;
    }
    new Watch(window);
}

QWebEngineProfile* ClientWebProfile()
{
    static QPointer<QWebEngineProfile> profile;
    if (profile)
        return profile;
    // The engine's sandbox refuses to start as root (containers, CI); off only there.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    const std::string folder = platform::AppDataFolder() + "/web";
    platform::MakeFolders(folder);
    profile = new QWebEngineProfile(QStringLiteral("client"), qApp);
    profile->setPersistentStoragePath(QString::fromStdString(folder));
    profile->setCachePath(QString::fromStdString(folder + "/cache"));
    profile->setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);
    QWebEngineCookieStore* store = profile->cookieStore();
    QObject::connect(store, &QWebEngineCookieStore::cookieAdded, [](const QNetworkCookie& c) { Jar().Add(c); });
    QObject::connect(store, &QWebEngineCookieStore::cookieRemoved, [](const QNetworkCookie& c) { Jar().Remove(c); });
    store->loadAllCookies();
    return profile;
}

bool WebCookieText(const std::string& address, std::string& text)
{
    const QUrl url = ToUrl(address);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    ClientWebProfile();
    std::string out;
    for (const QNetworkCookie& cookie : Jar().cookies) {
        if (!DomainMatches(url.host(), cookie.domain()))
            continue;
        if (!cookie.path().isEmpty() && !url.path().startsWith(cookie.path()))
            continue;
        if (cookie.isSecure() && url.scheme() != QLatin1String("https"))
            continue;
        if (!out.empty())
            out += "; ";
        out += cookie.name().toStdString() + '=' + cookie.value().toStdString();
    }
    if (out.empty())
        return false;
    text = std::move(out);
    return true;
}

class WebView::Page : public QWebEnginePage {
public:
    Page(QWebEngineProfile* profile, WebView* view) : QWebEnginePage(profile, view), m_view(view) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        const std::string address = FromUrl(url);
        switch (DecideNavigation(address, KindOf(type))) {
        case WebNavDecision::Load: return true;
        case WebNavDecision::Refuse: return false;
        case WebNavDecision::ClientCommand: break;
        }
        // Only the page the view shows drives the client, not a frame inside it.
        if (isMainFrame && m_view->onClientClick) {
            QMetaObject::invokeMethod(
                m_view,
                [view = m_view, address] {
                    if (view->onClientClick)
                        view->onClientClick(address);
                },
                Qt::QueuedConnection);
        }
        return false;
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}

private:
    WebView* m_view;
};

WebView::WebView(QWidget* parent, uint32_t id) : QWebEngineView(parent), m_id(id)
{
    m_discard = new QTimer(this);
    m_discard->setSingleShot(true);
    QObject::connect(m_discard, &QTimer::timeout, this, [this] { DiscardIfSuspended(); });
    m_page = new Page(ClientWebProfile(), this);
    setPage(m_page);
    m_page->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    m_page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    m_page->settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowUnknownUrlSchemesFromUserInteraction);
    onNewWindow = [](const std::string& address) { QDesktopServices::openUrl(ToUrl(address)); };
    QObject::connect(m_page, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
        const std::string address = FromUrl(request.requestedUrl());
        if (MayOpenInSystemBrowser(address) && onNewWindow)
            onNewWindow(address);
    });
    QObject::connect(m_page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        OnLoadingChanged(info.status() == QWebEngineLoadingInfo::LoadStartedStatus,
                         info.status() == QWebEngineLoadingInfo::LoadFailedStatus, info.url());
    });
    HookInput();
}

WebView::~WebView()
{
    // The page goes before the view's engine parts.
    setPage(nullptr);
    delete m_page;
}

namespace {
// Long enough that flipping between lobby pages keeps the page, short enough that a page left
// behind soon gives its renderer process back.
int g_discardDelayMs = 20000;
} // namespace

int WebView::DiscardDelayMs()
{
    return g_discardDelayMs;
}

void WebView::SetDiscardDelayMs(int ms)
{
    g_discardDelayMs = std::max(ms, 0);
}

void WebView::Suspend(bool suspend)
{
    // Out of sight the view rests by itself (see event()).
    setVisible(!suspend);
}

void WebView::Rest()
{
    // The engine freezes only a page it no longer draws.
    if (isVisible())
        return;
    m_page->setVisible(false);
    if (m_page->lifecycleState() == QWebEnginePage::LifecycleState::Active)
        m_page->setLifecycleState(QWebEnginePage::LifecycleState::Frozen);
    m_discard->start(g_discardDelayMs);
}

void WebView::Wake()
{
    ++m_navigations;
    m_discard->stop();
    m_page->setLifecycleState(QWebEnginePage::LifecycleState::Active);
}

void WebView::DiscardIfSuspended()
{
    if (m_page->lifecycleState() == QWebEnginePage::LifecycleState::Frozen)
        m_page->setLifecycleState(QWebEnginePage::LifecycleState::Discarded);
}

bool WebView::IsSuspended() const
{
    return m_page->lifecycleState() != QWebEnginePage::LifecycleState::Active;
}

bool WebView::IsDiscarded() const
{
    return m_page->lifecycleState() == QWebEnginePage::LifecycleState::Discarded;
}

void WebView::Navigate(std::string_view address)
{
    Wake();
    const QUrl url = address.empty() ? QUrl(QStringLiteral("about:blank")) : ToUrl(address);
    m_ownUrl = url;
    m_complete = false;
    m_page->load(url);
}

void WebView::ShowHtml(std::string_view html)
{
    Wake();
    m_ownUrl = QUrl();
    m_complete = false;
    m_page->setHtml(ToQString(html), QUrl(QStringLiteral("about:blank")));
}

std::string WebView::Address() const
{
    return FromUrl(m_page->url());
}

void WebView::OnLoadingChanged(bool started, bool failed, const QUrl& url)
{
    if (started) {
        m_complete = false;
        if (onProgress)
            onProgress(false, FromUrl(url));
        return;
    }
    const bool own =
        !m_ownUrl.isEmpty() && url.matches(m_ownUrl, QUrl::StripTrailingSlash | QUrl::NormalizePathSegments);
    if (own)
        m_ownUrl = QUrl();
    // Before the owner's callbacks, which may start the next navigation.
    const unsigned navigations = m_navigations;
    if (failed) {
        if (own && onOwnNavigationFailed)
            onOwnNavigationFailed(FromUrl(url));
        RestWhenIdle(navigations);
        return;
    }
    m_complete = true;
    if (onProgress)
        onProgress(true, FromUrl(url));
    // A page loaded out of sight (a dialog's blank page after it closed) rests at once.
    RestWhenIdle(navigations);
}

void WebView::RestWhenIdle(unsigned started)
{
    // A navigation started meanwhile (the local page after a failed one) must not be frozen
    // half loaded: it rests when it ends.
    QMetaObject::invokeMethod(
        this,
        [this, started] {
            if (m_navigations == started)
                Rest();
        },
        Qt::QueuedConnection);
}

bool WebView::event(QEvent* event)
{
    // The engine makes its input widget once it shows; its keys and clicks pass our filter.
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished)
        HookInput();
    const bool handled = QWebEngineView::event(event);
    // A page that nobody sees (its view or its window hidden) runs nothing and is soon
    // discarded; shown again, it goes on.
    if (event->type() == QEvent::Hide)
        Rest();
    else if (event->type() == QEvent::Show)
        Wake();
    return handled;
}

void WebView::HookInput()
{
    QWidget* input = focusProxy();
    if (!input || input == m_input)
        return;
    m_input = input;
    input->installEventFilter(this);
}

bool WebView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_input)
        return QWebEngineView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: {
        const auto* key = static_cast<QKeyEvent*>(event);
        WebKey web;
        switch (key->key()) {
        case Qt::Key_Backspace: web.code = WebKey::Backspace; break;
        case Qt::Key_Left: web.code = WebKey::Left; break;
        case Qt::Key_Right: web.code = WebKey::Right; break;
        case Qt::Key_F5: web.code = WebKey::F5; break;
        case Qt::Key_N: web.code = WebKey::N; break;
        case Qt::Key_Period:
        case Qt::Key_Comma:
            web.code = (key->modifiers() & Qt::KeypadModifier) ? WebKey::KeypadDecimal : WebKey::Other;
            break;
        default: break;
        }
        web.alt = (key->modifiers() & Qt::AltModifier) != 0;
        web.control = (key->modifiers() & Qt::ControlModifier) != 0;
        return SwallowWebKey(web);
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            return SwallowRightClick(m_contextMenu, m_complete);
        break;
    case QEvent::ContextMenu: return SwallowRightClick(m_contextMenu, m_complete);
    default: break;
    }
    return QWebEngineView::eventFilter(watched, event);
}

} // namespace ui
