// The client on a desktop: a window manager frames, places and stacks its windows. What the
// player sees there is read back from the X server as the window manager has it (frames, the
// stacking order, the windows' states, the input focus), not from the client's own idea of it.
// The program runs on a virtual screen with a window manager (its CTest environment sets the
// size); each scene checks it has the screen it needs.
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>

#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <set>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "community/chat/chat_window.h"
#include "community/chat/manager_chat_dlg.h"
#include "framework/tstring.h"
#include "gfx/msg_box.h"
#include "lobby/tables/table_tab.h"
#include "lobby/lists/table_list_ctrl.h"
#include "lobby/tables/view_requests.h"
#include "lobby/tabs/lobby_page_host.h"
#include "platform/sys/folders.h"
#include "platform/ui/button.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/single_instance.h"
#include "platform/ui/web_view.h"
#include "platform/ui/window.h"
#include "protocol/replay_file.h"
#include "shell/cashier/buy_in_dlg.h"
#include "shell/client_app.h"
#include "shell/main_frame.h"
#include "shell/login_dialog.h"
#include "shell/splash_window.h"
#include "table/dialog_table.h"
#include "table/side_panel/control_dlg.h"
#include "table/model/hand_state.h"
#include "table/model/seat_model.h"
#include "tests/live/live_desktop.h"
#include "tests/live/live_scene.h"
#include "tests/live/table_drawn.h"

namespace live {
namespace {

std::string Size(const QRect& r)
{
    return std::to_string(r.width()) + "x" + std::to_string(r.height());
}

QRect ScreenRect()
{
    return QGuiApplication::primaryScreen()->geometry();
}

// The whole screen as the X server shows it, frames and title bars included (a window's own
// grab has neither).
void ScreenShot(const std::string& name)
{
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    const std::string path = ShotFolder() + "/" + name + ".png";
    if (!screen.save(QString::fromStdString(path)))
        throw SceneFailure("could not write " + path);
}

// The screen's pixels where the widget is.
QImage OnScreen(QWidget& widget)
{
    const QPoint at = widget.mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, at.x(), at.y(), widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The room's page loaded in the view (as the web host told the client) and drawn where the view
// shows: its light ground under most of the view's points that no window in over covers.
bool PageOnScreen(ui::WebView& view, const std::vector<QRect>& over = {})
{
    if (!view.isVisible() || !view.IsPageComplete() || view.Address().rfind("http", 0) != 0)
        return false;
    const QImage image = OnScreen(view);
    const QPoint at = view.mapToGlobal(QPoint(0, 0));
    int light = 0, all = 0;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) {
            if (std::any_of(over.begin(), over.end(), [&](const QRect& r) { return r.contains(at + QPoint(x, y)); }))
                continue;
            const QRgb pixel = image.pixel(x, y);
            ++all;
            light += qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200;
        }
    return all > 0 && light * 2 > all;
}

// The window shows its own drawing on the screen: one just mapped shows what lay there before
// until it has drawn itself.
bool DrawnOnScreen(QWidget& window)
{
    const QImage own = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage screen = OnScreen(window);
    if (own.size() != screen.size())
        return false;
    int same = 0, all = 0;
    for (int y = 0; y < own.height(); y += 3)
        for (int x = 0; x < own.width(); x += 3, ++all)
            same += own.pixel(x, y) == screen.pixel(x, y);
    return all > 0 && same * 100 >= all * 98;
}

std::string PageState(ui::WebView* view)
{
    return view ? view->Address() + (view->IsPageComplete() ? ", loaded" : ", loading") : "no view";
}

// The window manager has framed the window, shown and not minimised.
bool Framed(QWidget& window)
{
    const desktop::Frame frame = desktop::FrameOf(window);
    return frame.outer.isValid() && frame.outer != frame.client && !desktop::HasState(window, "_NET_WM_STATE_HIDDEN");
}

void AwaitFramed(QWidget& window, const std::string& what)
{
    WaitFor(
        what + " framed by the window manager", [&] { return Framed(window); }, kBoundMs,
        [&] { return desktop::Describe(window); });
}

bool Hidden(QWidget& window)
{
    return desktop::HasState(window, "_NET_WM_STATE_HIDDEN");
}

// Shown by the window manager (in its stacking order, not minimised), framed or not.
bool Mapped(QWidget& window)
{
    return window.isVisible() && desktop::StackIndex(window) >= 0 && !Hidden(window);
}

void AwaitAbove(QWidget& upper, QWidget& lower, const std::string& what)
{
    WaitFor(
        what, [&] { return Mapped(upper) && desktop::StackIndex(upper) > desktop::StackIndex(lower); }, kBoundMs,
        [&] { return desktop::Describe(upper) + "; " + desktop::Describe(lower); });
}

// A dialog as the player sees it: framed, whole on the screen, above its owner and with its
// middle over the owner's frame.
void ExpectOverOwner(QWidget& dialog, QWidget& owner, const std::string& what)
{
    AwaitFramed(dialog, what);
    AwaitAbove(dialog, owner, what + " above its owner");
    const desktop::Frame shown = desktop::FrameOf(dialog);
    const std::string seen = "\n  " + desktop::Describe(dialog) + "\n  " + desktop::Describe(owner);
    EXPECT_TRUE(ScreenRect().contains(shown.outer)) << what << " off screen" << seen;
    EXPECT_TRUE(desktop::FrameOf(owner).outer.contains(shown.outer.center())) << what << " not over its owner" << seen;
}

// A free seat of the table once its first state is in; -1 while there is none.
int FreeSeat(CDialogTable& table)
{
    const CTable* seats = table.Seats();
    if (!table.Hand() || !table.Hand()->SeatInput())
        return -1;
    for (int32_t s = 0; seats && s < seats->SeatCount(); ++s)
        if (seats->Seat(s)->occupant == kEmptySeat && seats->Seat(s)->hit.right > seats->Seat(s)->hit.left)
            return s;
    return -1;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Keys pressed on the X server, as a keyboard sends them to the window with the input focus.
void TypeOnKeyboard(const QStringList& arguments)
{
    QProcess keys;
    keys.start("xdotool", arguments);
    WaitFor("xdotool " + arguments.join(' ').toStdString(), [&] { return keys.state() == QProcess::NotRunning; });
    if (keys.exitStatus() != QProcess::NormalExit || keys.exitCode() != 0)
        throw SceneFailure("xdotool failed: " + keys.readAllStandardError().toStdString());
}

class DesktopScene : public Scene {
protected:
    void SetUp() override
    {
        Scene::SetUp();
        WaitFor("a window manager on the screen (this scene needs one)", [] { return desktop::HasWindowManager(); });
    }

    // The lobby brought back from the window manager's hiding, until the condition holds too.
    void RestoreLobby(ui::Window& lobby, const std::string& what, const std::function<bool()>& also)
    {
        lobby.showNormal();
        int waits = 0;
        WaitFor(
            what,
            [&] {
                // Asked again now and then, as a person clicks again: a restore asked while the
                // window manager still hides it can be lost.
                if (++waits % 100 == 0 && Hidden(lobby))
                    lobby.showNormal();
                return Framed(lobby) && also();
            },
            kBoundMs, [&] { return desktop::Describe(lobby); });
    }

    // Opens the ring tables of the shown list's rows one after another, as a player does from
    // the lobby: each opening puts the lobby away, and the player brings it back for the next.
    std::vector<CDialogTable*> OpenTablesFromLobby(int count, const std::string& skip = {})
    {
        ui::Window& lobby = LobbyTab(lobbytab::kTables);
        Click(Named(lobby, "pane" + std::to_string(pane::kRing)));
        std::vector<CDialogTable*> tables;
        std::set<std::string> open = {skip};
        while (int(tables.size()) < count) {
            if (!tables.empty())
                RestoreLobby(lobby, "the lobby restored", [] { return true; });
            // The list the lobby shows now (its refreshes may have made a new one, in another
            // order): its first table not open yet.
            QWidget& list = AwaitLobbyList(lobby, 0, view::kRingViews, "ring tables");
            int row = 0;
            while (row < RowCount(list) && open.count(CellText(list, row, 0)))
                ++row;
            if (row == RowCount(list))
                throw SceneFailure("too few ring tables in the lobby");
            ClickRow(list, row);
            const int64_t picked = dynamic_cast<CTableListCtrl&>(list).SelectedTable();
            if (picked == CTableListCtrl::kNoTable || CellText(list, row, 0) != RoomTable(uint32_t(picked)).name)
                throw SceneFailure("the lobby picked another table than row " + std::to_string(row) + " shows");
            const size_t from = RoomLineCount();
            // What the lobby's Open Table does with the row picked. The button itself is not
            // clicked here: a synthetic click on it again while a table opens is sometimes lost
            // in this program (not with the X server's own clicks), which is not what this
            // scene is about.
            Frame().Dispatcher().CanJoinAnotherTable(TString(std::to_string(picked)));
            const std::string opened = Room().RoomLines()[AwaitRoomLine(": opened ", from)];
            const TableRef ref = RoomTable(uint32_t(std::stoul(opened.substr(opened.find(": opened ") + 9))));
            CDialogTable& table = AwaitTable(ref);
            open.insert(ref.name);
            const std::string what = "table " + std::to_string(tables.size() + 1);
            AwaitFramed(table, what);
            // Opening a table puts the lobby away: the window manager hides it.
            WaitFor(
                "the lobby minimised after " + what, [&] { return Hidden(lobby); }, kBoundMs,
                [&] { return desktop::Describe(lobby); });
            tables.push_back(&table);
        }
        return tables;
    }

    // On a small screen the chat window comes with a table: framed, whole on the screen, above
    // the table and off every seat's plate there.
    void ExpectChatOffTheSeats(CDialogTable& table)
    {
        C86ChatDlg* chat = nullptr;
        WaitFor("the chat window shown", [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* window = dynamic_cast<C86ChatDlg*>(top); window && window->isVisible())
                    chat = window;
            return chat && Framed(*chat);
        });
        AwaitAbove(*chat, table, "the chat window above the table");
        const CTable* seats = table.Seats();
        WaitFor("every seat's plate drawn", [&] {
            for (int32_t s = 0; seats && s < seats->SeatCount(); ++s)
                if (SeatPlateAreas(table, s).empty())
                    return false;
            return seats != nullptr;
        });
        const QRect shown = desktop::FrameOf(*chat).outer;
        const QPoint origin = desktop::FrameOf(table).client.topLeft();
        const std::string seen = "\n  " + desktop::Describe(*chat) + "\n  " + desktop::Describe(table);
        EXPECT_TRUE(ScreenRect().contains(shown)) << "the chat window off screen" << seen;
        for (int32_t s = 0; s < seats->SeatCount(); ++s)
            for (const ui::Rect& plate : SeatPlateAreas(table, s)) {
                const QRect on(origin + QPoint(plate.left, plate.top), QSize(plate.Width(), plate.Height()));
                EXPECT_FALSE(shown.intersects(on)) << "the chat window over seat " << s << "'s plate at " << on.x()
                                                   << "," << on.y() << " " << Size(on) << seen;
            }
    }

    // Four tables opened in turn: on a screen above 800 x 600 each lies one title bar below the
    // last, on screen, above the ones before; on a smaller one none is moved.
    void TablesOpenedInTurn(const QSize& screen)
    {
        ASSERT_EQ(ScreenRect().size(), screen) << "this scene needs a screen of " << Size(QRect({}, screen));
        StartClient();
        LogIn();
        const std::vector<CDialogTable*> tables = OpenTablesFromLobby(4);
        std::vector<desktop::Frame> frames;
        std::string seen;
        for (CDialogTable* table : tables) {
            frames.push_back(desktop::FrameOf(*table));
            seen += "\n  " + desktop::Describe(*table);
        }
        const bool small = screen.width() <= 800 || screen.height() <= 600;
        if (small)
            ExpectChatOffTheSeats(*tables.back());
        // The shot shows the front table's players, not a felt framed before its state came.
        WaitFor("the front table's players seated", [&] {
            const CTable* seats = tables.back()->Seats();
            for (int32_t s = 0; seats && s < seats->SeatCount(); ++s)
                if (seats->Seat(s)->occupant >= 0)
                    return true;
            return false;
        });
        ScreenShot("desktop-tables-" + Size(ScreenRect()));
        for (size_t i = 0; i < tables.size(); ++i) {
            CDialogTable& table = *tables[i];
            if (CControlDlg* panel = table.SidePanel(); panel && panel->isVisible()) {
                EXPECT_TRUE(ScreenRect().contains(desktop::FrameOf(*panel).outer))
                    << "the side panel of table " << i + 1 << " off screen: " << desktop::Describe(*panel) << seen;
            }
            if (small) {
                // The client moves none: each opens where the first did.
                EXPECT_EQ(frames[i].outer.topLeft(), frames[0].outer.topLeft())
                    << "table " << i + 1 << " moved on a small screen" << seen;
                continue;
            }
            EXPECT_TRUE(ScreenRect().contains(frames[i].outer)) << "table " << i + 1 << " off screen" << seen;
            EXPECT_TRUE(desktop::PlacedByClient(table)) << "table " << i + 1 << " left to the window manager" << seen;
            if (i == 0)
                continue;
            EXPECT_GT(frames[i - 1].client.top(), frames[i - 1].outer.top()) << "no title bar" << seen;
            EXPECT_EQ(frames[i].outer.topLeft(), QPoint(frames[i - 1].outer.left(), frames[i - 1].client.top()))
                << "table " << i + 1 << " not one title bar below table " << i << seen;
            EXPECT_GT(desktop::StackIndex(table), desktop::StackIndex(*tables[i - 1]))
                << "table " << i + 1 << " under table " << i << seen;
        }
        // The lobby comes back where it was, above the tables.
        ui::Window& lobby = Lobby();
        const desktop::Frame before = desktop::FrameOf(*tables.back());
        RestoreLobby(lobby, "the lobby restored above the tables",
                     [&] { return desktop::StackIndex(lobby) > desktop::StackIndex(*tables.back()); });
        EXPECT_EQ(desktop::FrameOf(*tables.back()).outer, before.outer) << "restoring the lobby moved a table";
    }
};

class SeatedDesktopScene : public DesktopScene {
protected:
    RoomSetup Seating() override
    {
        RoomSetup setup;
        setup.open = {"demo:10001", "demo:40001"};
        return setup;
    }
};

class WatchingDesktopScene : public DesktopScene {
protected:
    RoomSetup Seating() override
    {
        RoomSetup setup;
        setup.open = {"demo:10001"};
        setup.seatDemo = false;
        return setup;
    }
};

TEST_F(DesktopScene, TablesOpenedInTurnAt1280x800)
{
    TablesOpenedInTurn({1280, 800});
}

TEST_F(DesktopScene, TablesOpenedInTurnAt1024x768)
{
    TablesOpenedInTurn({1024, 768});
}

TEST_F(DesktopScene, TablesOpenedInTurnAt800x600)
{
    TablesOpenedInTurn({800, 600});
}

// The keyboard's input lands where the player types. What's new shows from the start and once
// more as the client connects, never taking the keyboard from the log-in dialog: the player
// types his name, Tab goes on to the password and Enter logs in, all without a click.
TEST_F(DesktopScene, LogInTypedOnTheKeyboard)
{
    StartClient();
    auto& login = dynamic_cast<CLoginDlg&>(AwaitWindow("Login"));
    AwaitFramed(login, "the log-in dialog");
    ui::Window& whatsNew = AwaitWindow("What's new at .*");
    AwaitFramed(whatsNew, "the what's-new window");
    // The game link up (its keep-alive runs from then), and the frame's step it posted (what's
    // new once more) handled.
    WaitFor("the game link up", [&] { return Frame().HasTimer(LinkSupervisor::kKeepAliveTimer); });
    bool stepped = false;
    QMetaObject::invokeMethod(
        &Frame(), [&] { stepped = true; }, Qt::QueuedConnection);
    WaitFor("the frame's step after the link-up", [&] { return stepped; });
    auto& name = dynamic_cast<ui::EditBox&>(Named(login, "screenName"));
    auto& password = dynamic_cast<ui::EditBox&>(Named(login, "password"));
    const auto shown = [&] {
        std::string out = "name \"" + name.Text() + "\", password \"" + password.Text() + "\"";
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible())
                out += "\n  " + desktop::Describe(*top) + (desktop::HasInputFocus(*top) ? " (focus)" : "");
        return out;
    };
    WaitFor(
        "the log-in dialog active with the keyboard's focus in the screen name",
        [&] {
            return desktop::ActiveWindow() == desktop::NativeId(login) && desktop::HasInputFocus(login) &&
                   QApplication::focusWidget() == name.Line();
        },
        kBoundMs, shown);
    EXPECT_TRUE(Framed(whatsNew)) << "what's new is not up: " << shown();
    EXPECT_GT(desktop::StackIndex(login), desktop::StackIndex(whatsNew))
        << "what's new over the log-in dialog" << shown();
    ASSERT_TRUE(name.Text().empty()) << "a name saved from before: " << name.Text();
    TypeOnKeyboard({"key", "--delay", "30", "d", "e", "m", "o"});
    WaitFor(
        "the name typed into the screen name", [&] { return name.Text() == "demo"; }, kBoundMs, shown);
    TypeOnKeyboard({"key", "Tab"});
    TypeOnKeyboard({"key", "--delay", "30", "d", "e", "m", "o", "1", "2", "3"});
    WaitFor(
        "the password typed into its field", [&] { return password.Text() == "demo123"; }, kBoundMs, shown);
    EXPECT_EQ(desktop::ActiveWindow(), desktop::NativeId(login)) << shown();
    ScreenShot("desktop-login");
    const size_t from = RoomLineCount();
    TypeOnKeyboard({"key", "Return"});
    AwaitRoomLine("log-in: demo", from);
    AwaitWindowGone("Login");
}

// A table the player left behind comes forward when his turn comes there.
TEST_F(SeatedDesktopScene, TableRaisedAtItsTurn)
{
    StartClient();
    LogIn();
    const TableRef seated = RoomTable(10001);
    CDialogTable& mine = AwaitTable(seated);
    CDialogTable& other = AwaitTable(RoomTable(40001));
    AwaitFramed(mine, "the seated table");
    AwaitFramed(other, "the other table");
    // The player works at the other table, which the window manager puts in front.
    const auto toOther = [&] {
        other.BringToFront();
        AwaitAbove(other, mine, "the other table in front");
    };
    toOther();
    size_t from = RoomLineCount();
    const std::string query = "query demo@" + std::to_string(seated.id) + " ";
    size_t next = 0;
    int raised = 0;
    WaitFor(
        "two turns at " + seated.name + " while the other table was in front",
        [&] {
            while (next < RoomLineCount() && raised < 2) {
                const std::string line = Room().RoomLines()[next++];
                const size_t at = line.find(query);
                if (at == std::string::npos)
                    continue;
                const std::string kind = line.substr(at + query.size());
                // His turn to act, with his cards: the blinds come before there are any.
                if (next > from && kind.rfind("ACTION", 0) == 0) {
                    AwaitAbove(mine, other, "the table raised at the demo's turn (" + line + ")");
                    WaitFor(
                        "the raised table active", [&] { return desktop::ActiveWindow() == desktop::NativeId(mine); },
                        kBoundMs, [&] { return desktop::Describe(mine); });
                    if (raised++ == 0)
                        ScreenShot("desktop-turn");
                }
                CheckOrCall(seated, kind);
                toOther();
                from = RoomLineCount();
            }
            return raised >= 2;
        },
        3 * kBoundMs);
}

// Dialogs open over the window they belong to: the lobby's question before the manager's chat,
// and the buy-in over the table whose seat was clicked.
TEST_F(DesktopScene, DialogsOverTheirOwner)
{
    StartClient();
    LogIn();
    // The shot shows the lobby with its welcome page and what's new over it with its own page.
    ui::Window& whatsNew = AwaitWindow("What's new at .*");
    ui::WebView* news = whatsNew.findChild<ui::WebView*>();
    ui::WebView* welcome = nullptr;
    WaitFor(
        "the welcome page and what's new's page drawn",
        [&] {
            for (auto* view : Lobby().findChildren<ui::WebView*>())
                if (view->isVisible())
                    welcome = view;
            return news && welcome && PageOnScreen(*news) && PageOnScreen(*welcome, {desktop::FrameOf(whatsNew).outer});
        },
        kBoundMs, [&] { return "what's new " + PageState(news) + "; welcome " + PageState(welcome); });
    ui::Window& lobby = LobbyTab(lobbytab::kManager);
    auto& ask = dynamic_cast<CQZMsgBox&>(AwaitWindow("Manager Chat"));
    ExpectOverOwner(ask, lobby, "the manager's question");
    WaitFor("the manager's question drawn", [&] { return DrawnOnScreen(ask); });
    ScreenShot("desktop-question");
    Click(*ask.Button(1));
    auto& manager = dynamic_cast<CManagerChatDlg&>(AwaitWindow("Manager chat"));
    ExpectOverOwner(manager, lobby, "the manager's chat");
    Click(ById(manager, CManagerChatDlg::kClose));

    CDialogTable* table = OpenTablesFromLobby(1).front();
    int seat = -1;
    WaitFor("a free seat", [&] { return (seat = FreeSeat(*table)) >= 0; });
    const seats::Box hit = table->Seats()->Seat(seat)->hit;
    InWindow(
        "Buy-in", [&] { ClickLayoutPoint(*table, (hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2); },
        [&](ui::Window& dialog) {
            ExpectOverOwner(dialog, *table, "the buy-in dialog");
            WaitFor("the buy-in dialog drawn", [&] { return DrawnOnScreen(dialog); });
            ScreenShot("desktop-buy-in");
            Click(ById(dialog, CBuyInDlg::kCancel));
        });
}

// The room gone: the reconnect notice shows above every table until the client is back in.
TEST_F(SeatedDesktopScene, ReconnectNoticeAboveTheTables)
{
    StartClient();
    LogIn();
    std::vector<CDialogTable*> tables = {&AwaitTable(RoomTable(10001)), &AwaitTable(RoomTable(40001))};
    for (CDialogTable* table : tables)
        AwaitFramed(*table, "table " + ToStd(table->Settings().name));
    const size_t killed = RoomLineCount();
    Room().KillRoom();
    CSplashDlg* notice = nullptr;
    WaitFor("the reconnect notice", [&] { return (notice = GetSplashWindow()) && Mapped(*notice); });
    for (CDialogTable* table : tables)
        AwaitAbove(*notice, *table, "the reconnect notice above " + ToStd(table->Settings().name));
    EXPECT_TRUE(ScreenRect().contains(desktop::FrameOf(*notice).outer)) << desktop::Describe(*notice);
    ScreenShot("desktop-reconnect");
    Room().StartRoom();
    AwaitRoomLine("log-in again after a reconnection: demo", killed, 2 * kBoundMs);
    WaitFor("the reconnect notice to go", [] {
        CSplashDlg* splash = GetSplashWindow();
        return !splash || !splash->isVisible();
    });
}

// A ".replay" file opened from the desktop while the client runs: the second start hands it
// over and the running client shows it in front, active, on the screen.
TEST_F(WatchingDesktopScene, ReplayHandedOverComesInFront)
{
    StartClient();
    LogIn();
    CDialogTable& live = AwaitTable(RoomTable(10001));
    AwaitFramed(live, "the watched table");
    const std::string record = Room().Folder() + "/record";
    std::string path;
    WaitFor(
        "a recorded hand in " + record,
        [&] {
            for (const auto& entry : std::filesystem::directory_iterator(record)) {
                ReplayData recorded;
                if (entry.path().extension() == ".replay" &&
                    DecodeReplay(ReadAll(entry.path().string()), recorded) == ReplayError::kNone) {
                    path = entry.path().string();
                    return true;
                }
            }
            return false;
        },
        3 * kBoundMs);
    ui::SingleInstance later(platform::ConfigFolder(), CClientApp::kInstanceName);
    ASSERT_FALSE(later.Acquire()) << "the running client does not hold its instance";
    ASSERT_TRUE(later.HandOver(path)) << "the running client did not take " << path;
    CDialogTable* replay = nullptr;
    WaitFor("the replay window of " + path, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<CDialogTable*>(top); window && window->isVisible() && window->IsReplay())
                replay = window;
        return replay != nullptr;
    });
    AwaitFramed(*replay, "the replay");
    AwaitAbove(*replay, live, "the replay in front of the live table");
    WaitFor(
        "the replay active", [&] { return desktop::ActiveWindow() == desktop::NativeId(*replay); }, kBoundMs,
        [&] { return desktop::Describe(*replay); });
    EXPECT_TRUE(ScreenRect().contains(desktop::FrameOf(*replay).outer)) << desktop::Describe(*replay);
    ScreenShot("desktop-replay");
}

} // namespace
} // namespace live
