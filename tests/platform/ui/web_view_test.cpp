// The embedded browser on a real web engine: which clicks reach the client, what hover does,
// new windows, the client's own failed navigation and the keys kept from the page.
#include <gtest/gtest.h>

#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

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

    // A page whose body is one link filling the view.
    void LoadLinkPage(const std::string& href, const std::string& extra = {})
    {
        const std::string path = dir.path().toStdString() + "/page.htm";
        const std::string page =
            "<html><body style='margin:0'><a href='" + href + "' " + extra +
            " style='display:block;width:400px;height:300px'>link</a>"
            "<script>document.addEventListener('keydown', e => document.title += '[' + e.key + ']');"
            "</script></body></html>";
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(page.data(), qint64(page.size()));
        file.close();
        view->Navigate("file://" + path);
        ASSERT_TRUE(test::WaitUntil([&] { return view->IsPageComplete(); }));
        ASSERT_TRUE(test::WaitUntil([&] { return view->focusProxy() != nullptr; }));
    }

    void Click() { QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, QPoint(100, 100)); }

    static QTemporaryDir* s_data;
    QTemporaryDir dir;
    std::unique_ptr<ui::Window> owner;
    ui::WebView* view = nullptr;
    std::vector<std::string> clicks, windows, failed;
};

QTemporaryDir* WebViewTest::s_data = nullptr;

TEST_F(WebViewTest, ClickedClientLinkReachesTheClientHoverDoesNot)
{
    LoadLinkPage("client:web_dialog:close");
    QTest::mouseMove(view->focusProxy(), QPoint(120, 120));
    QTest::mouseMove(view->focusProxy(), QPoint(100, 100));
    // Hover alone runs nothing, however long the page is looked at; a click follows.
    Click();
    ASSERT_TRUE(test::WaitUntil([&] { return !clicks.empty(); }));
    EXPECT_EQ(clicks, std::vector<std::string>{"client:web_dialog:close"});
    EXPECT_TRUE(view->Address().ends_with("/page.htm")) << view->Address();
}

TEST_F(WebViewTest, AScriptCannotRunAClientCommand)
{
    LoadLinkPage("about:blank");
    view->page()->runJavaScript("location.href = 'client:web_dialog:close';");
    bool done = false;
    view->page()->runJavaScript("1", [&](const QVariant&) { done = true; });
    ASSERT_TRUE(test::WaitUntil([&] { return done; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(WebViewTest, NewWindowGoesToTheSystemBrowser)
{
    LoadLinkPage("http://127.0.0.1:9/promo", "target='_blank'");
    Click();
    ASSERT_TRUE(test::WaitUntil([&] { return !windows.empty(); }));
    EXPECT_EQ(windows, std::vector<std::string>{"http://127.0.0.1:9/promo"});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(WebViewTest, OwnNavigationThatCannotConnectIsReported)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const std::string address = "http://127.0.0.1:" + std::to_string(closed.serverPort()) + "/cashier";
    closed.close();
    view->Navigate(address);
    ASSERT_TRUE(test::WaitUntil([&] { return !failed.empty(); }));
    EXPECT_EQ(failed.front(), address);
    EXPECT_FALSE(view->IsPageComplete());
}

TEST_F(WebViewTest, HistoryAndReloadKeysNeverReachThePage)
{
    LoadLinkPage("about:blank");
    view->focusProxy()->setFocus();
    const QString before = view->title();
    QTest::keyClick(view->focusProxy(), Qt::Key_F5);
    QTest::keyClick(view->focusProxy(), Qt::Key_Left, Qt::AltModifier);
    QTest::keyClick(view->focusProxy(), Qt::Key_Backspace);
    ASSERT_TRUE(test::WaitUntil([&] { return view->title().contains("Backspace"); }));
    EXPECT_FALSE(view->title().contains("F5")) << view->title().toStdString();
    EXPECT_FALSE(view->title().contains("ArrowLeft")) << view->title().toStdString();
    EXPECT_TRUE(view->Address().ends_with("/page.htm"));
    (void)before;
}

TEST_F(WebViewTest, APageOutOfSightIsFrozenThenDiscardedAndComesBackWhenShown)
{
    LoadLinkPage("client:web_dialog:close");
    const qint64 renderer = view->page()->renderProcessPid();
    EXPECT_GT(renderer, 0);
    ui::WebView::SetDiscardDelayMs(0);
    // The window hidden, not the view: the page rests all the same.
    owner->Show(false);
    EXPECT_TRUE(view->IsSuspended());
    ASSERT_TRUE(test::WaitUntil([&] { return view->IsDiscarded(); }));
    owner->Show(true);
    EXPECT_FALSE(view->IsSuspended());
    ASSERT_TRUE(test::WaitUntil([&] { return view->IsPageComplete(); }));
    EXPECT_TRUE(view->Address().ends_with("/page.htm")) << view->Address();
    ui::WebView::SetDiscardDelayMs(20000);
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
