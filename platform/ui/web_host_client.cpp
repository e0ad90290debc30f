#include "platform/ui/web_host_client.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include "platform/sys/folders.h"
#include "platform/ui/web_view.h"

namespace ui {
namespace {

QString& Program()
{
    static QString program;
    return program;
}

QStringList& ProgramArguments()
{
    static QStringList arguments;
    return arguments;
}

QString HostProgram()
{
    if (!Program().isEmpty())
        return Program();
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/web_host");
    if (QFileInfo(beside).isExecutable())
        return beside;
    // Test programs and scenes run from the build, away from the client's folder.
    return QStringLiteral(FP_WEB_HOST_BUILT);
}

// At the client's exit the host is told to end and given this long to store its cookies.
constexpr int kExitWaitMs = 3000;

} // namespace

WebHostClient& WebHostClient::Get()
{
    // Kept to the process's end, for views that go after the application object.
    static WebHostClient* client = new WebHostClient;
    return *client;
}

void WebHostClient::SetProgram(const QString& program, const QStringList& arguments)
{
    Program() = program;
    ProgramArguments() = arguments;
}

WebHostClient::WebHostClient()
{
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { Quit(); });
}

uint32_t WebHostClient::Add(Receiver receiver)
{
    const uint32_t view = m_next++;
    m_views[view] = std::move(receiver);
    return view;
}

void WebHostClient::Forget(uint32_t view)
{
    m_views.erase(view);
}

bool WebHostClient::IsRunning() const
{
    return m_process && m_process->state() != QProcess::NotRunning;
}

qint64 WebHostClient::ProcessId() const
{
    return IsRunning() ? m_process->processId() : 0;
}

void WebHostClient::Start()
{
    // Views torn down at the exit say goodbye to no one.
    if (IsRunning() || m_quitting)
        return;
    if (m_process)
        m_process->deleteLater();
    m_reader = WebHostLineReader();
    m_process = new QProcess(this);
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(m_process, &QProcess::readyReadStandardOutput, this, [this] { Read(); });
    QObject::connect(m_process, &QProcess::finished, this, [this] { Ended(); });
    QObject::connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            Ended();
    });
    const std::string folder = platform::AppDataFolder() + "/web";
    platform::MakeFolders(folder);
    QStringList arguments = ProgramArguments();
    arguments << QString::fromStdString(folder);
    // Started, not waited for: what is written meanwhile waits in the pipe.
    m_process->start(HostProgram(), arguments);
    const std::string delay = std::to_string(WebView::DiscardDelayMs());
    m_process->write(FormatWebHostLine({std::string(to_host::kDiscardDelay), 0, {delay}}).c_str());
}

void WebHostClient::Send(const WebHostLine& line)
{
    Start();
    if (!IsRunning())
        return;
    const std::string text = FormatWebHostLine(line);
    m_process->write(text.data(), qint64(text.size()));
}

void WebHostClient::Read()
{
    QProcess* process = m_process;
    const QByteArray bytes = process->readAllStandardOutput();
    m_reader.Feed(std::string_view(bytes.constData(), size_t(bytes.size())));
    std::string text;
    WebHostLine line;
    // A view's answer may end the view, or start another: each line finds its view anew.
    while (m_reader.Next(text)) {
        if (!ParseWebHostLine(text, WebHostSide::Client, line)) {
            ++m_refused;
            continue;
        }
        if (line.verb == to_client::kCookie) {
            TakeCookie(line);
            continue;
        }
        // A view already gone has nothing to hear.
        if (const auto it = m_views.find(line.view); it != m_views.end())
            it->second(&line);
    }
}

void WebHostClient::Ended()
{
    m_endedIdle = m_process && m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == 0 &&
                  m_process->error() != QProcess::FailedToStart;
    if (m_process)
        m_process->disconnect(this);
    // A view may end another's page: each is looked up anew.
    std::vector<uint32_t> views;
    for (const auto& [view, receiver] : m_views)
        views.push_back(view);
    for (const uint32_t view : views)
        if (const auto it = m_views.find(view); it != m_views.end())
            it->second(nullptr);
}

void WebHostClient::TakeCookie(const WebHostLine& line)
{
    const QList<QNetworkCookie> cookies = QNetworkCookie::parseCookies(QByteArray::fromStdString(line.fields[1]));
    for (const QNetworkCookie& cookie : cookies) {
        std::erase_if(m_cookies, [&](const QNetworkCookie& c) { return c.hasSameIdentifier(cookie); });
        if (line.fields[0] == "add")
            m_cookies.push_back(cookie);
    }
}

void WebHostClient::Quit()
{
    m_quitting = true;
    if (!IsRunning())
        return;
    m_process->disconnect(this);
    // Its input closed, the host ends by itself and stores its profile (the room's cookies).
    m_process->closeWriteChannel();
    if (!m_process->waitForFinished(kExitWaitMs))
        m_process->kill();
}

} // namespace ui
