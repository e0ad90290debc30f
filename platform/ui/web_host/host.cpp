/*
 * Carries out the client's lines on a set of web pages that share one persistent profile. Take
 * checks a line and opens, drops or drives the view it names; what the views say goes back through
 * m_send. When a close or a discard leaves m_views empty, m_idle is started, and onIdle runs if
 * the map is still empty when it fires. Opening a page stops that timer.
 */
#include "platform/ui/web_host/host.h"

#include <QNetworkCookie>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>
#include <charconv>
#include <unistd.h>

namespace webhost {
namespace {

// The whole text must be a number that fits: "12px", "-1", an empty text and an overflowing value
// are all refused.
bool ToNumber(const std::string& text, uint64_t& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Leaves value alone on refusal. With kMostPixels, 32768, as the limit, "32768" passes and "32769"
// does not.
bool ToInt(const std::string& text, int& value, int most)
{
    uint64_t n = 0;
    if (!ToNumber(text, n) || n > uint64_t(most))
        return false;
    value = int(n);
    return true;
}

constexpr int kMostPixels = 1 << 15;

} // namespace

Host::Host(const QString& profileFolder, Send send) : m_send(std::move(send))
{
    // The engine's sandbox refuses to start as root (containers, CI); off only there.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    m_profile = new QWebEngineProfile(QStringLiteral("client"), this);
    m_profile->setPersistentStoragePath(profileFolder);
    m_profile->setCachePath(profileFolder + QStringLiteral("/cache"));
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);
    // The client reads the room's cookies (its system report sends some): it keeps a copy.
    const auto tell = [this](const char* change, const QNetworkCookie& cookie) {
        m_send(ui::WebHostLine{
            std::string(ui::to_client::kCookie), 0, {change, cookie.toRawForm(QNetworkCookie::Full).toStdString()}});
    };
    QWebEngineCookieStore* store = m_profile->cookieStore();
    QObject::connect(store, &QWebEngineCookieStore::cookieAdded, this,
                     [tell](const QNetworkCookie& c) { tell("add", c); });
    QObject::connect(store, &QWebEngineCookieStore::cookieRemoved, this,
                     [tell](const QNetworkCookie& c) { tell("remove", c); });
    // Called after both connections are made, so the cookies already on disk are reported to the
    // client as "add" too.
    store->loadAllCookies();
    m_idle.setSingleShot(true);
    QObject::connect(&m_idle, &QTimer::timeout, this, [this] {
        if (m_views.empty() && onIdle)
            onIdle();
    });
    // Covers a host that is never asked to open a page.
    IdleIfEmpty(HostView::DiscardDelayMs());
}

Host::~Host()
{
    // Pages before their profile.
    for (auto& [id, view] : m_views)
        delete view;
    m_views.clear();
}

HostView* Host::View(uint32_t id) const
{
    const auto it = m_views.find(id);
    return it == m_views.end() ? nullptr : it->second;
}

void Host::Drop(uint32_t id)
{
    const auto it = m_views.find(id);
    if (it == m_views.end())
        return;
    // Not at once: the view may be inside its own engine's call.
    it->second->hide();
    it->second->deleteLater();
    // The number is free at once, so a new view can take it while the old one still waits for its
    // deletion.
    m_views.erase(it);
}

void Host::IdleIfEmpty(int delayMs)
{
    if (m_views.empty())
        m_idle.start(delayMs);
}

void Host::Take(const ui::WebHostLine& line)
{
    namespace to = ui::to_host;
    const auto& f = line.fields;
    if (line.verb == to::kDiscardDelay) {
        int ms = 0;
        // At most one day. The new delay counts from the next start of a timer; one already
        // running keeps its old delay.
        if (ToInt(f[0], ms, 24 * 3600 * 1000))
            HostView::SetDiscardDelayMs(ms);
        return;
    }
    if (line.verb == to::kOpen) {
        uint64_t parent = 0;
        int width = 0, height = 0;
        if (line.view == 0 || !ToNumber(f[0], parent) || !ToInt(f[1], width, kMostPixels) ||
            !ToInt(f[2], height, kMostPixels))
            return;
        // Reached only when the line is valid, so a bad one leaves an existing page alone. A valid
        // one replaces the page with that number.
        Drop(line.view);
        m_idle.stop();
        auto* view = new HostView(m_profile, line.view, uintptr_t(parent), [this](const ui::WebHostLine& said) {
            // The client is told before the view is dropped. This runs inside a call made by that
            // view, which Drop allows for by deleting it later.
            m_send(said);
            // Its renderer ends with it; the host ends with the last one.
            if (said.verb == ui::to_client::kDiscarded) {
                Drop(said.view);
                IdleIfEmpty(0);
            }
        });
        view->AllowContextMenu(f[3] == "1");
        view->setGeometry(0, 0, width, height);
        m_views[line.view] = view;
        return;
    }
    HostView* view = View(line.view);
    // A page the host already dropped: the client hears "discarded" and opens it again.
    if (!view)
        return;
    if (line.verb == to::kClose) {
        Drop(line.view);
        // The delay applies after a close, whereas a discarded page has already waited it out and
        // passes 0.
        IdleIfEmpty(HostView::DiscardDelayMs());
    } else if (line.verb == to::kSize) {
        int width = 0, height = 0;
        // Both sides must be valid, otherwise the view keeps its size.
        if (ToInt(f[0], width, kMostPixels) && ToInt(f[1], height, kMostPixels))
            view->resize(width, height);
    } else if (line.verb == to::kShow) {
        view->SetShown(f[0] == "1");
    } else if (line.verb == to::kMenu) {
        view->AllowContextMenu(f[0] == "1");
    } else if (line.verb == to::kNavigate) {
        view->Navigate(QString::fromStdString(f[0]));
    } else if (line.verb == to::kHtml) {
        view->ShowHtml(QString::fromStdString(f[0]));
    } else if (line.verb == to::kKey) {
        int key = 0, modifiers = 0;
        if (ToInt(f[1], key, 0x7fffffff) && ToInt(f[2], modifiers, 0x7fffffff))
            view->RelayKey(f[0] == "1", key, Qt::KeyboardModifiers(modifiers), QString::fromStdString(f[3]));
    }
}

} // namespace webhost
