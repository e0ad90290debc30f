// A page of the web host on a real web engine: which clicks reach the client, what hover does,
// new windows, the client's own failed navigation, the keys kept from the page (from the
// display or passed on by the client), and a page out of sight frozen, then dropped.
#include <gtest/gtest.h>

#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/web_host/host.h"
#include "tests/platform/ui/support/web_wait.h"

namespace {

using ui::WebHostLine;

// Plays the client against a host in the same process: Tell passes lines straight to the host,
// said gathers its answers, and idle counts its calls to onIdle. Each test starts with view 1 open
// and shown. The view pointer is borrowed from the host and is of no use once that page is closed
// or dropped.
class WebHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<webhost::Host>(profile.path(), [this](const WebHostLine& l) { said.push_back(l); });
        host->onIdle = [this] { ++idle; };
        // The 400 by 300 here is the size LoadLinkPage gives its link, so any point in the view
        // hits it.
        Tell({"open", 1, {"0", "400", "300", "1"}});
        Tell({"show", 1, {"1"}});
        view = host->View(1);
        ASSERT_NE(view, nullptr);
    }
    // The delay is static and outlives the fixture. Restoring it here covers tests that set it to
    // 0, even when a fatal assertion ends them early.
    void TearDown() override { webhost::HostView::SetDiscardDelayMs(20000); }

    void Tell(const WebHostLine& line) { host->Take(line); }

    // The fields of what the host said about view 1 with this verb.
    std::vector<std::string> Said(const std::string& verb) const
    {
        // Only the first field is kept. A line without fields still adds an empty string, so verbs
        // such as "clicked" can be counted by size.
        std::vector<std::string> out;
        for (const WebHostLine& l : said)
            if (l.verb == verb && l.view == 1)
                out.push_back(l.fields.empty() ? std::string() : l.fields[0]);
        return out;
    }

    // A page whose body is one link filling the view; the page logs the keys it gets in its title.
    void LoadLinkPage(const std::string& href, const std::string& extra = {})
    {
        const std::string path = dir.path().toStdString() + "/page.htm";
        const std::string page =
            "<html><body style='margin:0'><a href='" + href + "' " + extra +
            " style='display:block;width:400px;height:300px'>link</a>"
            "<script>document.addEventListener('keydown', e => document.title += '[' + e.key + ']');"
            "</script></body></html>";
        QFile file(QString::fromStdString(path));
        // A fatal assertion in this helper returns from the helper only; the calling test goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(page.data(), qint64(page.size()));
        file.close();
        Tell({"navigate", 1, {"file://" + path}});
        ASSERT_TRUE(test::WaitUntil([&] { return view->IsPageComplete(); }));
        // The engine takes mouse and key events in a child widget, the focus proxy, which may not
        // exist at once. Click and the key tests send their events there, so they need it to be
        // set.
        ASSERT_TRUE(test::WaitUntil([&] { return view->focusProxy() != nullptr; }));
    }

    void Click() { QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, QPoint(100, 100)); }

    // Declared ahead of host, because members are destroyed in reverse order and the profile
    // folder has to outlast the host using it.
    QTemporaryDir profile, dir;
    std::unique_ptr<webhost::Host> host;
    webhost::HostView* view = nullptr;
    std::vector<WebHostLine> said;
    int idle = 0;
};

TEST_F(WebHostTest, ClickedClientLinkReachesTheClientHoverDoesNot)
{
    LoadLinkPage("client:web_dialog:close");
    // Two different points make a real movement over the link, ending where Click will press.
    QTest::mouseMove(view->focusProxy(), QPoint(120, 120));
    QTest::mouseMove(view->focusProxy(), QPoint(100, 100));
    QCoreApplication::processEvents();
    EXPECT_TRUE(Said("client-click").empty());
    EXPECT_TRUE(Said("clicked").empty());
    Click();
    ASSERT_TRUE(test::WaitUntil([&] { return !Said("client-click").empty(); }));
    EXPECT_EQ(Said("client-click"), std::vector<std::string>{"client:web_dialog:close"});
    // The client's view takes the focus, to pass on keys typed with the pointer elsewhere.
    EXPECT_EQ(Said("clicked").size(), 1u);
    // The address is still the test page: the click was handed over and did not navigate the view.
    EXPECT_TRUE(Said("address").back().ends_with("/page.htm")) << Said("address").back();
}

TEST_F(WebHostTest, AScriptCannotRunAClientCommand)
{
    LoadLinkPage("about:blank");
    view->page()->runJavaScript("location.href = 'client:web_dialog:close';");
    // Nothing signals a refused navigation, so a second script serves as a marker. Scripts run in
    // order, so its callback shows that the first has run, and only then does an empty list mean
    // anything.
    bool done = false;
    view->page()->runJavaScript("1", [&](const QVariant&) { done = true; });
    ASSERT_TRUE(test::WaitUntil([&] { return done; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(Said("client-click").empty());
}

TEST_F(WebHostTest, NewWindowGoesToTheClient)
{
    // Nothing has to answer at this address, as the test reads only the address reported.
    LoadLinkPage("http://127.0.0.1:9/promo", "target='_blank'");
    Click();
    ASSERT_TRUE(test::WaitUntil([&] { return !Said("new-window").empty(); }));
    EXPECT_EQ(Said("new-window"), std::vector<std::string>{"http://127.0.0.1:9/promo"});
    EXPECT_TRUE(Said("client-click").empty());
}

TEST_F(WebHostTest, OwnNavigationThatCannotConnectIsReported)
{
    // Port 0 lets the system pick a free port. The address is built before close, since serverPort
    // gives 0 afterwards, and closing leaves a port that should refuse the connection.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const std::string address = "http://127.0.0.1:" + std::to_string(closed.serverPort()) + "/cashier";
    closed.close();
    Tell({"navigate", 1, {address}});
    ASSERT_TRUE(test::WaitUntil([&] { return !Said("failed").empty(); }));
    EXPECT_EQ(Said("failed").front(), address);
    EXPECT_FALSE(view->IsPageComplete());
}

TEST_F(WebHostTest, HistoryAndReloadKeysNeverReachThePageFromTheDisplayOrTheClient)
{
    LoadLinkPage("about:blank");
    view->focusProxy()->setFocus();
    QTest::keyClick(view->focusProxy(), Qt::Key_F5);
    QTest::keyClick(view->focusProxy(), Qt::Key_Left, Qt::AltModifier);
    // Passed on by the client: press, then release.
    for (const char* press : {"1", "0"}) {
        // The fields are press or release, Qt key code, modifier bits and text. The plain "a"
        // below is the control: it must arrive, or the missing F5 and arrows would prove nothing.
        Tell({"key", 1, {press, std::to_string(Qt::Key_F5), "0", ""}});
        Tell({"key", 1, {press, std::to_string(Qt::Key_Right), std::to_string(int(Qt::AltModifier)), ""}});
        Tell({"key", 1, {press, std::to_string(Qt::Key_A), "0", "a"}});
    }
    // Backspace is allowed through and is sent last, so once it shows in the title the earlier
    // keys have had their turn.
    QTest::keyClick(view->focusProxy(), Qt::Key_Backspace);
    ASSERT_TRUE(test::WaitUntil([&] { return view->title().contains("Backspace"); }));
    const std::string title = view->title().toStdString();
    EXPECT_NE(title.find("[a]"), std::string::npos) << title;
    EXPECT_EQ(title.find("F5"), std::string::npos) << title;
    EXPECT_EQ(title.find("ArrowLeft"), std::string::npos) << title;
    EXPECT_EQ(title.find("ArrowRight"), std::string::npos) << title;
    EXPECT_TRUE(Said("address").back().ends_with("/page.htm"));
}

TEST_F(WebHostTest, APageOutOfSightIsFrozenThenDroppedAndTheLastTakesTheHostDown)
{
    LoadLinkPage("client:web_dialog:close");
    EXPECT_GT(view->page()->renderProcessPid(), 0);
    // With no delay the drop follows as soon as the event loop gets to it. The freeze is checked
    // before the loop runs again, so it has to happen within Tell itself.
    webhost::HostView::SetDiscardDelayMs(0);
    Tell({"show", 1, {"0"}});
    EXPECT_TRUE(view->IsFrozen());
    ASSERT_TRUE(test::WaitUntil([&] { return !Said("discarded").empty(); }));
    // From here on view no longer points to a live page, so the test asks the host instead.
    EXPECT_EQ(host->View(1), nullptr);
    ASSERT_TRUE(test::WaitUntil([&] { return idle == 1; }));
    // Lines for the dropped page find nothing; it comes back only when opened again.
    Tell({"show", 1, {"1"}});
    Tell({"navigate", 1, {"about:blank"}});
    EXPECT_EQ(host->View(1), nullptr);
}

TEST_F(WebHostTest, AClosedPageLeavesTheHostIdleAfterTheDelayUnlessAnotherOpens)
{
    // Even at zero delay the idle call waits for the event loop. View 2 opens before the loop
    // runs, so idle stays 0; closing view 2 leaves no page, and idle becomes 1.
    webhost::HostView::SetDiscardDelayMs(0);
    Tell({"close", 1, {}});
    Tell({"open", 2, {"0", "10", "10", "0"}});
    QCoreApplication::processEvents();
    EXPECT_EQ(idle, 0);
    Tell({"close", 2, {}});
    ASSERT_TRUE(test::WaitUntil([&] { return idle == 1; }));
}

} // namespace
