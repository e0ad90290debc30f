/*
 * Builds the fixture a live test runs in: SetUp clears the run's folder, starts the servers and
 * installs a message box hook, StartClient writes the client's files and starts it in this
 * process, and TearDown undoes this in a set order. The steps in between click and type in real
 * windows, then wait for a window's state or a line in the room's log. Log indexes link the steps:
 * a caller notes the line count before acting and searches from there, so older lines can't
 * satisfy a wait. Play is the core of a game: it reads the log line by line and answers the demo's
 * queries until its end condition holds. Failed waits surface as SceneFailure.
 */
#include "tests/live/live_scene.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "framework/amount.h"
#include "framework/tstring.h"
#include "gfx/canvas.h"
#include "lobby/lobby_dlg.h"
#include "platform/sys/folders.h"
#include "lobby/tables/table_tab.h"
#include "lobby/tables/view_requests.h"
#include "server/room/catalog.h"
#include "shell/app/client_parts.h"
#include "shell/cashier/buy_in_dlg.h"
#include "shell/client_app.h"
#include "shell/lobby_view.h"
#include "shell/login_dialog.h"
#include "shell/main_frame.h"
#include "table/dialog_table.h"
#include "table/model/seat_model.h"

namespace live {

namespace {

// Set by the first SetUp and not cleared by TearDown, so a second scene in the same process is
// refused even after the first has ended.
bool g_sceneRan = false;

// Creates the missing parent folders first, since ofstream makes none. Binary mode keeps the
// newlines as given, and trunc drops any former content.
void WriteText(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new Answer; the "?" serves values outside the enum.
const char* AnswerName(ui::Answer a)
{
    switch (a) {
    case ui::Answer::Ok: return "OK";
    case ui::Answer::Cancel: return "Cancel";
    case ui::Answer::Retry: return "Retry";
    case ui::Answer::Yes: return "Yes";
    case ui::Answer::No: return "No";
    }
    return "?";
}

} // namespace

// Looks the id up in the catalog linked into this process, not in the running room, so it needs no
// servers. The catalog's key is the id as decimal text: 12 is looked up as "12".
TableRef RoomTable(uint32_t id)
{
    const room::CatalogTable* table = room::FindTable(std::to_string(id));
    if (!table)
        throw SceneFailure("the room has no table " + std::to_string(id));
    return {id, table->name};
}

// A table that has no canvas yet counts as not drawn, so this can be polled from the moment the
// window opens.
bool Drawn(CDialogTable& table)
{
    const GfxCanvas* canvas = table.Scene();
    return canvas && canvas->DisplayIsScene();
}

// Reads the amount from the text the seat displays, not from the client's state, so it lags behind
// the room until the table shows the change. A missing seat model or seat also gives -1, which
// keeps "no seat" apart from a seat with 0 chips.
int64_t OwnChips(CDialogTable& table)
{
    const ZevozOeat* own = table.Seats() && table.IsSeated() ? table.Seats()->Seat(table.OwnSeat()) : nullptr;
    if (!own)
        return -1;
    TString text = own->chipsText;
    text.RemoveAll("$");
    return ParseAmountStr(text);
}

// The field is filled in two stages: empty or a text with "Requesting" means that the answer is
// still due. On a timeout the failure quotes the text last shown.
void AwaitBalance(CBuyInDlg& buyIn)
{
    WaitFor(
        "the balance in the buy-in dialog",
        [&] {
            const std::string shown = buyIn.AvailableText();
            return !shown.empty() && shown.find("Requesting") == std::string::npos;
        },
        kBoundMs, [&] { return buyIn.AvailableText(); });
}

// Tests the half-open range firstView to firstView + views: 4 and 3 would try views 4, 5 and 6.
// The first visible list with rows wins. RowCount gives -1 for a control that is no list, which
// the > 0 test rejects too, while a control id missing from the lobby makes ById throw.
QWidget* ShownLobbyList(ui::Window& lobby, int firstView, int views)
{
    for (int v = firstView; v < firstView + views; ++v) {
        QWidget& list = ById(lobby, CLobbyTableTab::kListIds[size_t(v)]);
        if (list.isVisible() && RowCount(list) > 0)
            return &list;
    }
    return nullptr;
}

QWidget& AwaitLobbyList(ui::Window& lobby, int firstView, int views, const std::string& what)
{
    // Assigned inside the condition, so the list returned is the very one that passed the test.
    // WaitFor throws on a timeout, hence the pointer is set when it is dereferenced.
    QWidget* list = nullptr;
    WaitFor("the lobby's list of " + what, [&] { return (list = ShownLobbyList(lobby, firstView, views)) != nullptr; });
    return *list;
}

// Waits for the pane's list to hold rows, then makes one pass over it: if no row is open for
// registration at that moment it throws and does not wait for one.
std::string PickRegisteringTourney(ui::Window& lobby)
{
    Click(Named(lobby, "pane" + std::to_string(pane::kMtt)));
    QWidget& list = AwaitLobbyList(lobby, view::kFirstMtt, 3, "multi-table tourneys");
    // Column 2 holds the state and column 0 the name. rfind with position 0 is a prefix test, so a
    // state such as "Registering" matches.
    for (int r = 0; r < RowCount(list); ++r)
        if (CellText(list, r, 2).rfind("Regist", 0) == 0) {
            ClickRow(list, r);
            return CellText(list, r, 0);
        }
    throw SceneFailure("no tourney registering in the list");
}

// Defined here and not in the header, because destroying the unique_ptr to CClientApp needs the
// complete type, which the header only forward-declares.
Scene::Scene() = default;
Scene::~Scene() = default;

void Scene::SetUp()
{
    // The client's hives and flags are the process's: a second scene would find the first's.
    ASSERT_FALSE(g_sceneRan) << "one live scene per process: pick it with --gtest_filter";
    g_sceneRan = true;
    // A blocked scene ends at once, and takes its servers with it.
    m_watchdog = std::make_unique<Watchdog>([this] {
        if (m_services)
            m_services->KillAll();
    });
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Parameterized tests have a slash in their name, which would nest folders: "Plays/0" becomes
    // "Plays-0".
    std::string name = info->name();
    std::replace(name.begin(), name.end(), '/', '-');
    m_folder = ShotFolder() + "/run-" + name;
    // What a former run left (notes, settings, history) would stand in for this run's.
    std::error_code ec;
    // The error_code overload doesn't throw, and a folder that doesn't exist yet is no error.
    std::filesystem::remove_all(m_folder, ec);
    m_services = std::make_unique<Services>(m_folder + "/servers", Seating());
    m_services->Start();
    // The default agrees to everything: Yes where the box offers it, else OK. It is assigned here,
    // so a test's AnswerBoxes has to come after SetUp to last.
    m_answer = [](const ui::MessageBoxRequest& r) {
        return r.buttons == ui::Buttons::YesNo || r.buttons == ui::Buttons::YesNoCancel ? ui::Answer::Yes
                                                                                        : ui::Answer::Ok;
    };
    // Runs in place of the real box. The box is recorded first, so HasBox finds it whether it is
    // shot or merely answered. m_answer is read at each call, so a new AnswerBoxes applies from
    // the next box on.
    m_hook = [this](const ui::MessageBoxRequest& r) {
        m_boxes.push_back({r.caption, r.text});
        for (auto shot = m_boxShots.begin(); shot != m_boxShots.end(); ++shot) {
            if (shot->caption == r.caption) {
                // Copied because erase destroys the element. The request is removed before the box
                // shows, so each ShootBox serves one box, and requests with the same caption are
                // used in the order they were made.
                const BoxShot taken = *shot;
                m_boxShots.erase(shot);
                return ShowAndShoot(r, taken);
            }
        }
        const ui::Answer answer = m_answer(r);
        std::printf("live: box \"%s\": %s -> %s\n", r.caption.c_str(), r.text.c_str(), AnswerName(answer));
        return answer;
    };
    ui::SetMessageBoxHook(m_hook);
}

// GoogleTest runs this even when SetUp failed, so m_services may be null here. The log is printed
// before the servers go, and the hook is removed only after the client, so boxes raised while it
// closes are still answered. The hook captures this and must not outlive the fixture.
void Scene::TearDown()
{
    if (HasFailure() && m_services)
        std::printf("live: the room's last lines:\n%s", m_services->LastLines(20).c_str());
    // The frame's own teardown: links closed, windows gone, before the servers stop.
    m_client.reset();
    ui::SetMessageBoxHook({});
    m_services.reset();
    m_watchdog.reset();
}

ui::Answer Scene::ShowAndShoot(const ui::MessageBoxRequest& r, const BoxShot& taken)
{
    // Decided before the box shows, since the timer below needs to know which button to click.
    const ui::Answer answer = m_answer(r);
    const QMessageBox::StandardButton button = answer == ui::Answer::Yes      ? QMessageBox::Yes
                                               : answer == ui::Answer::No     ? QMessageBox::No
                                               : answer == ui::Answer::Cancel ? QMessageBox::Cancel
                                               : answer == ui::Answer::Retry  ? QMessageBox::Retry
                                                                              : QMessageBox::Ok;
    // The box's own loop runs below: it is shot and answered from a timer inside it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBoundMs);
    // Errors inside the timer are kept as text and reported once the box has closed: an exception
    // must not pass through Qt's event loop.
    std::string failure;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QMessageBox* box = nullptr;
        // Boxes are told apart by their window title, which has to equal the requested caption
        // exactly.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<QMessageBox*>(top);
                b && b->isVisible() && b->windowTitle().toStdString() == r.caption)
                box = b;
        if (!box) {
            if (std::chrono::steady_clock::now() > deadline) {
                watch.stop();
                failure = "the box \"" + r.caption + "\" did not show";
            }
            return;
        }
        // Stopped before the shot, so that events handled while shooting can't start this step a
        // second time.
        watch.stop();
        try {
            if (taken.over)
                ShotWithPopups(*taken.over, {box}, taken.name);
            else
                Shot(*box, taken.name);
        } catch (const SceneFailure& e) {
            failure = e.what();
        }
        // Reached after a failed shot too, so the box is closed either way. A box without the
        // wanted button is rejected instead, and the answer returned is then whatever
        // ui::MessageBox reports.
        if (QAbstractButton* b = box->button(button))
            b->click();
        else
            box->reject();
    });
    watch.start();
    // With the hook still in place the call below would come straight back here instead of showing
    // a box. Both hooks are cleared for its duration and restored afterwards, this one from the
    // copy kept in m_hook.
    ui::SetMessageBoxHook({});
    ui::MessageBoxHook fallback = ui::SetDefaultMessageBoxHook({});
    const ui::Answer shown = ui::MessageBox(r.owner, r.text, r.caption, r.buttons, r.icon, r.topmost);
    ui::SetDefaultMessageBoxHook(std::move(fallback));
    ui::SetMessageBoxHook(m_hook);
    std::printf("live: box \"%s\" shown as %s: %s -> %s\n", r.caption.c_str(), taken.name.c_str(), r.text.c_str(),
                AnswerName(shown));
    // ADD_FAILURE marks the test as failed but lets it run on, so the client still gets its
    // answer.
    if (!failure.empty())
        ADD_FAILURE() << failure;
    return shown;
}

CMainFrame& Scene::Frame()
{
    if (!m_client || !m_client->Frame())
        throw SceneFailure("the client is not running");
    return *m_client->Frame();
}

// Needs the servers running, as it copies their certificates and digest and writes their ports
// into the settings. It has to finish before the client is created, which StartClient sees to.
void Scene::WriteClientFiles()
{
    const std::string program = m_folder + "/client";
    const std::string servers = m_services->Folder();
    std::filesystem::create_directories(program);
    // The skin and the files a deployment lays beside the program.
    // The files written below are the scene's own: linked, their writes would go through to the
    // one copy every scene shares, and a scene reading it while another rewrites it would find
    // no digest and ask for an upgrade.
    const std::set<std::string> own = {"ca.pem", "key.pem", "upgrinfo.txt.md5", "machine.conf"};
    for (const auto& entry : std::filesystem::directory_iterator(FP_SKIN_DIR)) {
        if (own.count(entry.path().filename().string()))
            continue;
        const auto target = std::filesystem::path(program) / entry.path().filename();
        // symlink_status looks at the link itself, so a dangling link counts as present too;
        // create_symlink throws when the name is taken.
        if (!std::filesystem::exists(std::filesystem::symlink_status(target)))
            std::filesystem::create_symlink(entry.path(), target);
    }
    for (const char* name : {"ca.pem", "key.pem"})
        std::filesystem::copy_file(servers + "/certs/" + name, program + "/" + name,
                                   std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(servers + "/upgrinfo.txt.md5", program + "/upgrinfo.txt.md5",
                               std::filesystem::copy_options::overwrite_existing);
    const std::string http = "127.0.0.1:" + std::to_string(m_services->HttpPort());
    // The status host is a bare host and port, while the site keys carry the http scheme.
    // MachineSettings lands right before the closing line, so its text must end with a newline.
    WriteText(program + "/machine.conf", "; ferrowpoker config 1\n"
                                         "[\"SOFTWARE\\\\FerrowPoker\\\\Deployment\"]\n"
                                         "\"StatusHost\"=\"" +
                                             http +
                                             "\"\n"
                                             "\"WebSite\"=\"http://" +
                                             http +
                                             "\"\n"
                                             "\"SupportSite\"=\"http://" +
                                             http +
                                             "\"\n"
                                             "\"CashierSite\"=\"http://" +
                                             http +
                                             "\"\n"
                                             "\"LeaderboardSite\"=\"http://" +
                                             http +
                                             "\"\n"
                                             "\"UpgradeFtpHost\"=\"127.0.0.1:" +
                                             std::to_string(m_services->FtpPort()) +
                                             "\"\n"
                                             "\"GameServer\"=\"127.0.0.1:" +
                                             std::to_string(m_services->GamePort()) +
                                             "\"\n"
                                             "\"ListServer\"=\"127.0.0.1:" +
                                             std::to_string(m_services->ListPort()) +
                                             "\"\n"
                                             "\"Badugi\"=\"1\"\n"
                                             "\"SevenCard\"=\"1\"\n" +
                                             MachineSettings() + "; end\n");
    // The path has to agree with XDG_CONFIG_HOME set below, which points at the config folder of
    // this run.
    WriteText(m_folder + "/config/ferrowpoker/user.conf", UserSettings());
    platform::SetProgramFolder(program);
    setenv("XDG_CONFIG_HOME", (m_folder + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (m_folder + "/data").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (m_folder + "/documents").c_str(), 1);
    // Pages that ask for a new window would go to the system browser.
    setenv("BROWSER", "true", 1);
}

std::string Scene::UserSettings()
{
    return "; ferrowpoker config 1\n"
           "[\"SOFTWARE\\\\FerrowPoker\"]\n"
           "\"networklog\"=\"1\"\n"
           "\"hotkeys\"=\"1\"\n"
           "; end\n";
}

// SetUp must have run, for the ports. If InitInstance fails, m_client stays set and TearDown
// disposes of it.
void Scene::StartClient()
{
    WriteClientFiles();
    const std::string game = "127.0.0.1:" + std::to_string(m_services->GamePort());
    const std::string list = "127.0.0.1:" + std::to_string(m_services->ListPort());
    m_client = std::make_unique<CClientApp>();
    if (!m_client->InitInstance(JoinCommandLine({"-s", game, "-l", list, "lotsa"}), MakeClientParts()))
        throw SceneFailure("the client did not start");
}

void Scene::LogIn(const std::string& name, const std::string& password)
{
    ui::Window& login = AwaitWindow("Login");
    TypeInto(Named(login, "screenName"), name);
    TypeInto(Named(login, "password"), password);
    Shot(login, "login");
    // Counted before the click: the room may log the log-in before the wait begins, and an earlier
    // log-in of the same name must not match.
    const size_t from = RoomLineCount();
    Click(ById(login, CLoginDlg::kLoginButton));
    AwaitRoomLine("log-in: " + name, from);
    AwaitWindowGone("Login");
}

ui::Window& Scene::Lobby()
{
    // The whole title has to match, so both variable parts are optional: the beta mark and a
    // suffix in square brackets.
    return AwaitWindow("FerrowPoker Lobby( - BETA VERSION)?( \\[.*\\])?");
}

ui::Window& Scene::LobbyTab(int tab)
{
    ui::Window& lobby = Lobby();
    Click(Named(lobby, "lobbytab" + std::to_string(tab)));
    return lobby;
}

// A box raised by the exit goes through the hook, so an AnswerBoxes that declines it would leave
// this waiting until the bound. The client object stays alive, as Frame() throws without it;
// EndClient comes after.
void Scene::ExitClient()
{
    ChooseMenu(Lobby(), CLobbyDlg::kCmdExit);
    WaitFor("the client to end after the lobby's Exit", [this] { return Frame().IsTornDown(); });
}

void Scene::EndClient()
{
    m_client.reset();
}

// The index returned is that of the matching line, and from is inclusive: to find the next such
// line, pass the result plus 1.
size_t Scene::AwaitRoomLine(const std::string& text, size_t from, int boundMs)
{
    long at = -1;
    WaitFor(
        "the room's line \"" + text + "\"", [&] { return (at = m_services->FindLine(text, from)) >= 0; }, boundMs);
    return size_t(at);
}

// Compares the name in the table's settings, not the window title, with the catalog's name. Hidden
// tables are passed over, so a closed window that still exists isn't found.
CDialogTable* Scene::FindTable(const TableRef& table)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* window = dynamic_cast<CDialogTable*>(top);
        if (window && window->isVisible() && ToStd(window->Settings().name) == table.name)
            return window;
    }
    return nullptr;
}

CDialogTable& Scene::AwaitTable(const TableRef& table, int boundMs)
{
    CDialogTable* window = nullptr;
    WaitFor(
        "the window of table " + table.name, [&] { return (window = FindTable(table)) != nullptr; }, boundMs);
    return *window;
}

size_t Scene::PlayUntil(const TableRef& table, const std::string& what,
                        const std::function<bool(const std::string&)>& until, size_t from, const Turn& turn,
                        int boundMs)
{
    return Play(table, what, until, {}, from, turn, boundMs);
}

// The line condition never holds, so only shown can end the wait. Play then has no line to report,
// and its result is dropped.
void Scene::PlayUntilShown(const TableRef& table, const std::string& what, const std::function<bool()>& shown,
                           size_t from, const Turn& turn, int boundMs)
{
    Play(
        table, what, [](const std::string&) { return false; }, shown, from, turn, boundMs);
}

size_t Scene::Play(const TableRef& table, const std::string& what, const std::function<bool(const std::string&)>& until,
                   const std::function<bool()>& shown, size_t from, const Turn& turn, int boundMs)
{
    // The trailing space ends the id, so table 1 doesn't match a query for table 12. For "query
    // demo@12 ACTION ..." the turn receives "ACTION ...", the rest of the line and not just the
    // kind.
    const std::string query = "query demo@" + std::to_string(table.id) + " ";
    // Lives across the polls of WaitFor, so each line is handled once and no query is answered
    // twice.
    size_t next = from;
    long found = -1;
    WaitFor(
        what + " at table " + table.name,
        [&] {
            // The count is read anew on each round, so lines that arrive while a turn is answered
            // are handled in the same pass.
            while (next < RoomLineCount()) {
                // A copy: answering runs the event loop, which adds lines.
                const std::string line = m_services->RoomLines()[next++];
                // Checked before the query, so a line that ends the play is not answered even if
                // it is a query itself.
                if (until(line)) {
                    found = long(next - 1);
                    return true;
                }
                const size_t at = line.find(query);
                if (at != std::string::npos)
                    turn(line.substr(at + query.size()));
            }
            // Tested only when all lines so far are handled, so queries already logged are
            // answered before the play can end this way.
            return shown && shown();
        },
        boundMs);
    // Still -1 when shown ended the wait, which turns into the largest size_t; only PlayUntilShown
    // passes a shown, and it ignores the value.
    return size_t(found);
}

// The window is looked up on each poll, so it may still be opening when the wait starts. The
// button must also be visible and enabled.
QWidget& Scene::ActionButton(const TableRef& table, int n)
{
    QWidget* button = nullptr;
    WaitFor("action button " + std::to_string(n) + " of the demo's query at table " + table.name, [&] {
        CDialogTable* window = FindTable(table);
        // The room logs its query before the client reads it: until then the first button may
        // still be a watcher's "Waiting list", whose click opens that dialog.
        button = window && window->Actions().Query().IsPending() ? FindNamed(*window, "action" + std::to_string(n))
                                                                 : nullptr;
        return button && button->isVisible() && button->isEnabled();
    });
    return *button;
}

// Prefix tests, because kind carries the rest of the log line: "POSTBLIND_B ..." clicks button 0,
// "ACTION ..." button 1. Other kinds, such as "DRAW", get no click, so a game with them needs a
// turn of its own.
void Scene::CheckOrCall(const TableRef& table, const std::string& kind)
{
    if (kind.rfind("POSTBLIND", 0) == 0)
        Click(ActionButton(table, 0));
    else if (kind.rfind("ACTION", 0) == 0)
        Click(ActionButton(table, 1));
}

// A case-sensitive search through the texts, not the captions, of all boxes since the scene began.
bool Scene::HasBox(const std::string& textPart) const
{
    for (const Box& box : m_boxes)
        if (box.text.find(textPart) != std::string::npos)
            return true;
    return false;
}

} // namespace live
