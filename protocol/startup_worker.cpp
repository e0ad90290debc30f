/*
 * Runs the start-up sequence on one process-wide worker thread. StartStartupThread raises the
 * progress flag and launches StartupThreadProc, which initialises OpenSSL, calls RunStartupChecks
 * and then starts the game and list links unless the frame is exiting. The flag falls as the
 * worker's last step, after which the owner can join; a worker that takes too long can be detached
 * instead.
 */
#include "protocol/startup_worker.h"

#include <openssl/ssl.h>

#include <atomic>
#include <system_error>

#include "framework/kernel.h"
#include "platform/sys/last_error.h"
#include "protocol/comm_thread.h"
#include "protocol/data_comm_thread.h"
#include "protocol/diagnostics.h"

namespace {

constexpr uint32_t kAlreadyExists = 183;

// Atomic because the worker clears it while other threads may be polling it.
std::atomic<bool> g_startupInProgress{false};

WorkerThread& StartupWorker()
{
    // Its destructor joins at process exit, so a worker that hangs would hold up the exit unless
    // it was detached before.
    static WorkerThread worker;
    return worker;
}

void LogFailure(const char* step, const char* what)
{
    TString line;
    line.Format("Start-up: %s failed: %s", step, what);
    NetworkLog(line);
}

} // namespace

bool WorkerThread::Start(uint32_t (*function)(void*), void* argument, const char* name)
{
    if (m_started) {
        platform::SetLastError(kAlreadyExists);
        return false;
    }
    try {
        m_thread = CKernel::StartThread(function, argument, name);
    } catch (const std::system_error& e) {
        platform::SetLastError(static_cast<uint32_t>(e.code().value()));
        return false;
    }
    // Set only once the thread exists, so a failed creation can be tried again. It stays set after
    // the thread ends, which is what refuses a second start.
    m_started = true;
    return true;
}

void WorkerThread::Join()
{
    // A thread joining itself would fail with a deadlock error. After a join or detach the thread
    // is no longer joinable, so repeated calls do nothing.
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

void WorkerThread::Detach()
{
    if (m_thread.joinable())
        m_thread.detach();
}

bool StartStartupThread(StartupFrame& frame)
{
    WorkerThread& worker = StartupWorker();
    // Checked before the flag is touched: otherwise a refused second call would reset the flag
    // while the first worker is still running.
    if (worker.IsStarted()) {
        platform::SetLastError(kAlreadyExists);
        return false;
    }
    // Raised before the launch, because a quick worker could finish and clear it before Start
    // returns; raising it afterwards would leave it true for good.
    g_startupInProgress = true;
    if (!worker.Start(&StartupThreadProc, &frame, "startup")) {
        g_startupInProgress = false;
        return false;
    }
    return true;
}

bool IsStartupInProgress()
{
    return g_startupInProgress.load();
}

void JoinStartupThread()
{
    StartupWorker().Join();
}

void DetachStartupThread()
{
    StartupWorker().Detach();
}

void RunStartupChecks(StartupFrame& frame)
{
    try {
        frame.LoadStartupSettings();
    } catch (const std::exception& e) {
        LogFailure("loading the settings", e.what());
    }

    frame.SetSplashStatus(kSplashCheckingSoftware);
    // The default stands when the check throws, so a failed check does not count as an upgrade;
    // pass below starts as true for the same reason.
    bool upgrade = false;
    try {
        upgrade = frame.CheckForUpgrade();
    } catch (const std::exception& e) {
        LogFailure("the software version check", e.what());
    }
    if (upgrade) {
        frame.PostCommExit(CommExitReason::kHardUpgrade);
        return;
    }

    frame.SetSplashStatus(kSplashCheckingNetwork);
    bool pass = true;
    try {
        pass = frame.CheckNetworkStatus();
    } catch (const std::exception& e) {
        LogFailure("the network status check", e.what());
    }
    if (!pass) {
        frame.PostCommExit(CommExitReason::kShutdown);
        return;
    }
    frame.SetSplashStatus(kSplashLoadingImages);
    // Outside any try block here: an exception from this step reaches StartupThreadProc, which
    // posts a shutdown.
    frame.RunStartupStep();
}

uint32_t StartupThreadProc(void* argument)
{
    StartupFrame& frame = *static_cast<StartupFrame*>(argument);
    OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS | OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr);
    try {
        RunStartupChecks(frame);
        // The connection threads start only here, so when the start has ended there is none
        // whose running flag the frame would wait for.
        if (!frame.IsExiting()) {
            if (!CCommThread::Start(frame))
                NetworkLog("Start-up: the game link did not start");
            if (!CDataCommThread::Start(frame))
                NetworkLog("Start-up: the list link did not start");
        }
    } catch (const std::exception& e) {
        // Without the start-up step there is no client to run: end rather than hang.
        LogFailure("the start-up step", e.what());
        frame.PostCommExit(CommExitReason::kShutdown);
    } catch (...) {
        // Anything else too: the frame's teardown waits for the flag below.
        LogFailure("the start-up step", "unknown exception");
        frame.PostCommExit(CommExitReason::kShutdown);
    }
    // Reached on the normal path and from both handlers. Nothing may use the frame after this,
    // since its teardown may then proceed.
    g_startupInProgress = false;
    return 0;
}
