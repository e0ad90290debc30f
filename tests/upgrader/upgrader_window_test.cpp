// The upgrader's windows, driven offscreen: the progress window as drawn, and the frame that
// runs the job and decides how the program ends.
#include <QApplication>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>

#include "platform/sys/config_store.h"
#include "platform/ui/message_box.h"
#include "tests/framework/ftp_server.h"
#include "tests/upgrader/upgrade_tree.h"
#include "upgrader/ftp_settings.h"
#include "upgrader/main_frame.h"

namespace {

using namespace upgrade_test;

// The condition is tested before each round of messages and ahead of the deadline, so it is met at
// once if it already holds, and a late success still counts. Windows only change while messages
// are pumped, so a test must wait here and not sleep.
bool PumpUntil(const std::function<bool()>& done, int boundMs = 10000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        ui::PumpMessages(20);
    }
    return true;
}

// Message boxes answered at once and remembered.
class BoxRecorder {
public:
    BoxRecorder()
    {
        // The hook holds a pointer to this object and is global to the program, so only one
        // recorder can be in use at a time, and the destructor has to clear it before the members
        // go away.
        ui::SetMessageBoxHook([this](const ui::MessageBoxRequest& r) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_boxes.push_back(r.caption + ": " + r.text);
            return ui::Answer::Ok;
        });
    }
    ~BoxRecorder() { ui::SetMessageBoxHook({}); }
    std::vector<std::string> Boxes()
    {
        // The hook may be called from a thread other than the test's, so the list is copied out
        // under the same lock that guards the writes.
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_boxes;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_boxes;
};

TEST(ProgressWindow, ShowsStatusPercentAndBarsAsPosted)
{
    CDisplayDlg dialog({});
    dialog.Show();
    EXPECT_EQ(dialog.StatusText(), "<working>");
    // The other thread works through this reference and posts messages; it does not touch the
    // dialog itself. The texts travel as unique_ptr, so ownership passes along with the message.
    const ui::WindowRef ref = dialog.Ref();
    // From another thread, as the job does it.
    std::thread job([ref] {
        ref.Post(CDisplayDlg::kSetStatus, 0, std::make_unique<std::string>("imageFiles/CardsUp.bmp"));
        ref.Post(CDisplayDlg::kSetPercent, 0, std::make_unique<std::string>("(66%)"));
        ref.Post(CDisplayDlg::kBarReset, static_cast<uintptr_t>(UpgradeBar::kDownload));
        ref.Post(CDisplayDlg::kBarRange, static_cast<uintptr_t>(UpgradeBar::kDownload), 3);
        ref.Post(CDisplayDlg::kBarStep, static_cast<uintptr_t>(UpgradeBar::kDownload));
        ref.Post(CDisplayDlg::kBarStep, static_cast<uintptr_t>(UpgradeBar::kDownload));
        ref.Post(CDisplayDlg::kBarRange, static_cast<uintptr_t>(UpgradeBar::kInstall), 2);
    });
    job.join();
    // The install range is the last message posted. Once it shows on the bar, the ones posted
    // before it have been handled too, so the checks below need no waits of their own.
    ASSERT_TRUE(PumpUntil([&] { return dialog.Bar(UpgradeBar::kInstall).maximum() == 2; }));
    EXPECT_EQ(dialog.StatusText(), "imageFiles/CardsUp.bmp");
    EXPECT_EQ(dialog.PercentText(), "(66%)");
    EXPECT_EQ(dialog.Bar(UpgradeBar::kDownload).value(), 2);

    const ui::Bitmap image = dialog.Grab();
    ASSERT_EQ(image.Width(), 303);
    ASSERT_EQ(image.Height(), 190);
    // Two thirds of the download bar are filled; the install bar is empty all along.
    const QRect download = dialog.Bar(UpgradeBar::kDownload).geometry();
    const QRect install = dialog.Bar(UpgradeBar::kInstall).geometry();
    // Reads the pixel at a given share of the bar's width, at half its height. With 2 of 3 steps
    // the fill ends near 0.67, so 0.3 lies in the filled part and 0.9 in the empty one.
    const auto at = [&](const QRect& r, double part) {
        return image.Pixel(r.left() + static_cast<int>(r.width() * part), r.center().y());
    };
    EXPECT_NE(at(download, 0.3), at(download, 0.9)) << "filled and unfilled parts differ";
    EXPECT_EQ(at(download, 0.9), at(install, 0.9));
    EXPECT_EQ(at(install, 0.3), at(install, 0.9));
    // The picture in the top-left corner is drawn (the blue plate).
    EXPECT_NE(image.Pixel(34, 31), image.Pixel(2, 2));
}

class UpgraderFrame : public ::testing::Test {
protected:
    void SetUp() override { m_machine = std::make_unique<platform::ConfigStore>(m_config / "machine.conf", false); }
    void PointAt(const std::string& host)
    {
        platform::ConfigKey key;
        ASSERT_EQ(key.Create(*m_machine, kUpgradeDeploymentKey), 0u);
        key.SetValue("UpgradeFtpHost", host);
    }
    std::unique_ptr<upgrader::CMainFrame> Frame(bool launchWorks = true)
    {
        return std::make_unique<upgrader::CMainFrame>(
            "zkt", m_program.Path(), *m_machine,
            [this, launchWorks](const std::string& program, std::string& error) {
                m_launched.push_back(program);
                error = "No such file or directory";
                return launchWorks;
            },
            [this] { ++m_ends; });
    }

    test_peer::ScratchFolder m_program;
    test_peer::ScratchFolder m_config;
    std::unique_ptr<platform::ConfigStore> m_machine;
    std::vector<std::string> m_launched;
    int m_ends = 0;
    BoxRecorder m_boxes;
};

TEST_F(UpgraderFrame, AFinishedUpgradeStartsTheClientAndAFailedOneDoesNot)
{
    test_peer::ScratchFolder home;
    test_peer::FtpServer server(home.Path(), "tu", "zu7mek");
    PointAt("127.0.0.1:" + std::to_string(server.Port()));
    UpgradeTree tree(home.Path(), "zkt");
    tree.Add("client", "new client");
    tree.Publish();

    auto frame = Frame();
    frame->StartUpgradeThread();
    // The job runs on its own thread, so the end is awaited by pumping messages. m_ends is not
    // cleared between the two runs, which is why the second one waits for 2.
    ASSERT_TRUE(PumpUntil([&] { return m_ends == 1; }));
    EXPECT_FALSE(frame->Failed());
    EXPECT_EQ(m_launched, std::vector<std::string>{m_program / "client"});
    EXPECT_EQ(m_boxes.Boxes(), std::vector<std::string>{"Upgrader: Upgrade complete."});
    EXPECT_EQ(ReadFile(m_program / "client"), "new client");
    frame.reset();

    // A file the server does not have: the error box, and the client stays closed.
    tree.AddListLine("absent.txt\t" + Md5("x") + "\n");
    // The client installed by the first run now matches its list line, so absent.txt is the only
    // file left to fetch, and its failure decides the outcome.
    tree.Publish();
    m_launched.clear();
    frame = Frame();
    frame->StartUpgradeThread();
    ASSERT_TRUE(PumpUntil([&] { return m_ends == 2; }));
    EXPECT_TRUE(frame->Failed());
    EXPECT_TRUE(m_launched.empty());
    const std::vector<std::string> boxes = m_boxes.Boxes();
    ASSERT_FALSE(boxes.empty());
    // Only the last box is compared, because the job can show its own error box before the frame
    // adds this one.
    EXPECT_EQ(boxes.back(),
              "Upgrade error: An error occurred during upgrade.\nPlease view the upgrade log file for details.");
}

TEST_F(UpgraderFrame, ClosingTheWindowStopsTheJobAndStartsTheClient)
{
    PointAt("127.0.0.1:1"); // nobody there: the job waits between attempts
    auto frame = Frame();
    UpgradeTimings slow;
    // A minute is far longer than the test may take, so the job can end in time only if closing
    // the window interrupts this wait.
    slow.retryWaitMs = 60000;
    frame->Job().SetTimings(slow);
    frame->StartUpgradeThread();
    // This status appears once the first attempt has failed, so the window is closed while the job
    // is between attempts and not before it has begun.
    ASSERT_TRUE(
        PumpUntil([&] { return frame->Dialog().StatusText() == "Connection to FTP server failed, retrying..."; }));

    const auto before = std::chrono::steady_clock::now();
    frame->Dialog().Close();
    ASSERT_TRUE(PumpUntil([&] { return m_ends == 1; }));
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(upgrader::CMainFrame::kCloseWaitMs))
        << "the cancel cut the wait short";
    // Asked with no time to wait, so the job must already be over when the program is told to end.
    EXPECT_TRUE(frame->Job().WaitFinished(0));
    EXPECT_EQ(m_launched, std::vector<std::string>{m_program / "client"});
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(UpgraderFrame, AClientThatCannotStartIsNamedInABox)
{
    PointAt("127.0.0.1:1");
    auto frame = Frame(false);
    UpgradeTimings quick;
    // With no pause the attempts run out quickly. An unreachable server does not count as a failed
    // upgrade, so the frame goes on to start the client, and here the launcher reports failure.
    quick.retryWaitMs = 0;
    frame->Job().SetTimings(quick);
    frame->StartUpgradeThread();
    ASSERT_TRUE(PumpUntil([&] { return m_ends == 1; }));
    EXPECT_EQ(m_boxes.Boxes(), std::vector<std::string>{"Upgrader: The poker client could not be started:\n" +
                                                        (m_program / "client") + "\nNo such file or directory"});
}

} // namespace
