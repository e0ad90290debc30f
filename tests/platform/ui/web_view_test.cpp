// The client's browser view with the web host process behind it: pages load and report back,
// a page out of sight is discarded and the host ends with it, a host that ended comes back
// with the next page, and what a host says is taken only where the client would have done it.
#include <gtest/gtest.h>

#include <QFile>
#include <QKeyEvent>
#include <QTest>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <signal.h>
#include <string>
#include <vector>

#include "platform/ui/web_host_client.h"
#include "platform/ui/web_view.h"
#include "platform/ui/window.h"
#include "tests/platform/ui/support/web_wait.h"

namespace {

class WebViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The profile lives in the test's own data folder, never the person's.
        s_data = new QTemporaryDir;
        qputenv("XDG_DATA_HOME", s_data->path().toUtf8());
    }

    void SetUp() override
    {
        owner = std::make_unique<ui::Window>();
        owner->MoveTo(ui::Rect{0, 0, 400, 300});
        view = new ui::WebView(owner.get(), 7);
        view->setGeometry(0, 0, 400, 300);
        view->onClientClick = [this](const std::string& a) { clicks.push_back(a); };
        view->onNewWindow = [this](const std::string& a) { windows.push_back(a); };
        view->onOwnNavigationFailed = [this](const std::string& a) { failed.push_back(a); };
        owner->Show();
    }
    void TearDown() override
    {
        owner.reset();
        ui::WebView::SetDiscardDelayMs(20000);
        ui::WebHostClient::SetProgram({}, {});
    }

    std::string WritePage(const std::string& title)
    {
        const std::string path = dir.path().toStdString() + "/" + title + ".htm";
        const std::string page = "<html><head><title>" + title + "</title></head><body>page</body></html>";
        QFile file(QString::fromStdString(path));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(page.data(), qint64(page.size()));
        return "file://" + path;
    }

    static ui::WebHostClient& Host() { return ui::WebHostClient::Get(); }
    static bool KillHost()
    {
        if (Host().IsRunning())
            ::kill(pid_t(Host().ProcessId()), SIGKILL);
        return test::WaitUntil([] { return !Host().IsRunning(); });
    }

    static QTemporaryDir* s_data;
    QTemporaryDir dir;
    std::unique_ptr<ui::Window> owner;
    ui::WebView* view = nullptr;
    std::vector<std::string> clicks, windows, failed;
};

QTemporaryDir* WebViewTest::s_data = nullptr;

TEST_F(WebViewTest, APageLoadsInTheHostAndAnUnreachableOneIsReported)
{
    const std::string page = WritePage("first");
    view->Navigate(page);
    EXPECT_EQ(view->Address(), page);
    EXPECT_FALSE(view->IsPageComplete());
    ASSERT_TRUE(test::WaitUntil([&] { return view->IsPageComplete() && view->Title() == "first"; }));
    EXPECT_EQ(view->Address(), page);
    EXPECT_GT(Host().ProcessId(), 0);

    const std::string refused = "http://127.0.0.1:9/cashier";
    view->Navigate(refused);
    ASSERT_TRUE(test::WaitUntil([&] { return !failed.empty(); }));
    EXPECT_EQ(failed, std::vector<std::string>{refused});
    EXPECT_FALSE(view->IsPageComplete());

    view->ShowHtml("<html><head><title>Caf\xe9</title></head></html>"); // cp1252
    ASSERT_TRUE(test::WaitUntil([&] { return view->IsPageComplete() && view->Title() == "Caf\xe9"; }));
    EXPECT_EQ(view->Address(), "about:blank");
}

TEST_F(WebViewTest, APageOutOfSightIsDiscardedTheHostEndsAndBothComeBackWhenShown)
{
    // The window hidden or minimised, not the view: the page rests all the same, and a
    // minimised window's page (visible to Qt) is not loaded again until the window comes back.
    const struct {
        const char* name;
        std::function<void(ui::Window&)> leave, back;
    } ways[] = {
        {"hidden", [](ui::Window& w) { w.Show(false); }, [](ui::Window& w) { w.Show(true); }},
        {"minimised", [](ui::Window& w) { w.Minimize(); }, [](ui::Window& w) { w.Restore(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        const std::string page = WritePage(std::string("kept-") + way.name);
        view->Navigate(page);
        ASSERT_TRUE(test::WaitUntil([&] { return view->IsPageComplete(); }));
        const qint64 first = Host().ProcessId();
        ui::WebView::SetDiscardDelayMs(0);
        way.leave(*owner);
        EXPECT_TRUE(view->IsSuspended());
        ASSERT_TRUE(test::WaitUntil([&] { return view->IsDiscarded() && !Host().IsRunning(); }));
        // Nothing queued brings it back while out of sight.
        QCoreApplication::processEvents();
        EXPECT_TRUE(view->IsDiscarded());
        EXPECT_FALSE(Host().IsRunning());
        ui::WebView::SetDiscardDelayMs(20000);
        way.back(*owner);
        EXPECT_FALSE(view->IsSuspended());
        ASSERT_TRUE(test::WaitUntil(
            [&] { return view->IsPageComplete() && view->Title() == "kept-" + std::string(way.name); }));
        EXPECT_EQ(view->Address(), page);
        EXPECT_NE(Host().ProcessId(), first);
    }
}

TEST_F(WebViewTest, AHostThatDiedComesBackWithTheNextPage)
{
    view->Navigate(WritePage("before"));
    ASSERT_TRUE(test::WaitUntil([&] { return view->IsPageComplete(); }));
    ASSERT_TRUE(KillHost());
    EXPECT_TRUE(view->IsDiscarded());
    const std::string page = WritePage("after");
    view->Navigate(page);
    ASSERT_TRUE(test::WaitUntil([&] { return view->IsPageComplete() && view->Title() == "after"; }));
}

TEST_F(WebViewTest, WhatAHostSaysIsTakenOnlyWhereTheClientWouldHaveDoneIt)
{
    // A stand-in host: for the page opened it sends lines that are not ours, client commands
    // and new windows, as a host under a page's control might.
    const char* script = R"sh(while read verb view rest; do
  case "$verb $rest" in "key 1 "*) printf 'title %s %s\n' "$view" "$(echo "$rest" | cut -d' ' -f2,3,4 | tr ' ' /)" ;; esac
  [ "$verb" = open ] || continue
  printf 'bogus %s\nloaded %s a b\n' "$view" "$view"
  printf 'client-click %s http://x/\nclient-click %s client:ok\n' "$view" "$view"
  printf 'new-window %s client:bad\nnew-window %s file:///etc/passwd\nnew-window %s https://x/\n' "$view" "$view" "$view"
  printf 'title %s Hi%%20there\nclicked %s\n' "$view" "$view"
done)sh";
    ASSERT_TRUE(KillHost());
    ui::WebHostClient::SetProgram("/bin/sh", {"-c", script, "stand-in"});
    const size_t refused = Host().Refused();
    view->Navigate("http://x/");
    ASSERT_TRUE(test::WaitUntil([&] { return view->Title() == "Hi there"; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(Host().Refused(), refused + 2);
    EXPECT_EQ(clicks, std::vector<std::string>{"client:ok"});
    EXPECT_EQ(windows, std::vector<std::string>{"https://x/"});
    EXPECT_FALSE(view->IsPageComplete());
    // The page was clicked: the keys the view gets go on to it, Tab too.
    QTest::keyClick(view, Qt::Key_Tab);
    ASSERT_TRUE(test::WaitUntil([&] { return view->Title() != "Hi there"; }));
    EXPECT_EQ(view->Title(), std::to_string(Qt::Key_Tab) + "/0/\t");
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_Eacute, Qt::ShiftModifier, QStringLiteral("\u00c9"));
    QCoreApplication::sendEvent(view, &typed);
    ASSERT_TRUE(test::WaitUntil([&] { return view->Title().starts_with(std::to_string(Qt::Key_Eacute)); }));
    EXPECT_EQ(view->Title(), std::to_string(Qt::Key_Eacute) + "/" + std::to_string(int(Qt::ShiftModifier)) + "/\xc9");
    ASSERT_TRUE(KillHost());
    EXPECT_TRUE(view->IsDiscarded());
}

TEST_F(WebViewTest, APageSentToAHostLeavingIdleGoesToTheNextHostOnce)
{
    // A stand-in host that leaves, as an idle host does, as the first page reaches it; the next
    // one loads it. A host that always leaves so is not started again and again.
    const std::string marker = dir.path().toStdString() + "/left";
    const std::string script = "while read verb view rest; do [ \"$verb\" = open ] || continue; "
                               "if [ ! -e " +
                               marker + " ]; then : >" + marker +
                               "; exit 0; fi; "
                               "printf 'loaded %s x\\n' \"$view\"; done";
    ASSERT_TRUE(KillHost());
    ui::WebHostClient::SetProgram("/bin/sh", {"-c", QString::fromStdString(script), "stand-in"});
    view->Navigate("http://x/");
    ASSERT_TRUE(test::WaitUntil([&] { return view->IsPageComplete(); }));
    ASSERT_TRUE(KillHost());

    ui::WebHostClient::SetProgram("/bin/sh", {"-c", "read line; read line; exit 0", "stand-in"});
    view->Navigate("http://x/");
    ASSERT_TRUE(test::WaitUntil([&] { return !Host().IsRunning() && view->IsDiscarded(); }));
    QCoreApplication::processEvents();
    ASSERT_TRUE(test::WaitUntil([&] { return !Host().IsRunning() && view->IsDiscarded(); }));
    EXPECT_FALSE(view->IsPageComplete());
}

TEST_F(WebViewTest, CookiesAreWhatARunningHostToldAndReadingThemStartsNoHost)
{
    // A stand-in host whose profile holds one cookie of the room, told as it runs a page.
    const char* script = R"sh(while read verb view rest; do
  [ "$verb" = open ] || continue
  printf 'cookie 0 add Refer=abc;%%20Domain=room.test;%%20Path=/\nloaded %s x\n' "$view"
done)sh";
    ASSERT_TRUE(KillHost());
    ui::WebHostClient::SetProgram("/bin/sh", {"-c", script, "stand-in"});
    std::string text;
    EXPECT_FALSE(ui::WebCookieText("http://room.test/poker/", text));
    EXPECT_FALSE(Host().IsRunning());

    view->Navigate("http://room.test/");
    ASSERT_TRUE(test::WaitUntil([&] { return view->IsPageComplete(); }));
    ASSERT_TRUE(ui::WebCookieText("http://room.test/poker/", text));
    EXPECT_EQ(text, "Refer=abc");
    EXPECT_FALSE(ui::WebCookieText("http://other.test/", text));
    ASSERT_TRUE(KillHost());
}

TEST(WebStartGate, HeldStartsRunAtTheReleaseUnlessTheirContextIsGone)
{
    int started = 0;
    ui::WhenWebMayStart(nullptr, [&] { ++started; });
    EXPECT_EQ(started, 1);
    ui::HoldWebStart();
    QObject kept;
    auto gone = std::make_unique<QObject>();
    ui::WhenWebMayStart(&kept, [&] { started += 10; });
    ui::WhenWebMayStart(gone.get(), [&] { started += 100; });
    gone.reset();
    EXPECT_EQ(started, 1);
    ui::ReleaseWebStart();
    EXPECT_EQ(started, 11);
    ui::ReleaseWebStart();
    EXPECT_EQ(started, 11);
}

} // namespace
