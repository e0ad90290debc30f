#pragma once
// The upgrader's hidden frame window: it owns the progress window and the upgrade job, and
// ends the program when the job has finished or the player has closed the progress window,
// starting the client again unless the upgrade failed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/window.h"
#include "upgrader/display_dlg.h"
#include "upgrader/upgrade_thread.h"

namespace platform {
class ConfigStore;
}

// Its own namespace: the client has a CMainFrame of its own.
namespace upgrader {

class CMainFrame : public ui::Window {
public:
    // Posted by the job (wparam 1: failed) and by the progress window's close.
    static constexpr uint32_t kUpgradeFinished = ui::AppMessage(20);
    static constexpr uint32_t kDialogClosed = ui::AppMessage(21);
    // How long a close waits for the job to reach the end of its current file.
    static constexpr uint32_t kCloseWaitMs = 5000;
    static constexpr const char* kClientProgram = "client";

    // Starts a program detached; false with a reason when it cannot.
    using Launcher = std::function<bool(const std::string& program, std::string& error)>;

    CMainFrame(const std::string& commandLine, const std::string& programFolder, platform::ConfigStore& machine,
               Launcher launcher, std::function<void()> onEnd);
    ~CMainFrame() override;

    CDisplayDlg& Dialog() { return *m_dialog; }
    CUpgradeThread& Job() { return *m_job; }
    // Shows the progress window and starts the job.
    void StartUpgradeThread();
    bool Failed() const { return m_failed; }
    bool Ended() const { return m_ended; }

protected:
    intptr_t OnMessage(ui::Message& message) override;

private:
    class View;
    void OnUpgradeFinished(bool fromJob, bool failed);
    void StartClient();

    std::string m_programFolder;
    Launcher m_launcher;
    std::function<void()> m_onEnd;
    std::unique_ptr<CDisplayDlg> m_dialog;
    std::unique_ptr<View> m_view;
    std::unique_ptr<CUpgradeThread> m_job;
    bool m_failed = false;
    bool m_ended = false;
};

} // namespace upgrader
