#include "shell/startup_sequence.h"

#include <vector>

#include "shared/game_names.h"
#include "platform/sys/clock.h"
#include "platform/sys/config_store.h"
#include "platform/sys/folders.h"
#include "protocol/comm_thread.h"
#include "protocol/data_comm_thread.h"
#include "protocol/diagnostics.h"
#include "protocol/network_log.h"
#include "protocol/startup_worker.h"
#include "shell/app_exit.h"
#include "shell/brand_texts.h"
#include "shell/main_frame.h"
#include "shell/server_addresses.h"
#include "shell/settings.h"
#include "shell/splash_window.h"
#include "shell/startup_checks.h"
#include "shell/system_info.h"

namespace {

// Sequences whose worker outlived the close: kept for the life of the process, since the
// worker may still call them.
std::vector<std::shared_ptr<StartupSequence>>& Abandoned()
{
    static auto* kept = new std::vector<std::shared_ptr<StartupSequence>>;
    return *kept;
}

// Handles events until done() holds or the bound has passed; true when it held.
bool PumpUntil(const std::function<bool()>& done, uint32_t boundMs)
{
    const uint64_t deadline = platform::MonotonicMs() + boundMs;
    while (!done()) {
        if (platform::MonotonicMs() >= deadline)
            return false;
        ui::PumpMessages(10);
    }
    return true;
}

LinkSettings FromSettings(bool game)
{
    LinkSettings settings;
    if (game) {
        GetServerAddressList(settings.addresses);
        settings.ssl = GameServerSsl();
    } else {
        GetListServerAddressList(settings.addresses);
        settings.ssl = false;
    }
    settings.forceUpgrade = GetSettingBool("forceupgrade");
    settings.programFolder = platform::ProgramFolder();
    return settings;
}

} // namespace

StartupSequence::StartupSequence(ui::WindowRef frame, Hooks hooks)
    : m_frame(std::move(frame)), m_hooks(std::move(hooks)), m_upgraderArgument(Brand().skinCode)
{
    // The check replaces the argument; an upgrade asked for by a link alone still names the skin.
    if (!m_hooks.checkForUpgrade || !m_hooks.checkNetworkStatus)
        m_checks = std::make_unique<StartupChecks>();
}

StartupSequence::~StartupSequence() = default;

bool StartupSequence::Start(const std::shared_ptr<StartupSequence>& sequence)
{
    return StartStartupThread(*sequence);
}

void StartupSequence::StopWorkers(const std::shared_ptr<StartupSequence>& sequence, uint32_t startupBoundMs)
{
    // The worker starts no link once the exiting flag is set, and its checks give up on it.
    if (PumpUntil([] { return !IsStartupInProgress(); }, startupBoundMs)) {
        JoinStartupThread();
    } else {
        NetworkLog("Shutdown: the start-up worker did not stop in time");
        Abandoned().push_back(sequence);
        DetachStartupThread();
    }
    if (CCommThread* game = CCommThread::Get())
        game->RequestStop();
    if (CDataCommThread* list = CDataCommThread::Get())
        list->RequestStop();
    const bool stopped = PumpUntil(
        [] {
            CCommThread* game = CCommThread::Get();
            CDataCommThread* list = CDataCommThread::Get();
            return (!game || !game->IsRunning()) && (!list || !list->IsRunning());
        },
        kLinkStopBoundMs);
    if (!stopped)
        NetworkLog("Shutdown: a link did not stop in time");
    DeleteCommThread();
    CDataCommThread::Destroy();
}

TString StartupSequence::UpgraderArgument() const
{
    std::lock_guard hold(m_mutex);
    return m_upgraderArgument;
}

LinkSettings StartupSequence::GameLinkSettings()
{
    return m_hooks.linkSettings ? m_hooks.linkSettings(true) : FromSettings(true);
}

LinkSettings StartupSequence::ListLinkSettings()
{
    return m_hooks.linkSettings ? m_hooks.linkSettings(false) : FromSettings(false);
}

void StartupSequence::PostServerMessage(std::unique_ptr<CQZMessage> message)
{
    // A frame that is gone frees the message with the undelivered post.
    m_frame.Post(CMainFrame::kServerMessage, 0, std::move(message));
}

void StartupSequence::PostCommExit(CommExitReason reason)
{
    SetAppExiting();
    m_frame.Post(CMainFrame::kCommExitMessage, uintptr_t(reason));
}

void StartupSequence::PostLinkLost()
{
    m_frame.Post(CMainFrame::kLinkLostMessage);
}

bool StartupSequence::CheckNetworkStatus()
{
    // Runs on the asking thread: the page is fetched there, and the notice box is marshalled
    // onto the GUI thread by the splash.
    return m_hooks.checkNetworkStatus ? m_hooks.checkNetworkStatus() : m_checks->CheckNetworkStatus();
}

void StartupSequence::ShowErrorBox(const TString& text, const TString& caption)
{
    // Past its bound the teardown joins the links without handling events: a link that asks
    // for a box then must not wait for the GUI thread.
    if (IsAppExiting() && !ui::IsGuiThread())
        return;
    ErrorBox request{ToStd(text), ToStd(caption)};
    m_frame.Send(CMainFrame::kErrorBoxMessage, 0, reinterpret_cast<intptr_t>(&request));
}

void StartupSequence::ShowSplash()
{
    ShowSplashWindow();
}
void StartupSequence::HideSplash()
{
    HideSplashWindow();
}
void StartupSequence::SetSplashStatus(int status)
{
    ::SetSplashStatus(status);
}

void StartupSequence::LoadStartupSettings()
{
    if (m_hooks.loadSettings) {
        LoadSettings();
        // The deployment decides which game families the lobby lists.
        SetGameSwitches(ReadGameSwitches(platform::ConfigStore::ForHive(platform::Hive::Machine), kDeploymentKey));
    }
    m_settingsLoaded = true;
    SetNetworkLogEnabled(GetSettingBool("networklog"));
    m_localTime = GetSettingBool("Local Time");
    if (GetSettingInt("Ticker Direction") == 2)
        SetSettingInt("Ticker Direction", 1);
}

bool StartupSequence::CheckForUpgrade()
{
    if (m_hooks.checkForUpgrade)
        return m_hooks.checkForUpgrade();
    const bool upgrade = m_checks->CheckForUpgrade();
    m_beta = m_checks->IsBeta();
    std::lock_guard hold(m_mutex);
    m_upgraderArgument = m_checks->UpgraderArgument();
    return upgrade;
}

void StartupSequence::RunStartupStep()
{
    m_frame.Send(CMainFrame::kStartupMessage);
    // Measured once, here: its 100 ms then come after the log-in dialog shows, and before the
    // links start, so that no log-in reply waits for it on the GUI thread.
    MeasureCPUSpeed();
}

bool StartupSequence::IsExiting()
{
    return IsAppExiting();
}
