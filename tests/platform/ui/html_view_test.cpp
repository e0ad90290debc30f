// The local page view: what it loads, what it refuses to fetch, how it shows cp1252 pages and
// what a click tells its owner.
#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <string>
#include <utility>
#include <vector>

#include "platform/sys/file_io.h"
#include "platform/ui/html_view.h"
#include "platform/ui/window.h"

namespace {

// Drives a real ui::HtmlView on a live window and compares its text, scroll bar and notifications
// with what each test expects. Owner hosts the view and logs a click together with the link it can
// read at that moment, while RecordingView logs the resource requests and hands them on to the
// real loader. Pages reach the view as a string through SetPage or as a file that Write put into a
// temporary directory, and LongPage makes one far taller than the 300-pixel view so that scrolling
// can be measured.
constexpr uint32_t kViewId = 1200;

class Owner : public ui::Window {
public:
    Owner()
    {
        MoveTo(ui::Rect{0, 0, 420, 320});
        view = new ui::HtmlView(this, kViewId);
        view->setGeometry(0, 0, 400, 300);
        Show();
    }
    ui::HtmlView* view;
    std::vector<std::pair<uint32_t, std::string>> clicks; // (code, link read at the notification)

protected:
    void OnNotify(uint32_t id, uint32_t code) override
    {
        EXPECT_EQ(id, kViewId);
        // The link is read inside the notification, so the tests also prove that ClickedLink is
        // set before the owner is told.
        clicks.emplace_back(code, view->ClickedLink());
    }
};

// Records what the page asked for; the fetching stays the view's.
class RecordingView : public ui::HtmlView {
public:
    using HtmlView::HtmlView;
    std::vector<QUrl> asked;
    // The name is recorded before the base class decides, so refused addresses are listed along
    // with loaded ones.
    QVariant loadResource(int type, const QUrl& name) override
    {
        asked.push_back(name);
        return HtmlView::loadResource(type, name);
    }
};

std::string Path(const QTemporaryDir& dir, const char* name)
{
    return dir.filePath(QString::fromLatin1(name)).toStdString();
}

// The bytes go out as given, which lets a test write cp1252 characters. The stream is closed
// before the check so that a failed flush counts too.
void Write(const std::string& path, const std::string& bytes)
{
    platform::OutFileStream out(path);
    out << bytes;
    out.close();
    ASSERT_TRUE(out);
}

std::string LongPage(int paragraphs, const std::string& middle = {})
{
    std::string page = "<html><body>";
    for (int i = 0; i < paragraphs; ++i) {
        // The extra markup goes in front of paragraph 450 of 600, or 465 of 620, which is three
        // quarters of the way down. With no paragraphs it is left out.
        if (i == paragraphs * 3 / 4)
            page += middle;
        page += "<p>Hand " + std::to_string(i) + ": Seat 3 calls 2.50, the flop comes Ah Kd 7c</p>\r\n";
    }
    return page + "</body></html>";
}

TEST(HtmlView, FetchesNothingFromTheNetworkAndLoadsLocalImages)
{
    // A live listener on a free local port stands behind the remote addresses, so a fetch would
    // show up as a real connection and not just as an error.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const std::string remote = "127.0.0.1:" + std::to_string(server.serverPort());
    QTemporaryDir dir;
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(dir.filePath("red.png")));

    Owner owner;
    auto* view = new RecordingView(&owner, kViewId);
    view->setGeometry(0, 0, 400, 300);
    view->show();
    view->SetPage("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"http://" + remote +
                      "/room.css\"></head><body>"
                      "<img src=\"http://" +
                      remote + "/a.png\"><img src=\"https://" + remote + "/b.png\"><img src=\"red.png\">" +
                      "</body></html>",
                  dir.path().toStdString());
    // Grabbing the viewport lays out and paints the page, so the images have been asked for before
    // the count. Processing events then gives a delayed fetch its chance to start.
    const QImage shown = view->viewport()->grab().toImage();
    QCoreApplication::processEvents();

    // The page did ask for all four; only the local file was read, and no connection came.
    EXPECT_EQ(view->asked.size(), 4u);
    EXPECT_FALSE(server.waitForNewConnection(0));
    bool sawRed = false;
    // The saved picture is 40 pixels high, so the top 80 rows are searched, and the search ends at
    // the first pure red pixel.
    for (int x = 0; x < shown.width() && !sawRed; ++x)
        for (int y = 0; y < 80 && !sawRed; ++y)
            sawRed = shown.pixelColor(x, y) == QColor(Qt::red);
    EXPECT_TRUE(sawRed);
    // Direct calls show the rule without a page: a qrc address yields no bytes, while a local file
    // yields its raw content, recognised by the PNG signature.
    EXPECT_TRUE(view->loadResource(QTextDocument::ImageResource, QUrl("qrc:/x.png")).toByteArray().isEmpty());
    EXPECT_EQ(view->loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile(dir.filePath("red.png")))
                  .toByteArray()
                  .left(4),
              QByteArray("\x89PNG"));
}

TEST(HtmlView, DecodesThePageThroughTheWindows1252TableWhateverItDeclares)
{
    QTemporaryDir dir;
    const std::string path = Path(dir, "page.html");
    // Bytes 80, E9, 93 and 94 are the euro sign, e acute and the curly quotes in cp1252. In this
    // order they are not valid UTF-8, so obeying the declared charset would spoil the text.
    Write(path, "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"></head>"
                "<body>\x80 5 caf\xE9 \x93quoted\x94</body></html>");
    Owner owner;
    ASSERT_TRUE(owner.view->LoadFile(path));
    EXPECT_EQ(owner.view->toPlainText(), QString::fromUtf8("€ 5 café “quoted”"));
    // A missing file and a directory both make LoadFile return false, and the page already shown
    // must survive both.
    EXPECT_FALSE(owner.view->LoadFile(Path(dir, "missing.html")));
    EXPECT_FALSE(owner.view->LoadFile(dir.path().toStdString()));
    EXPECT_EQ(owner.view->toPlainText(), QString::fromUtf8("€ 5 café “quoted”"));
}

TEST(HtmlView, GoesToAnAnchorAndReloadsAtTheSameScrollPosition)
{
    QTemporaryDir dir;
    const std::string path = Path(dir, "history.html");
    Write(path, LongPage(600, "<a name=\"[Caf\xE9]~77~0.25/0.50\"></a><p>the hand</p>"));
    Owner owner;
    QScrollBar* bar = owner.view->verticalScrollBar();
    ASSERT_TRUE(owner.view->LoadFile(path));
    EXPECT_EQ(bar->value(), 0);
    // The anchor is given in the same raw cp1252 bytes as the page holds, so it is found only if
    // both sides are decoded alike.
    owner.view->GoToAnchor("[Caf\xE9]~77~0.25/0.50");
    EXPECT_GT(bar->value(), bar->maximum() / 2);

    // A hand more at the end, as the log rewrites its page.
    const int at = bar->value();
    // The longer page moves the anchor from paragraph 450 to 465. An unchanged bar value therefore
    // means that Reload kept the scroll position and did not jump to the anchor again.
    Write(path, LongPage(620, "<a name=\"[Caf\xE9]~77~0.25/0.50\"></a><p>the hand</p>"));
    ASSERT_TRUE(owner.view->Reload());
    EXPECT_EQ(bar->value(), at);
    EXPECT_TRUE(owner.view->toPlainText().contains("Hand 619:"));

    // This page comes from a string with no file of its own, and Reload must still succeed and
    // hold the position.
    owner.view->SetPage(LongPage(600));
    bar->setValue(bar->maximum() * 2 / 3);
    const int there = bar->value();
    ASSERT_TRUE(owner.view->Reload());
    EXPECT_EQ(bar->value(), there);
}

TEST(HtmlView, AClickIsToldToTheOwnerAndFollowedNowhere)
{
    QTemporaryDir dir;
    const std::string path = Path(dir, "CurrentHandHistory.html");
    const std::string file = QUrl::fromLocalFile(QString::fromStdString(path)).toString().toStdString();
    struct Case {
        std::string href;
        std::string told; // empty: not told
    };
    // Schemes are compared without regard to case: HTTPS is told in lower case, and JavaScript is
    // dropped like javascript. A bare fragment is told as the page's file address plus the
    // fragment.
    const std::vector<Case> cases = {
        {"http://room.test/cashier?a=1", "http://room.test/cashier?a=1"},
        {"HTTPS://room.test/", "https://room.test/"},
        {"about:blank", "about:blank"},
        {"client:close", "client:close"},
        {"#[T]~12", file + "#[T]~12"},
        {"javascript:alert(1)", ""},
        {"JavaScript:void(0)", ""},
        {"vbscript:x", ""},
        {"data:text/html,<b>x</b>", ""},
        {"mailto:a@room.test", ""},
        {"ftp://room.test/f", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.href);
        Write(path, "<html><body><p><a href=\"" + c.href + "\">LINKLINKLINK</a></p></body></html>");
        Owner owner;
        ASSERT_TRUE(owner.view->LoadFile(path));
        QTextCursor word = owner.view->document()->find("LINKLINKLINK");
        ASSERT_FALSE(word.isNull());
        // The found word is 12 letters long, so six letters in is its middle and the click lands
        // well inside the link.
        word.setPosition(word.selectionStart() + 6);
        const QPoint at = owner.view->cursorRect(word).center();
        const QString before = owner.view->toHtml();

        // Hovering over the link must not notify, so the log is still empty before the click.
        QTest::mouseMove(owner.view->viewport(), at);
        EXPECT_TRUE(owner.clicks.empty());
        QTest::mouseClick(owner.view->viewport(), Qt::LeftButton, {}, at);
        if (c.told.empty()) {
            EXPECT_TRUE(owner.clicks.empty());
        } else {
            ASSERT_EQ(owner.clicks.size(), 1u);
            EXPECT_EQ(owner.clicks[0].first, ui::HtmlView::kNotifyLinkClick);
            EXPECT_EQ(owner.clicks[0].second, c.told);
        }
        // The source is empty after LoadFile, so a value here, or changed HTML, would mean that
        // the click had navigated.
        EXPECT_EQ(owner.view->toHtml(), before);
        EXPECT_TRUE(owner.view->source().isEmpty());
    }
}

} // namespace
