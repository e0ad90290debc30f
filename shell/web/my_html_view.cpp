/*
 * Connects the browser's callbacks to client commands, to opening addresses and to a fallback
 * page. NavigateViaBlank stores the address and loads about:blank; OnProgress waits for that page
 * to complete and then loads the stored address. A failed navigation goes to the local page if
 * there is one, otherwise to a page built here.
 */
#include "shell/web/my_html_view.h"

#include <QTimer>
#include <sys/stat.h>

#include "shell/open_address.h"

namespace {

bool IsRegularFile(const std::string& path)
{
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Makes the address harmless as markup: "a<b" becomes "a&lt;b". The text is walked once, so the
// '&' of an inserted entity is not escaped again.
std::string Escape(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

std::string UnreachablePage(std::string_view address)
{
    return "<html><head><title>Page not available</title></head>"
           "<body style=\"font-family: Verdana, sans-serif; font-size: 12px; margin: 24px\">"
           "<p><b>This page is not available right now.</b></p>"
           "<p>Please check your connection to the Internet and try again later.</p>"
           "<p style=\"color: #666\">" +
           Escape(address) + "</p></body></html>";
}

CMyHtmlView::CMyHtmlView(QWidget* parent, uint32_t id) : ui::WebView(parent, id)
{
    onClientClick = [this](const std::string& url) { HandleClientUrl(url); };
    onNewWindow = [](const std::string& url) { OpenAddress(TString(url.c_str())); };
    onProgress = [this](bool complete, const std::string& address) { OnProgress(complete, address); };
    onOwnNavigationFailed = [this](const std::string& address) { OnOwnNavigationFailed(address); };
}

bool CMyHtmlView::NavigateViaBlank(const std::string& address)
{
    if (m_navigatePending)
        return false;
    // Flag and address are set before Navigate, so a progress report that arrives during the call
    // already finds them.
    m_navigatePending = true;
    m_pendingAddress = address;
    Navigate("about:blank");
    return true;
}

void CMyHtmlView::OnProgress(bool complete, const std::string& address)
{
    // A page that was loading before the blank one finishes first: only the blank one counts.
    if (!complete || !m_navigatePending || address != "about:blank")
        return;
    // The pending state is cleared before the target is loaded, so a new NavigateViaBlank is
    // accepted from then on and the target's own reports are not mistaken for the blank page's. An
    // empty target leaves the blank page showing.
    m_navigatePending = false;
    const std::string target = std::move(m_pendingAddress);
    m_pendingAddress.clear();
    if (!target.empty())
        Navigate(target);
}

void CMyHtmlView::OnOwnNavigationFailed(const std::string& address)
{
    // Not inside the engine's report: the next navigation starts from the event loop.
    QTimer::singleShot(0, this, [this, address] {
        const std::string local = "file://" + m_localPage;
        // When the local page itself is what failed, loading it again could repeat without end, so
        // the built page is shown instead.
        if (IsRegularFile(m_localPage) && address != local)
            Navigate(local);
        else
            ShowHtml(UnreachablePage(address));
    });
}
