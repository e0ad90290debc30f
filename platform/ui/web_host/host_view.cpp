#include "platform/ui/web_host/host_view.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWindow>
#include <algorithm>

#include "platform/ui/web_policy.h"

namespace webhost {
namespace {

std::string FromUrl(const QUrl& url)
{
    return url.toString(QUrl::FullyEncoded).toStdString();
}

ui::WebNavKind KindOf(QWebEnginePage::NavigationType type)
{
    using ui::WebNavKind;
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

// Long enough that flipping between lobby pages keeps the page, short enough that a page left
// behind soon gives its renderer process back.
int g_discardDelayMs = 20000;

} // namespace

class HostView::Page : public QWebEnginePage {
public:
    Page(QWebEngineProfile* profile, HostView* view) : QWebEnginePage(profile, view), m_view(view) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        const std::string address = FromUrl(url);
        switch (ui::DecideNavigation(address, KindOf(type))) {
        case ui::WebNavDecision::Load: return true;
        case ui::WebNavDecision::Refuse: return false;
        case ui::WebNavDecision::ClientCommand: break;
        }
        // Only the page the view shows drives the client, not a frame inside it.
        if (isMainFrame)
            m_view->Say(ui::to_client::kClientClick, {address});
        return false;
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}

private:
    HostView* m_view;
};

HostView::HostView(QWebEngineProfile* profile, uint32_t id, uintptr_t parentWindow, Send send)
    : m_id(id), m_send(std::move(send))
{
    m_discard.setSingleShot(true);
    QObject::connect(&m_discard, &QTimer::timeout, this, [this] {
        if (!IsFrozen() || m_discarded)
            return;
        m_discarded = true;
        Say(ui::to_client::kDiscarded);
    });
    m_page = new Page(profile, this);
    setPage(m_page);
    m_page->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    m_page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    m_page->settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowUnknownUrlSchemesFromUserInteraction);
    QObject::connect(m_page, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
        const std::string address = FromUrl(request.requestedUrl());
        if (ui::MayOpenInSystemBrowser(address))
            Say(ui::to_client::kNewWindow, {address});
    });
    QObject::connect(m_page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        OnLoadingChanged(info.status() == QWebEngineLoadingInfo::LoadStartedStatus,
                         info.status() == QWebEngineLoadingInfo::LoadFailedStatus, info.url());
    });
    QObject::connect(m_page, &QWebEnginePage::urlChanged, this,
                     [this](const QUrl& url) { Say(ui::to_client::kAddress, {FromUrl(url)}); });
    QObject::connect(m_page, &QWebEnginePage::titleChanged, this,
                     [this](const QString& title) { Say(ui::to_client::kTitle, {title.toStdString()}); });
    // The page sits in the client's window: the client places and sizes it, and the keys and
    // clicks over it come here straight from the display.
    if (parentWindow != 0 && QGuiApplication::platformName() == QLatin1String("xcb")) {
        m_parent.reset(QWindow::fromWinId(WId(parentWindow)));
        winId();
        windowHandle()->setParent(m_parent.get());
    }
    HookInput();
}

HostView::~HostView()
{
    // The page goes before the view's engine parts, and the view's window before the client's.
    setPage(nullptr);
    delete m_page;
    destroy();
}

void HostView::Say(std::string_view verb, std::vector<std::string> fields)
{
    if (m_send)
        m_send(ui::WebHostLine{std::string(verb), m_id, std::move(fields)});
}

int HostView::DiscardDelayMs()
{
    return g_discardDelayMs;
}

void HostView::SetDiscardDelayMs(int ms)
{
    g_discardDelayMs = std::max(ms, 0);
}

bool HostView::IsFrozen() const
{
    return m_page->lifecycleState() != QWebEnginePage::LifecycleState::Active;
}

void HostView::SetShown(bool shown)
{
    // Out of sight the view rests by itself (see event()).
    setVisible(shown);
}

void HostView::Rest()
{
    // The engine freezes only a page it no longer draws.
    if (isVisible())
        return;
    m_page->setVisible(false);
    if (m_page->lifecycleState() == QWebEnginePage::LifecycleState::Active)
        m_page->setLifecycleState(QWebEnginePage::LifecycleState::Frozen);
    m_discard.start(g_discardDelayMs);
}

void HostView::Wake()
{
    ++m_navigations;
    m_discard.stop();
    if (!m_discarded)
        m_page->setLifecycleState(QWebEnginePage::LifecycleState::Active);
}

void HostView::Navigate(const QString& address)
{
    Wake();
    const QUrl url = address.isEmpty() ? QUrl(QStringLiteral("about:blank")) : QUrl(address);
    m_ownUrl = url;
    m_complete = false;
    m_page->load(url);
}

void HostView::ShowHtml(const QString& html)
{
    Wake();
    m_ownUrl = QUrl();
    m_complete = false;
    m_page->setHtml(html, QUrl(QStringLiteral("about:blank")));
}

void HostView::OnLoadingChanged(bool started, bool failed, const QUrl& url)
{
    if (started) {
        m_complete = false;
        Say(ui::to_client::kLoading, {FromUrl(url)});
        return;
    }
    const bool own =
        !m_ownUrl.isEmpty() && url.matches(m_ownUrl, QUrl::StripTrailingSlash | QUrl::NormalizePathSegments);
    if (own)
        m_ownUrl = QUrl();
    const unsigned navigations = m_navigations;
    if (failed) {
        if (own)
            Say(ui::to_client::kFailed, {FromUrl(url)});
        RestWhenIdle(navigations);
        return;
    }
    m_complete = true;
    Say(ui::to_client::kLoaded, {FromUrl(url)});
    // A page loaded out of sight (a dialog's blank page after it closed) rests at once.
    RestWhenIdle(navigations);
}

void HostView::RestWhenIdle(unsigned started)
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

bool HostView::event(QEvent* event)
{
    // The engine makes its input widget once it shows; its keys and clicks pass our filter.
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished)
        HookInput();
    const bool handled = QWebEngineView::event(event);
    if (event->type() == QEvent::Hide)
        Rest();
    else if (event->type() == QEvent::Show)
        Wake();
    return handled;
}

void HostView::HookInput()
{
    QWidget* input = focusProxy();
    if (!input || input == m_input)
        return;
    m_input = input;
    input->installEventFilter(this);
}

void HostView::RelayKey(bool press, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    if (!m_input)
        return;
    QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(m_input, &event);
}

bool HostView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_input)
        return QWebEngineView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: {
        const auto* key = static_cast<QKeyEvent*>(event);
        ui::WebKey web;
        switch (key->key()) {
        case Qt::Key_Backspace: web.code = ui::WebKey::Backspace; break;
        case Qt::Key_Left: web.code = ui::WebKey::Left; break;
        case Qt::Key_Right: web.code = ui::WebKey::Right; break;
        case Qt::Key_F5: web.code = ui::WebKey::F5; break;
        case Qt::Key_N: web.code = ui::WebKey::N; break;
        case Qt::Key_Period:
        case Qt::Key_Comma:
            web.code = (key->modifiers() & Qt::KeypadModifier) ? ui::WebKey::KeypadDecimal : ui::WebKey::Other;
            break;
        default: break;
        }
        web.alt = (key->modifiers() & Qt::AltModifier) != 0;
        web.control = (key->modifiers() & Qt::ControlModifier) != 0;
        return ui::SwallowWebKey(web);
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // In the client's window the display never gives this window the focus: the host
        // makes it its active window itself, so the page takes the keys over it, and tells the
        // client, whose view then passes on the keys it gets.
        if (event->type() == QEvent::MouseButtonPress) {
            activateWindow();
            Say(ui::to_client::kClicked);
        }
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            return ui::SwallowRightClick(m_contextMenu, m_complete);
        break;
    case QEvent::ContextMenu: return ui::SwallowRightClick(m_contextMenu, m_complete);
    default: break;
    }
    return QWebEngineView::eventFilter(watched, event);
}

} // namespace webhost
