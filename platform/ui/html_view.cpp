#include "platform/ui/html_view.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTextDocument>
#include <sys/stat.h>

#include "platform/sys/file_io.h"
#include "platform/ui/text_codec.h"
#include "platform/ui/window.h"

namespace ui {
namespace {

bool IsRegularFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// What the owner may act on: web and local addresses, "client:" commands, and links without a
// scheme (a page given without a folder). Any other scheme a page names is never told.
bool IsNavigable(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme.isEmpty() || scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
           scheme == QLatin1String("file") || scheme == QLatin1String("about") || scheme == QLatin1String("client");
}

} // namespace

HtmlView::HtmlView(Window* parent, uint32_t id) : QTextBrowser(parent), m_id(id)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    // Only anchorClicked: hover (highlighted) never reaches the owner.
    QObject::connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { OnAnchorClicked(url); });
}

void HtmlView::SetPage(std::string_view bytes, const std::string& baseFolder)
{
    m_path.clear();
    m_page.assign(bytes);
    const QString folder = QFile::decodeName(baseFolder.c_str());
    document()->setBaseUrl(baseFolder.empty() ? QUrl() : QUrl::fromLocalFile(QDir(folder).absolutePath() + '/'));
    Show(m_page);
}

bool HtmlView::LoadFile(const std::string& path)
{
    std::string bytes;
    if (!IsRegularFile(path) || platform::ReadFile(path, bytes) != 0)
        return false;
    m_path = path;
    m_page.clear();
    document()->setBaseUrl(QUrl::fromLocalFile(QFileInfo(QFile::decodeName(path.c_str())).absoluteFilePath()));
    Show(bytes);
    return true;
}

bool HtmlView::Reload()
{
    const int x = horizontalScrollBar()->value();
    const int y = verticalScrollBar()->value();
    if (!m_path.empty()) {
        std::string bytes;
        if (!IsRegularFile(m_path) || platform::ReadFile(m_path, bytes) != 0)
            return false;
        Show(bytes);
    } else {
        Show(m_page);
    }
    horizontalScrollBar()->setValue(x);
    verticalScrollBar()->setValue(y);
    return true;
}

void HtmlView::GoToAnchor(std::string_view name)
{
    scrollToAnchor(ToQString(name));
}

void HtmlView::Show(const std::string& bytes)
{
    // Decoded by our table: Qt's own guess would read a meta charset or UTF-8.
    setHtml(ToQString(bytes));
}

QVariant HtmlView::loadResource(int type, const QUrl& name)
{
    (void)type;
    const QUrl url = document()->baseUrl().resolved(name);
    if (url.isLocalFile()) {
        const std::string path = QFile::encodeName(url.toLocalFile()).toStdString();
        std::string bytes;
        if (IsRegularFile(path) && platform::ReadFile(path, bytes) == 0)
            return QByteArray(bytes.data(), qsizetype(bytes.size()));
    }
    // Not a null variant: that would let the document try the address its own way.
    return QByteArray();
}

void HtmlView::OnAnchorClicked(const QUrl& link)
{
    const QUrl url = document()->baseUrl().resolved(link);
    if (!IsNavigable(url))
        return;
    m_clicked = FromQString(url.toString());
    if (auto* owner = dynamic_cast<Window*>(parentWidget()))
        owner->Notify(m_id, kNotifyLinkClick);
}

} // namespace ui
