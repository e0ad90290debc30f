#include "shell/splash_window.h"

#include <gtest/gtest.h>

#include <QTest>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "gfx/skin_colors.h"
#include "platform/sys/folders.h"
#include "shell/app_exit.h"

namespace {

// Stands in for the main frame: it notes a message's id and wparam and answers 0 without passing
// it on, so a quit request is recorded and has no further effect.
class FrameStandIn : public ui::Window {
public:
    FrameStandIn() : ui::Window(nullptr, ui::WindowKind::TopLevel) {}
    std::vector<std::pair<uint32_t, uintptr_t>> messages;

protected:
    intptr_t OnMessage(ui::Message& m) override
    {
        messages.emplace_back(m.id, m.wparam);
        return 0;
    }
};

// Runs the call on another thread, as the start-up worker would.
template <class F>
void FromWorker(F call)
{
    // The join blocks the GUI thread until the call returns, so this suits calls that do not wait
    // for that thread. A message box over a live splash would hang here.
    std::thread(call).join();
}

class SplashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetProgramFolder(FP_SKIN_DIR);
        // Has to precede ShowSplash, as an exit flag left over from an earlier test would silence
        // the splash.
        ResetAppExitingForTesting();
        ResetSplashForTesting();
        ShowSplash(&frame);
        splash = GetSplashWindow();
        ASSERT_NE(splash, nullptr);
    }
    void TearDown() override
    {
        // The splash goes while the frame it was given is still alive. A test may have destroyed
        // it already, so a second call has to be harmless.
        DestroySplash();
        ui::SetMessageBoxHook({});
        ResetAppExitingForTesting();
        ResetSplashForTesting();
        platform::SetProgramFolder("");
    }
    void ShowFromWorker()
    {
        FromWorker([] { ShowSplashWindow(); });
        // The worker has merely asked for the window; handling events during the wait is what
        // brings it up.
        ASSERT_TRUE(QTest::qWaitFor([&] { return splash->IsShownFlag(); }, 2000));
    }

    FrameStandIn frame;
    CSplashDlg* splash = nullptr;
};

// Counts the pixels that differ inside the rectangle, whose right and bottom edges are not part of
// it. Both pictures must cover it.
int DifferingPixels(const ui::Bitmap& a, const ui::Bitmap& b, const ui::Rect& r)
{
    int n = 0;
    for (int32_t y = r.top; y < r.bottom; ++y)
        for (int32_t x = r.left; x < r.right; ++x)
            n += a.Pixel(x, y) != b.Pixel(x, y);
    return n;
}

TEST_F(SplashTest, ShowsEveryStatusSetFromAnotherThread)
{
    ShowFromWorker();
    EXPECT_TRUE(splash->IsShown());
    EXPECT_EQ(splash->ClientRect().right, 314); // sized to the art
    EXPECT_EQ(splash->Title(), "FerrowPoker");

    // Status 0 empties the line and gives the blank picture that the later ones are compared with.
    FromWorker([] { SetSplashStatus(0); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return splash->StatusText().empty(); }, 2000));
    const ui::Bitmap blank = splash->Grab();
    for (int status = 0; status < kSplashStatusCount; ++status) {
        FromWorker([status] { SetSplashStatus(status); });
        ASSERT_TRUE(QTest::qWaitFor([&] { return splash->StatusText() == kSplashStatusTexts[status]; }, 2000))
            << status;
        const ui::Bitmap shot = splash->Grab();
        shot.SaveFile(std::string(FP_SHOT_DIR) + "/splash_status_" + std::to_string(status) + ".png");
        // Just the status line's rectangle is compared, so a change elsewhere in the window does
        // not count as text drawn.
        const int drawn = DifferingPixels(shot, blank, CSplashDlg::StatusRect());
        if (status == 0)
            EXPECT_EQ(drawn, 0) << "status 0 empties the line";
        else
            EXPECT_GT(drawn, 20) << status;
    }
    // The two bad numbers go in ahead of a good one, so the text waited for below also shows that
    // they did not stop later calls.
    FromWorker([] { SetSplashStatus(kSplashStatusCount); }); // out of range: ignored
    FromWorker([] { SetSplashStatus(-1); });
    FromWorker([] { SetSplashStatus(2); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return splash->StatusText() == "Connecting..."; }, 2000));
}

TEST_F(SplashTest, TheSkinsImagesFillUpOneByOneThenClear)
{
    ShowFromWorker();
    EXPECT_EQ(splash->ImageIndex(), -1);
    const ui::Bitmap blank = splash->Grab();
    const int32_t half = splash::kImageSize / 2;
    // The square an image is drawn in, built around its centre, so that the pixels of one image
    // are counted apart from the others.
    const auto imageRect = [half](int i) {
        const ui::Point c = CSplashDlg::ImageCentre(i);
        return ui::Rect{c.x - half, c.y - half, c.x + half, c.y + half};
    };
    for (int tick = 0; tick < CSplashDlg::kImageCount; ++tick) {
        // The timer's handler is called directly, which steps the animation without waiting for
        // real time.
        splash->OnTimer(CSplashDlg::kAnimationTimer);
        EXPECT_EQ(splash->ImageIndex(), tick);
        const ui::Bitmap shot = splash->Grab();
        for (int i = 0; i < CSplashDlg::kImageCount; ++i) {
            // Images stay once shown: at tick 2, images 0, 1 and 2 are there and the rest are not.
            // The flag and the pixels must agree on it.
            EXPECT_EQ(splash->IsImageShown(i), i <= tick);
            EXPECT_EQ(DifferingPixels(shot, blank, imageRect(i)) > 20, i <= tick) << "tick " << tick << " image " << i;
            // The skin's image, not the stand-in dot.
            const ui::Point c = CSplashDlg::ImageCentre(i);
            EXPECT_NE(shot.Pixel(c.x, c.y), ui::Rgb(255, 214, 96)) << i;
        }
    }
    splash->Grab().SaveFile(std::string(FP_SHOT_DIR) + "/splash_images_full.png");
    // One tick past the last image clears them all and sets the index back to -1, from where the
    // row fills again.
    splash->OnTimer(CSplashDlg::kAnimationTimer);
    EXPECT_EQ(splash->ImageIndex(), -1);
    for (int i = 0; i < CSplashDlg::kImageCount; ++i)
        EXPECT_FALSE(splash->IsImageShown(i));

    FromWorker([] { HideSplashWindow(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !splash->IsShownFlag(); }, 2000));
    EXPECT_FALSE(splash->IsShown());
    splash->OnTimer(CSplashDlg::kAnimationTimer);
    EXPECT_EQ(splash->ImageIndex(), -1) << "no animation while hidden";
}

TEST_F(SplashTest, TheArtIsAButtonOverTheWholeWindowThatEndsNothing)
{
    ShowFromWorker();
    ui::OwnerDrawButton* button = splash->ArtButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->ControlId(), CSplashDlg::kArtButton);
    EXPECT_EQ(button->geometry(), splash->rect());
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(20, 20));
    // A message posted by the click would arrive just now, so the frame's empty list means
    // something only after this.
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame.messages.empty());
    EXPECT_FALSE(IsAppExiting());
    EXPECT_TRUE(splash->IsShown());
}

TEST_F(SplashTest, ClosingItAsksTheFrameToQuitAndSilencesLaterCalls)
{
    ShowFromWorker();
    // The exit flag and the text change within the call itself, while the message to the frame
    // arrives later and has to be waited for.
    splash->Close();
    EXPECT_TRUE(IsAppExiting());
    EXPECT_EQ(splash->StatusText(), "Shutting down...");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frame.messages.empty(); }, 2000));
    EXPECT_EQ(frame.messages.front(), (std::pair<uint32_t, uintptr_t>{kFrameExitMessage, 0}));

    FromWorker([] {
        ShowSplashWindow();
        SetSplashStatus(1);
    });
    // Gives anything the worker may have queued its chance to run, so that the checks below would
    // catch a call that was not dropped.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(splash->IsShownFlag());
    EXPECT_EQ(splash->StatusText(), "Shutting down...");

    splash->Close(); // a second close asks nothing more
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.messages.size(), 1u);
}

TEST_F(SplashTest, MessageBoxFromAWorkerWaitsForTheAnswerOverTheSplash)
{
    std::vector<ui::MessageBoxRequest> asked;
    ui::SetMessageBoxHook([&](const ui::MessageBoxRequest& r) {
        asked.push_back(r);
        return ui::Answer::Ok;
    });
    // No answer has this value, so it marks the box as still open.
    std::atomic<int> answer{-1};
    // A thread of its own and not FromWorker: the box is answered on the GUI thread, which must go
    // on handling events while the worker waits.
    std::thread worker([&] {
        answer =
            SplashMessageBox("Closed <b>for</b> maintenance", "Server Status", ui::Buttons::Ok, ui::Icon::Exclamation);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.load() != -1; }, 2000));
    worker.join();
    EXPECT_EQ(answer.load(), int(ui::Answer::Ok));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].owner, splash);
    // The text has to arrive as given, with its angle brackets neither removed nor escaped.
    EXPECT_EQ(asked[0].text, "Closed <b>for</b> maintenance");
    EXPECT_EQ(asked[0].icon, ui::Icon::Exclamation);
    EXPECT_TRUE(splash->IsShown()) << "brought to the front";

    // Without a splash the call returns 0 at once on either thread and the hook is not asked. That
    // is also why FromWorker may be used here.
    DestroySplash();
    FromWorker([&] { answer = SplashMessageBox("x", "y", ui::Buttons::Ok, ui::Icon::None); });
    EXPECT_EQ(answer.load(), 0);
    EXPECT_EQ(SplashMessageBox("x", "y", ui::Buttons::Ok, ui::Icon::None), 0);
    EXPECT_EQ(asked.size(), 1u) << "no splash, no box";
}

TEST_F(SplashTest, AWorkerBoxOnceTheClientExitsReturnsWithoutTheGuiThread)
{
    // The teardown may be joining the worker without handling events by then.
    int asked = 0;
    ui::SetMessageBoxHook([&](const ui::MessageBoxRequest&) {
        ++asked;
        return ui::Answer::Ok;
    });
    SetAppExiting();
    // A future can be waited for with a time limit, which a thread's join cannot.
    std::promise<int> answer;
    std::future<int> answered = answer.get_future();
    std::thread worker(
        [&] { answer.set_value(SplashMessageBox("Closed", "Server Status", ui::Buttons::Ok, ui::Icon::Exclamation)); });
    // This wait handles no events, just like a teardown blocked in a join. A box that still needed
    // the GUI thread would run into the five seconds.
    const bool returned = answered.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    // On failure, handling events lets the worker finish, so the join below does not hang the
    // whole test run.
    if (!returned) // let the stuck worker go before the splash does
        (void)QTest::qWaitFor([&] { return answered.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                              5000);
    worker.join();
    EXPECT_TRUE(returned);
    EXPECT_EQ(answered.get(), 0);
    EXPECT_EQ(asked, 0);
}

} // namespace
