#pragma once
// The frame's side of the start-up worker and the connection threads: the start-up checks,
// the settings they load, the links' settings, and the posts and blocking calls that carry
// their requests to the frame on the GUI thread.
//
// It reaches the frame only through a window reference, so a worker that outlives the frame
// (a check still running when the close gave up waiting) touches nothing freed. The frame
// shares it with the worker for that reason.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/ui/window.h"
#include "protocol/connection_frame.h"

class StartupChecks;

class StartupSequence : public StartupFrame {
public:
    static constexpr uint32_t kLinkStopBoundMs = 15000;

    struct Hooks {
        std::function<bool()> checkForUpgrade; // default: the deployment's check
        std::function<bool()> checkNetworkStatus; // default: the deployment's check
        std::function<LinkSettings(bool game)> linkSettings; // default: settings and command line
        bool loadSettings = true;
    };
    // A box a worker asks the frame for (lparam of the frame's error-box message).
    struct ErrorBox {
        std::string text;
        std::string caption;
    };

    StartupSequence(ui::WindowRef frame, Hooks hooks);
    ~StartupSequence() override;

    // Starts the start-up worker on this sequence; false when it could not start.
    static bool Start(const std::shared_ptr<StartupSequence>& sequence);
    // Stops the start-up worker and both connection threads, handling events meanwhile since
    // they may wait for the GUI thread. A start-up worker still running past its bound is left
    // to end alone, keeping this sequence alive; a link past its bound is logged.
    static void StopWorkers(const std::shared_ptr<StartupSequence>& sequence, uint32_t startupBoundMs);

    // Set once the worker has loaded the player's settings: only then are they saved at exit.
    bool SettingsLoaded() const { return m_settingsLoaded; }
    // The skin code, and " beta" when the beta channel asked for the upgrade.
    TString UpgraderArgument() const;
    // Set when the beta channel was compared and is up to date: the lobby marks the build.
    bool IsBeta() const { return m_beta.load(); }
    void SetLocalTime(bool on) { m_localTime = on; }

    // StartupFrame (worker threads).
    LinkSettings GameLinkSettings() override;
    LinkSettings ListLinkSettings() override;
    void PostServerMessage(std::unique_ptr<CQZMessage> message) override;
    void PostCommExit(CommExitReason reason) override;
    void PostLinkLost() override;
    bool CheckNetworkStatus() override;
    void ShowErrorBox(const TString& text, const TString& caption) override;
    void ShowSplash() override;
    void HideSplash() override;
    void SetSplashStatus(int status) override;
    void LoadStartupSettings() override;
    bool CheckForUpgrade() override;
    void RunStartupStep() override;
    bool IsExiting() override;

private:
    ui::WindowRef m_frame;
    Hooks m_hooks;
    std::unique_ptr<StartupChecks> m_checks;
    mutable std::mutex m_mutex;
    TString m_upgraderArgument;
    std::atomic<bool> m_settingsLoaded{false};
    std::atomic<bool> m_beta{false};
    std::atomic<bool> m_localTime{false};
};
