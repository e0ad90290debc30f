#include "platform/ui/web_view.h"

#include <QKeyEvent>
#include <QNetworkCookie>
#include <QDesktopServices>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <vector>

#include "platform/ui/text_codec.h"
#include "platform/ui/web_host_client.h"
#include "platform/ui/web_host_line.h"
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

bool DomainMatches(const QString& host, QString domain)
{
    if (domain.startsWith('.'))
        domain.remove(0, 1);
    return host.compare(domain, Qt::CaseInsensitive) == 0 || host.endsWith('.' + domain, Qt::CaseInsensitive);
}

// Long enough that flipping between lobby pages keeps the page, short enough that a page left
// behind soon gives its renderer process back.
int g_discardDelayMs = 20000;

} // namespace

void UseSoftwareWebRendering()
{
    // The pages draw in the web host, which picks its own scene graph; a user's own setting
    // stays, and the host inherits it.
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
                QMetaObject::invokeMethod(
                    this, [this] { Release(); }, Qt::QueuedConnection);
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

bool WebCookieText(const std::string& address, std::string& text)
{
    const QUrl url = ToUrl(address);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    std::string out;
    for (const QNetworkCookie& cookie : WebHostClient::Get().Cookies()) {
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

WebView::WebView(QWidget* parent, uint32_t id) : QWidget(parent), m_id(id), m_hostView(0)
{
    // The host's page is a window placed in this one; the windows around stay as they are.
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    onNewWindow = [](const std::string& address) { QDesktopServices::openUrl(ToUrl(address)); };
}

WebView::~WebView()
{
    if (m_open)
        Say(to_host::kClose);
    if (m_hostView)
        WebHostClient::Get().Forget(m_hostView);
}

int WebView::DiscardDelayMs()
{
    return g_discardDelayMs;
}

void WebView::SetDiscardDelayMs(int ms)
{
    g_discardDelayMs = std::max(ms, 0);
    if (WebHostClient::Get().IsRunning())
        WebHostClient::Get().Send({std::string(to_host::kDiscardDelay), 0, {std::to_string(g_discardDelayMs)}});
}

void WebView::Say(std::string_view verb, std::vector<std::string> fields)
{
    if (m_open)
        WebHostClient::Get().Send({std::string(verb), m_hostView, std::move(fields)});
}

void WebView::Open()
{
    // A new number each time: what the host said about an earlier page finds no one.
    WebHostClient& host = WebHostClient::Get();
    if (m_hostView)
        host.Forget(m_hostView);
    m_hostView = host.Add([this](const WebHostLine* line) { Take(line); });
    m_open = true;
    m_discarded = false;
    Say(to_host::kOpen,
        {std::to_string(winId()), std::to_string(width()), std::to_string(height()), m_contextMenu ? "1" : "0"});
    Say(to_host::kShow, {m_inSight ? "1" : "0"});
}

void WebView::Navigate(std::string_view address)
{
    const QUrl url = address.empty() ? QUrl(QStringLiteral("about:blank")) : ToUrl(address);
    if (!m_open)
        Open();
    m_address = FromUrl(url);
    m_html.clear();
    m_complete = false;
    Say(to_host::kNavigate, {url.toString(QUrl::FullyEncoded).toStdString()});
}

void WebView::ShowHtml(std::string_view html)
{
    if (!m_open)
        Open();
    m_address = "about:blank";
    m_html = ToQString(html).toStdString();
    m_complete = false;
    Say(to_host::kHtml, {m_html});
}

std::string WebView::Address() const
{
    return m_address;
}

void WebView::Suspend(bool suspend)
{
    // Out of sight the page rests by itself (see event()).
    setVisible(!suspend);
}

bool WebView::IsSuspended() const
{
    return !m_inSight || m_discarded;
}

void WebView::AllowContextMenu(bool allow)
{
    m_contextMenu = allow;
    Say(to_host::kMenu, {allow ? "1" : "0"});
}

void WebView::Take(const WebHostLine* line)
{
    if (!line || line->verb == to_client::kDiscarded) {
        // The page is gone with its renderer (or with the host). Shown again, it loads again.
        const bool had = m_open;
        m_open = false;
        m_discarded = had || m_discarded;
        // Shown again before the host heard of it: at once. A host that ended is started
        // again only by the next page asked for, never in a loop here; but one that left idle
        // while this view's page was on its way to it never had it: once, that page goes to
        // the next host.
        const bool lost = !line && had && WebHostClient::Get().EndedIdle() && !m_reopenedLost;
        if (lost)
            m_reopenedLost = true;
        if ((line || lost) && m_inSight)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_discarded && m_inSight)
                        Reopen();
                },
                Qt::QueuedConnection);
        return;
    }
    const std::string& verb = line->verb;
    const std::string field = line->fields.empty() ? std::string() : line->fields[0];
    if (verb == to_client::kLoading) {
        m_complete = false;
        if (onProgress)
            onProgress(false, field);
    } else if (verb == to_client::kLoaded) {
        m_complete = true;
        m_reopenedLost = false;
        if (onProgress)
            onProgress(true, field);
    } else if (verb == to_client::kFailed) {
        if (onOwnNavigationFailed)
            onOwnNavigationFailed(field);
    } else if (verb == to_client::kAddress) {
        m_address = field;
    } else if (verb == to_client::kTitle) {
        m_title = FromQString(QString::fromStdString(field));
    } else if (verb == to_client::kClicked) {
        // The keys this view gets go on to the page (the pointer away from it).
        setFocus(Qt::MouseFocusReason);
    } else if (verb == to_client::kClientClick || verb == to_client::kNewWindow) {
        // Checked here too: the host runs the pages, the client trusts it no further.
        const bool client = verb == to_client::kClientClick;
        if (client ? DecideNavigation(field, WebNavKind::Click) != WebNavDecision::ClientCommand
                   : !MayOpenInSystemBrowser(field))
            return;
        QMetaObject::invokeMethod(
            this,
            [this, client, field] {
                auto& run = client ? onClientClick : onNewWindow;
                if (run)
                    run(field);
            },
            Qt::QueuedConnection);
    }
}

void WebView::Reopen()
{
    // A discarded page loads what it showed again.
    const std::string html = m_html;
    const std::string address = m_address;
    if (!html.empty()) {
        Open();
        m_complete = false;
        Say(to_host::kHtml, {html});
    } else if (!address.empty()) {
        Open();
        m_complete = false;
        Say(to_host::kNavigate, {address});
    }
}

bool WebView::event(QEvent* event)
{
    // A page that nobody sees (its view or its window hidden or minimised) runs nothing and is
    // soon discarded; shown again, it goes on. What counts is what Qt tells the view: the widgets
    // of a minimised window are told hidden, yet still count as visible.
    if (event->type() == QEvent::Show) {
        m_inSight = true;
        if (m_discarded)
            Reopen();
        else
            Say(to_host::kShow, {"1"});
    } else if (event->type() == QEvent::Hide) {
        m_inSight = false;
        Say(to_host::kShow, {"0"});
    }
    return QWidget::event(event);
}

void WebView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Say(to_host::kSize, {std::to_string(width()), std::to_string(height())});
}

void WebView::RelayKey(const QKeyEvent* event, bool press)
{
    Say(to_host::kKey, {press ? "1" : "0", std::to_string(event->key()), std::to_string(int(event->modifiers())),
                        event->text().toStdString()});
}

void WebView::keyPressEvent(QKeyEvent* event)
{
    // Keys over the page reach the host straight from the display; these came with the
    // pointer elsewhere. The host keeps what the page may not see from it either way.
    if (!m_open)
        return QWidget::keyPressEvent(event);
    RelayKey(event, true);
}

void WebView::keyReleaseEvent(QKeyEvent* event)
{
    if (!m_open)
        return QWidget::keyReleaseEvent(event);
    RelayKey(event, false);
}

bool WebView::focusNextPrevChild(bool next)
{
    // Tab moves between the page's fields, not out of the page (the view has it only while
    // it has the focus).
    if (m_open)
        return false;
    return QWidget::focusNextPrevChild(next);
}

} // namespace ui
