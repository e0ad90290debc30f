#include "upgrader/main_frame.h"

#include "platform/ui/message_box.h"

namespace upgrader {

// The job's side of the progress window: everything is posted to the GUI thread, and only
// a message box waits there for the player.
class CMainFrame::View : public UpgradeView {
public:
    View(ui::WindowRef dialog, ui::WindowRef frame) : m_dialog(std::move(dialog)), m_frame(std::move(frame)) {}

    void SetStatus(const std::string& text) override
    {
        m_dialog.Post(CDisplayDlg::kSetStatus, 0, std::make_unique<std::string>(text));
    }
    void SetPercent(const std::string& text) override
    {
        m_dialog.Post(CDisplayDlg::kSetPercent, 0, std::make_unique<std::string>(text));
    }
    void ResetBar(UpgradeBar bar) override { m_dialog.Post(CDisplayDlg::kBarReset, static_cast<uintptr_t>(bar)); }
    void SetRange(UpgradeBar bar, int count) override
    {
        m_dialog.Post(CDisplayDlg::kBarRange, static_cast<uintptr_t>(bar), count);
    }
    void StepBar(UpgradeBar bar) override { m_dialog.Post(CDisplayDlg::kBarStep, static_cast<uintptr_t>(bar)); }
    void Box(const std::string& text, const std::string& caption, UpgradeBoxIcon icon) override
    {
        CDisplayDlg::BoxRequest request{text, caption, icon};
        m_dialog.Send(CDisplayDlg::kShowBox, 0, reinterpret_cast<intptr_t>(&request));
    }
    void Finished(bool failed) override { m_frame.Post(kUpgradeFinished, failed ? 1 : 0); }

private:
    ui::WindowRef m_dialog;
    ui::WindowRef m_frame;
};

CMainFrame::CMainFrame(const std::string& commandLine, const std::string& programFolder, platform::ConfigStore& machine,
                       Launcher launcher, std::function<void()> onEnd)
    : ui::Window(nullptr, ui::WindowKind::TopLevel), m_programFolder(programFolder), m_launcher(std::move(launcher)),
      m_onEnd(std::move(onEnd))
{
    const ui::WindowRef frame = Ref();
    m_dialog = std::make_unique<CDisplayDlg>([frame] { frame.Post(kDialogClosed); });
    m_view = std::make_unique<View>(m_dialog->Ref(), frame);
    m_job = std::make_unique<CUpgradeThread>(*m_view, commandLine, programFolder, machine);
}

CMainFrame::~CMainFrame()
{
    // The windows go first: a job still waiting on one of them is released, then joined.
    if (m_job)
        m_job->Cancel();
    m_dialog.reset();
    m_job.reset();
}

void CMainFrame::StartUpgradeThread()
{
    m_dialog->Show();
    if (!m_job->Start())
        OnUpgradeFinished(true, true);
}

intptr_t CMainFrame::OnMessage(ui::Message& message)
{
    switch (message.id) {
    case kUpgradeFinished: OnUpgradeFinished(true, message.wparam != 0); return 1;
    case kDialogClosed: OnUpgradeFinished(false, false); return 1;
    default: return 0;
    }
}

void CMainFrame::OnUpgradeFinished(bool fromJob, bool failed)
{
    if (m_ended)
        return;
    m_ended = true;
    if (fromJob) {
        m_failed = failed;
        m_dialog->Show(false);
        if (failed)
            ui::MessageBox(this, "An error occurred during upgrade.\nPlease view the upgrade log file for details.",
                           "Upgrade error", ui::Buttons::Ok, ui::Icon::Stop);
        else
            StartClient();
    } else {
        // Closed by the player: the job stops after its current file, each file being either
        // the old one or the new one; the client starts either way.
        m_job->Cancel();
        for (int waited = 0; !m_job->WaitFinished(0) && waited < static_cast<int>(kCloseWaitMs); waited += 50)
            ui::PumpMessages(50);
        StartClient();
    }
    if (m_onEnd)
        m_onEnd();
}

void CMainFrame::StartClient()
{
    const std::string program = m_programFolder + "/" + kClientProgram;
    std::string error;
    // A client that cannot start is told: the player would otherwise wait for a window that never comes.
    if (!m_launcher || m_launcher(program, error))
        return;
    ui::MessageBox(this, "The poker client could not be started:\n" + program + "\n" + error, "Upgrader",
                   ui::Buttons::Ok, ui::Icon::Stop);
}

} // namespace upgrader
