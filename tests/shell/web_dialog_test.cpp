// The client's browser view and web dialog with the web host behind them: client commands and
// new windows as the host reports a click, the client's own failed navigation, the dialog's
// opening, hiding and commands, and the room's cookies.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "framework/dict.h"
#include "platform/ui/web_view.h"
#include "shell/open_address.h"
#include "shell/system_info.h"
#include "shell/web/my_html_view.h"
#include "shell/web/web_dialog.h"
#include "tests/platform/ui/support/web_wait.h"

namespace {

// Each test gets its own page folder and its own list of opened addresses; only the data folder is
// shared by the whole suite.
class WebDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_data = new QTemporaryDir;
        // Set before any test builds a view, so the data paths Qt derives from this variable fall
        // in the temporary folder, not in the user's own.
        qputenv("XDG_DATA_HOME", s_data->path().toUtf8());
    }
    void SetUp() override
    {
        // The hook captures this fixture, so TearDown has to replace it with an empty one before
        // the fixture is destroyed.
        SetOpenAddressHook([this](const TString& a) { opened.push_back(ToStd(a)); });
    }
    void TearDown() override { SetOpenAddressHook({}); }

    std::string WritePage(const std::string& name, const std::string& body)
    {
        const std::string path = dir.path().toStdString() + "/" + name;
        QFile file(QString::fromStdString(path));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const std::string page =
            "<html><head><title>" + name + "</title></head><body style='margin:0'>" + body + "</body></html>";
        file.write(page.data(), qint64(page.size()));
        return path;
    }
    // The link covers 800 by 600 pixels, the size the dialog has once a page is opened, so it
    // fills the whole view.
    static std::string LinkFilling(const std::string& href, const std::string& extra = {})
    {
        return "<a href='" + href + "' " + extra + " style='display:block;width:800px;height:600px'>link</a>";
    }
    // Gives an address where nothing listens: port 0 lets the system choose a free port, and
    // closing the server makes later connections to it fail at once. The port is read before
    // close(), because a server that is not listening reports 0.
    static std::string RefusedAddress()
    {
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost, 0);
        const std::string address = "http://127.0.0.1:" + std::to_string(closed.serverPort()) + "/page";
        closed.close();
        return address;
    }

    static QTemporaryDir* s_data;
    QTemporaryDir dir;
    std::vector<std::string> opened;
};

QTemporaryDir* WebDialogTest::s_data = nullptr;

TEST_F(WebDialogTest, TheCloseLinkHidesTheDialogOnAClickOnly)
{
    ui::Window frame;
    CWebDialog dialog(&frame);
    int closes = 0;
    // The handler hides the dialog itself through ShowPage(0); the counter shows how often the
    // command ran.
    EXPECT_TRUE(
        dialog.RegisterClientCommand("client:web_dialog:close", [&](const std::string&, const ClientUrlParams&) {
            ++closes;
            dialog.ShowPage(0);
            return true;
        }));
    // An ordinary web address is refused as a command name.
    EXPECT_FALSE(
        dialog.RegisterClientCommand("http://x/", [](const std::string&, const ClientUrlParams&) { return true; }));

    const std::string page = WritePage("cashier.htm", LinkFilling("client:web_dialog:close"));
    dialog.OpenPage("Cashier", "file://" + page, true, 1);
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_EQ(dialog.Title(), "Cashier");
    EXPECT_EQ(dialog.size(), QSize(800, 600));
    CMyHtmlView* view = dialog.View();
    ASSERT_NE(view, nullptr);
    // Loading a page that holds the link must not run the command, so the count is checked only
    // after the page is complete.
    ASSERT_TRUE(test::WaitUntil([&] { return view->IsPageComplete(); }));
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(dialog.IsShown());

    // The host tells the click (its own tests click the page).
    view->onClientClick("client:web_dialog:close");
    // Waits for the count instead of reading it at once, so the command may also run later from
    // the event loop.
    ASSERT_TRUE(test::WaitUntil([&] { return closes == 1; }));
    EXPECT_FALSE(dialog.IsShown());
    // Hidden, the view is emptied.
    ASSERT_TRUE(test::WaitUntil([&] { return view->Address() == "about:blank"; }));
}

TEST_F(WebDialogTest, ANewWindowReachesTheOpenAddressHook)
{
    CMyHtmlView view(nullptr, 1);
    view.onNewWindow("http://127.0.0.1:9/promo");
    // Comparing the whole list also catches an address that is reported twice.
    EXPECT_EQ(opened, std::vector<std::string>{"http://127.0.0.1:9/promo"});
}

TEST_F(WebDialogTest, AnUnreachableOwnNavigationShowsTheLocalPageOrOurOwnText)
{
    CMyHtmlView view(nullptr, 1);
    view.resize(800, 600);
    const std::string local = WritePage("clientwelcome.htm", "<p>welcome</p>");
    view.SetLocalPage(local);
    // The refused load is replaced by the local page, and the view's address becomes that of the
    // file.
    view.Navigate(RefusedAddress());
    ASSERT_TRUE(test::WaitUntil([&] { return view.Address() == "file://" + local && view.IsPageComplete(); }));

    // With no file at the local path, the view falls back to a built-in text, recognised here by
    // its title.
    view.SetLocalPage(dir.path().toStdString() + "/missing.htm");
    const std::string address = RefusedAddress() + "?a=<b>";
    view.Navigate(address);
    ASSERT_TRUE(test::WaitUntil([&] { return view.Title() == "Page not available"; }));
    // The address goes into the page's markup, so its special characters must be escaped, each
    // once: "x<b>&" becomes "x&lt;b&gt;&amp;". Escaping the ampersand last would turn "&lt;" into
    // "&amp;lt;".
    EXPECT_NE(UnreachablePage("x<b>&").find("x&lt;b&gt;&amp;"), std::string::npos);
}

TEST_F(WebDialogTest, NavigateViaBlankOneAtATime)
{
    CMyHtmlView view(nullptr, 1);
    const std::string page = WritePage("target.htm", "<p>target</p>");
    EXPECT_TRUE(view.NavigateViaBlank("file://" + page));
    // The first request is still pending, so a second is turned down, even for the same address.
    EXPECT_FALSE(view.NavigateViaBlank("file://" + page));
    // The title is part of the condition because the blank page on the way can also count as
    // complete.
    ASSERT_TRUE(test::WaitUntil(
        [&] { return !view.IsNavigatePending() && view.IsPageComplete() && view.Title() == "target.htm"; }));
    // Accepted again now that the earlier request has finished; an empty address ends on the blank
    // page.
    EXPECT_TRUE(view.NavigateViaBlank(""));
    ASSERT_TRUE(test::WaitUntil([&] { return !view.IsNavigatePending(); }));
    EXPECT_EQ(view.Address(), "about:blank");
}

TEST_F(WebDialogTest, PageStyleAndTheCloseBox)
{
    ui::Window frame;
    CWebDialog dialog(&frame);
    dialog.OpenPage("", "", false, 1);
    EXPECT_EQ(dialog.PageStyle(), 7u);
    dialog.SetPageStyle(CWebDialog::kSizable | CWebDialog::kNoContextMenu, 640, 0);
    // The width takes the given 640, while a height of 0 gives 600 and not an empty dialog.
    EXPECT_EQ(dialog.size(), QSize(640, 600));
    EXPECT_FALSE(dialog.View()->IsContextMenuAllowed());
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    dialog.Close();
    EXPECT_FALSE(dialog.IsShown());
    // Enter does not end it.
    dialog.ShowPage(1);
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_TRUE(dialog.IsShown());
}

TEST_F(WebDialogTest, CookiesAreReadFromTheClientsWebProfile)
{
    // A page of the room that sets a cookie.
    QTcpServer room;
    // Port 0 takes any free port, so the test does not collide with other servers on the machine.
    ASSERT_TRUE(room.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&room, &QTcpServer::newConnection, [&] {
        QTcpSocket* socket = room.nextPendingConnection();
        // The socket is also the connection's context, so the handler goes away together with it.
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            socket->readAll();
            socket->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nSet-Cookie: Refer=abc; Path=/\r\n\r\n"
                          "<html><body>room</body></html>");
            // The reply has no Content-Length, so the body ends where the connection does. Without
            // this call the page would not complete; bytes still waiting are sent before the
            // socket closes.
            socket->disconnectFromHost();
        });
    });
    CMyHtmlView view(nullptr, 1);
    view.Navigate("http://127.0.0.1:" + std::to_string(room.serverPort()) + "/");
    ASSERT_TRUE(test::WaitUntil([&] { return view.IsPageComplete(); }));
    CDict cookies;
    // The address asked for has no port and a deeper path than the page that set the cookie. It
    // still matches, because cookies are not bound to a port and Path=/ covers /poker/. The wait
    // allows for a cookie that reaches the store after the page is complete.
    ASSERT_TRUE(test::WaitUntil([&] { return ReadCookies("http://127.0.0.1/poker/", cookies); }));
    TString value;
    // The cookie was set as "Refer" and is found as "refer".
    EXPECT_TRUE(cookies.Get("refer", value));
    EXPECT_EQ(value, "abc");
    // Another site's cookies are not this one's.
    CDict none;
    EXPECT_FALSE(ReadCookies("http://example.invalid/", none));
}

} // namespace
