// The web host: the client's web pages in a process of their own, so that the client never
// loads the web engine. The client starts it when it first needs a page and talks to it in
// lines on its standard input and output (web_host_line.h); it ends once it has no page left,
// or when the client goes (its input closes).
//   web_host <profile folder>
#include <QApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSocketNotifier>
#include <cerrno>
#include <cstdio>
#include <csignal>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>

#include "platform/ui/web_host/host.h"
#include "platform/ui/web_host_line.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WEB_HOST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define WEB_HOST_ASAN 1
#endif

#ifdef WEB_HOST_ASAN
// The engine's libraries (not built with the sanitizers) free some objects through a base type
// of another size and keep some for the process's life: those two reports only.
extern "C" const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt6WebEngineCore.so\nleak:libfontconfig.so\n";
}
#endif

namespace {

int g_out = -1; // the client's line; standard output itself goes to the error output

void WriteAll(const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(g_out, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return; // the client is gone; its closed input ends the host
        done += size_t(n);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Ends with the client even where its closed input is never read (stuck in start-up).
    const pid_t client = ::getppid();
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != client)
        return 1;
    // The engine's libraries or their logs must never write into the client's line.
    g_out = ::dup(STDOUT_FILENO);
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    if (argc < 2 || g_out < 0) {
        std::fprintf(stderr, "usage: web_host <profile folder>\n");
        return 2;
    }
    // The pages are forms and text: the software scene graph draws them at next to no cost,
    // where the GL one composes the whole window at every flush (software GL without a GPU).
    // It also keeps the view's window the one made at the start, so it stays in the client's.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", QByteArray("none"));
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    webhost::Host host(QString::fromLocal8Bit(argv[1]),
                       [](const ui::WebHostLine& line) { WriteAll(ui::FormatWebHostLine(line)); });
    host.onIdle = [] { QCoreApplication::quit(); };

    ui::WebHostLineReader reader;
    size_t refused = 0;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &host, [&] {
        char buffer[65536];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            return;
        if (n <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        reader.Feed(std::string_view(buffer, size_t(n)));
        std::string text;
        ui::WebHostLine line;
        while (reader.Next(text)) {
            if (ui::ParseWebHostLine(text, ui::WebHostSide::Host, line))
                host.Take(line);
            else
                ++refused;
        }
        if (refused + reader.Refused() > 0 && refused + reader.Refused() < 4)
            std::fprintf(stderr, "web_host: refused a line from the client\n");
    });
    return app.exec();
}
