// The room's pages in the client's browser, which draws only on a real screen: these scenes run
// on a virtual screen of their own (CTest label "browser"). The lobby's welcome page, and the
// cashier: Deposit asks the room for a token, and the web dialog opens the room's cashier page
// with it. The pages are drawn by the web host into the client's windows: what shows is read
// back from the screen, not from the client's own drawing.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QSet>
#include <QTimer>

#include <sys/resource.h>

#include <csignal>

#include <filesystem>

#include <string>

#include "lobby/lobby_dlg.h"
#include "lobby/tabs/lobby_page_host.h"
#include "platform/ui/message_box.h"
#include "platform/ui/web_host_client.h"
#include "platform/ui/web_view.h"
#include "platform/ui/window.h"
#include "shell/main_frame.h"
#include "shell/web/my_html_view.h"
#include "shell/web/web_dialog.h"
#include "tests/live/live_scene.h"

namespace live {
namespace {

class WebPagesScene : public Scene {};

constexpr uint32_t kCmdDeposit = 32780;

// The screen's pixels where the widget is (asking for its own window would make one).
QPixmap FromScreen(QWidget& widget)
{
    const QPoint at = widget.mapToGlobal(QPoint(0, 0));
    return widget.screen()->grabWindow(0, at.x(), at.y(), widget.width(), widget.height());
}

// A window as it shows on the screen, the host's page in it.
void ShotFromScreen(QWidget& window, const std::string& name)
{
    std::filesystem::create_directories(ShotFolder());
    EXPECT_TRUE(FromScreen(window).save(QString::fromStdString(ShotFolder() + "/" + name + ".png"))) << name;
}

// A view that has loaded its page and drawn it: the screen holds the page's text, not one fill.
bool PageDrawn(ui::WebView& view, const std::string& address)
{
    if (!view.isVisible() || !view.IsPageComplete() || view.Address().rfind(address, 0) != 0)
        return false;
    const QImage image = FromScreen(view).toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height() && colours.size() < 16; y += 3)
        for (int x = 0; x < image.width() && colours.size() < 16; x += 3)
            colours.insert(image.pixel(x, y));
    return colours.size() >= 16;
}

// The screen shows the window's own drawing again outside its web views (a box that closed over
// it leaves its pixels until the window draws again), bar a few (the clock ticks).
bool ShowsItsOwnDrawing(QWidget& window)
{
    const QImage own = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage screen = FromScreen(window).toImage().convertToFormat(QImage::Format_RGB32);
    if (own.size() != screen.size())
        return false;
    QRegion pages;
    for (auto* view : window.findChildren<ui::WebView*>())
        if (view->isVisible())
            pages += QRect(view->mapTo(&window, QPoint(0, 0)), view->size());
    int same = 0, all = 0;
    for (int y = 0; y < own.height(); y += 3)
        for (int x = 0; x < own.width(); x += 3)
            if (!pages.contains(QPoint(x, y))) {
                ++all;
                same += own.pixel(x, y) == screen.pixel(x, y);
            }
    return all > 0 && same * 100 >= all * 98;
}

std::string Shown(ui::WebView* view)
{
    return view ? view->Address() + (view->IsPageComplete() ? ", loaded" : ", loading") : "no view";
}

// The lobby's welcome page once the room's page is drawn in it.
ui::WebView& AwaitWelcomePage(ui::Window& lobby, const std::string& room)
{
    ui::WebView* welcome = nullptr;
    WaitFor(
        "the room's welcome page drawn in the lobby",
        [&] {
            for (auto* view : lobby.findChildren<ui::WebView*>())
                if (view->isVisible())
                    welcome = view;
            return welcome && PageDrawn(*welcome, room);
        },
        kBoundMs, [&] { return Shown(welcome); });
    return *welcome;
}

TEST_F(WebPagesScene, WelcomeAndCashierPages)
{
    StartClient();
    LogIn();
    const std::string room = "http://127.0.0.1:" + std::to_string(Room().HttpPort()) + "/";

    ui::Window& lobby = LobbyTab(0);
    ui::WebView* welcome = &AwaitWelcomePage(lobby, room);
    // On a screen the client shows what's new over the lobby once logged in: its page too, then
    // the lobby as it shows once that is closed.
    ui::Window& whatsNew = AwaitWindow("What's new at .*");
    ui::WebView* news = whatsNew.findChild<ui::WebView*>();
    ASSERT_NE(news, nullptr);
    WaitFor(
        "the room's news page drawn", [&] { return PageDrawn(*news, room); }, kBoundMs, [&] { return Shown(news); });
    ShotFromScreen(whatsNew, "whats-new");
    whatsNew.close();
    AwaitWindowGone("What's new at .*");
    // Where the box was, the lobby draws itself again and the host its page.
    WaitFor("the lobby drawn again where what's new was", [&] { return ShowsItsOwnDrawing(lobby); });
    WaitFor("the welcome page drawn again", [&] { return PageDrawn(*welcome, room); });
    ShotFromScreen(lobby, "lobby-welcome");

    const size_t from = RoomLineCount();
    ChooseMenu(lobby, kCmdDeposit);
    AwaitRoomLine("cashier: token for demo", from);
    ui::Window& cashier = AwaitWindow("Cashier");
    auto& dialog = dynamic_cast<CWebDialog&>(cashier);
    WaitFor(
        "the room's cashier page drawn",
        [&] { return dialog.View() && PageDrawn(*dialog.View(), room + "poker/action.php"); }, kBoundMs,
        [&] { return Shown(dialog.View()); });
    EXPECT_NE(dialog.View()->Address().find("token="), std::string::npos) << dialog.View()->Address();
    EXPECT_NE(dialog.View()->Address().find("&SkinID="), std::string::npos) << dialog.View()->Address();
    ShotFromScreen(cashier, "cashier-page");
    cashier.close();
    AwaitWindowGone("Cashier");
}

// Out of sight a while, the welcome page is discarded and the web host ends with it; the page
// shows again when its tab does.
TEST_F(WebPagesScene, WelcomePageLeavesNoBrowserBehindAndComesBack)
{
    ui::WebView::SetDiscardDelayMs(1000);
    StartClient();
    LogIn();
    const std::string room = "http://127.0.0.1:" + std::to_string(Room().HttpPort()) + "/";
    ui::Window& lobby = Lobby();
    ui::WebView* welcome = &AwaitWelcomePage(lobby, room);
    ui::Window& whatsNew = AwaitWindow("What's new at .*");
    whatsNew.close();
    AwaitWindowGone("What's new at .*");

    LobbyTab(lobbytab::kTables);
    ui::WebHostClient& host = ui::WebHostClient::Get();
    WaitFor(
        "the web host to end with its pages out of sight", [&] { return !host.IsRunning(); }, kBoundMs,
        [&] { return "web host " + std::to_string(host.ProcessId()) + ", welcome " + Shown(welcome); });

    LobbyTab(lobbytab::kWelcome);
    WaitFor(
        "the welcome page drawn again", [&] { return PageDrawn(*welcome, room); }, kBoundMs,
        [&] { return Shown(welcome); });
    EXPECT_FALSE(welcome->IsSuspended());
}

// The settings saved at exit on a full disk (the process's file size limit at nothing): the
// lobby has closed by then, so the client's box stands alone on the screen, drawn whole, with
// no lobby (nor its welcome page) left behind it.
TEST_F(WebPagesScene, SettingsBoxAtExitStandsAlone)
{
    StartClient();
    LogIn();
    const std::string room = "http://127.0.0.1:" + std::to_string(Room().HttpPort()) + "/";
    ui::Window& lobby = LobbyTab(0);
    AwaitWelcomePage(lobby, room);
    // A change kept in memory until the settings are saved at exit: bets off the tables.
    constexpr uint32_t kShowBetAmounts = 0x8036;
    ChooseMenu(lobby, kShowBetAmounts);

    struct rlimit before {};
    ::getrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, SIG_IGN);
    std::string seen = "no box";
    bool shown = false;
    ui::MessageBoxHook hook;
    hook = [&](const ui::MessageBoxRequest& r) {
        if (r.caption != "Settings error")
            return r.buttons == ui::Buttons::YesNo ? ui::Answer::Yes : ui::Answer::Ok;
        // The client's own box, shown; shot from the screen once it has drawn itself.
        QTimer watch;
        watch.setInterval(20);
        QElapsedTimer waited;
        waited.start();
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QMessageBox* box = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* b = qobject_cast<QMessageBox*>(top);
                    b && b->isVisible() && b->windowTitle() == "Settings error")
                    box = b;
            const bool drawn = box && ShowsItsOwnDrawing(*box);
            seen = std::string(!box    ? "no box"
                               : drawn ? "the box drawn"
                                       : "the box not drawn") +
                   (lobby.isVisible() ? ", the lobby still shown" : "");
            if (!box || ((!drawn || lobby.isVisible()) && waited.elapsed() < kBoundMs))
                return;
            watch.stop();
            shown = drawn && !lobby.isVisible();
            ::setrlimit(RLIMIT_FSIZE, &before);
            ShotFromScreen(*box, "exit-settings-box");
            box->button(QMessageBox::Retry)->click();
        });
        watch.start();
        ui::SetMessageBoxHook({});
        ui::MessageBoxHook fallback = ui::SetDefaultMessageBoxHook({});
        const ui::Answer answer = ui::MessageBox(r.owner, r.text, r.caption, r.buttons, r.icon, r.topmost);
        ui::SetDefaultMessageBoxHook(std::move(fallback));
        ui::SetMessageBoxHook(hook);
        return answer;
    };
    ui::SetMessageBoxHook(hook);
    struct rlimit full = before;
    full.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    ChooseMenu(lobby, CLobbyDlg::kCmdExit);
    WaitFor("the client to end after the lobby's Exit", [&] { return Frame().IsTornDown(); });
    ::setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_TRUE(shown) << "the settings box at exit: " << seen;
}

} // namespace
} // namespace live
