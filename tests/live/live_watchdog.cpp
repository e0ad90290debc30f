#include "tests/live/live_watchdog.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/ui/window.h"
#include "tests/live/live_drive.h"

namespace live {
namespace {

using Clock = std::chrono::steady_clock;

int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

std::atomic<int64_t> g_turned{0}; // the scene's last turn
std::atomic<int64_t> g_ticked{0}; // the GUI thread's last timer tick
std::mutex g_heldMutex;
std::string g_held;

std::string Describe(QWidget* w)
{
    std::string text = w->metaObject()->className();
    if (auto* window = dynamic_cast<ui::Window*>(w))
        text += " \"" + window->Title() + "\"";
    else if (!w->windowTitle().isEmpty())
        text += " \"" + w->windowTitle().toStdString() + "\"";
    return text;
}

// Every thread's stack, from the debugger when there is one: the GUI thread's alone would not
// say who holds what it waits for.
void PrintStacks()
{
    std::fflush(stdout);
    const pid_t self = getpid();
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    const pid_t child = fork();
    if (child == 0) {
        const std::string pid = std::to_string(self);
        execlp("gdb", "gdb", "-p", pid.c_str(), "-batch", "-nx", "-ex", "thread apply all bt 40", nullptr);
        std::fprintf(stderr, "live: no debugger to show the stacks\n");
        _exit(127);
    }
    if (child > 0)
        waitpid(child, nullptr, 0);
}

} // namespace

Watchdog::Watchdog(std::function<void()> beforeAbort) : m_beforeAbort(std::move(beforeAbort))
{
    g_turned = g_ticked = NowMs();
    m_tick = new QTimer;
    m_tick->setInterval(250);
    QObject::connect(m_tick, &QTimer::timeout, [this] { Check(); });
    m_tick->start();
    m_thread = std::thread([this] { Watch(); });
}

Watchdog::~Watchdog()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
    delete m_tick;
}

void Watchdog::Turned()
{
    g_turned = NowMs();
}

std::string Watchdog::TakeHeld()
{
    std::lock_guard<std::mutex> lock(g_heldMutex);
    return std::exchange(g_held, std::string());
}

// On the GUI thread, from whatever loop runs it.
void Watchdog::Check()
{
    const int64_t now = NowMs();
    g_ticked = now;
    if (now - g_turned < kHeldMs)
        return;
    g_turned = now;
    std::string what;
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* popup = QApplication::activePopupWidget();
    if (modal)
        what += " modal " + Describe(modal) + ";";
    if (popup)
        what += " pop-up " + Describe(popup) + ";";
    what += " shown:";
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
            what += " " + Describe(top) + ";";
    const std::string text =
        "the scene's wait did not turn for " + std::to_string(kHeldMs / 1000) + " s, held in a loop below it;" + what;
    std::printf("live: %s\n", text.c_str());
    {
        std::lock_guard<std::mutex> lock(g_heldMutex);
        g_held = text;
    }
    // Whatever holds the loop goes, so the scene's wait turns again and fails with the text.
    CloseModalWindows();
}

// On a thread of its own: a GUI thread that stopped turning cannot name itself.
void Watchdog::Watch()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_wake.wait_for(lock, std::chrono::milliseconds(500), [this] { return m_stop; })) {
        if (NowMs() - g_ticked < kBlockedMs)
            continue;
        std::printf("live: the GUI thread has not turned for %d s; the stacks:\n", kBlockedMs / 1000);
        PrintStacks();
        if (m_beforeAbort)
            m_beforeAbort();
        std::fflush(nullptr);
        std::abort();
    }
}

} // namespace live
