/*
 * Runs the real main frame, with its start-up worker and link threads, against local listeners
 * that play the game and list servers. The fixture replaces the outside parts through FrameParts
 * and collects message boxes through a hook. A typical test starts the frame, lets a script answer
 * on its own thread and pumps the GUI's events until the expected state appears. Pumping matters:
 * work posted by the other threads runs only while the test's thread handles events. The tests
 * share process-wide state, such as the clock, the program folder and the exit flag, which has to
 * be put back.
 */
#include "shell/main_frame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

#include "gfx/image_set.h"
#include "gfx/main_images.h"
#include "gfx/sheet_table.h"
#include "gfx/msg_box.h"
#include "gfx/shared_fonts.h"
#include "gfx/ticker_controller.h"
#include "platform/sys/clock.h"
#include "platform/sys/folders.h"
#include "platform/ui/message_box.h"
#include "protocol/comm_thread.h"
#include "protocol/data_comm_thread.h"
#include "protocol/message_types.h"
#include "protocol/startup_worker.h"
#include "server/listener.h"
#include "server/peer.h"
#include "server/wire.h"
#include "shell/app_exit.h"
#include "shell/settings.h"
#include "shell/splash_window.h"
#include "shell/web/progress_splash.h"
#include "dispatch_fakes.h"
#include "recording_lobby.h"
#include "shell_fixture.h"

namespace {

// A limit for failures, not a delay: a wait ends as soon as its condition holds, so the length
// costs time only when something is wrong.
constexpr uint32_t kBoundMs = 20000;
// The length is given because a string made from the bare literal would stop at its first zero
// byte and be empty.
const std::string kEmptyRingList = std::string("\0\0\0\0\0", 5);

// Runs a server script on its own thread while the test's thread handles the client's events.
class Script {
public:
    // The flag is set however the body ends, also when it returns early because a step failed.
    // Done therefore says that the script is over, not that it succeeded.
    explicit Script(std::function<void()> body)
        : m_thread([this, body = std::move(body)] {
              body();
              m_done = true;
          })
    {}
    // Joins, so the body must be able to end without the test's thread handling events. Whatever
    // the body captures by reference has to be declared before the Script, so that it still exists
    // during this join.
    ~Script() { m_thread.join(); }
    bool Done() const { return m_done.load(); }

private:
    // Declared before the thread, so it is initialised before the body can set it.
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

bool PumpUntil(const std::function<bool()>& done, uint32_t boundMs = kBoundMs)
{
    // Measured on the real steady clock and not on the platform's: several tests freeze that one,
    // and this bound must still run out.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // Short slices let the condition be looked at again soon after each batch of events. It
        // runs on the test's thread, the one that owns the frame and its windows.
        ui::PumpMessages(5);
    }
    return true;
}

// Reads text messages until one of each asked type has arrived, in whatever order; the
// others are passed over.
bool ExpectTypes(server::Peer& peer, std::vector<std::pair<int32_t, CQZMessage*>> wanted)
{
    // The cap on messages ends the search when a peer keeps sending other types; a failed read
    // ends it sooner.
    for (int i = 0; i < 50 && !wanted.empty(); ++i) {
        CQZMessage m;
        if (!peer.ExpectText(m))
            return false;
        for (auto it = wanted.begin(); it != wanted.end(); ++it) {
            if (it->first == m.Type()) {
                *it->second = m;
                // A message fills one entry, and that entry is then gone. To ask for the same type
                // twice takes two entries and two messages. Erasing invalidates the iterator, so
                // the loop must be left at once.
                wanted.erase(it);
                break;
            }
        }
    }
    return wanted.empty();
}

bool ExpectType(server::Peer& peer, int32_t type, CQZMessage& out)
{
    return ExpectTypes(peer, {{type, &out}});
}

// Tells a key that is missing from one that is present but empty; the tests rely on this to see
// that a first log-in carries no R.
std::string Field(const CQZMessage& m, const char* key)
{
    TString v;
    if (!m.Get(key, v))
        return "<absent>";
    return ToStd(v);
}

// Gives each test its own folders, two listeners and a box hook. The frame is made by the test
// itself, since several need other parts or stop short of Create.
class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("XDG_CONFIG_HOME", (m_dir / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_dir / "data").c_str(), 1);
        // These resets undo what an earlier frame left in the process. The exit flag matters most:
        // tearing down a frame sets it, and the next one would start out as if the client were
        // already leaving.
        ResetSettingsForTesting();
        ResetAppExitingForTesting();
        ResetSplashForTesting();
        ui::SetMessageBoxHook([this](const ui::MessageBoxRequest& r) {
            // The hook can be reached from a thread other than the one that reads the list, so
            // both sides take the lock and Boxes hands out a copy.
            std::lock_guard<std::mutex> hold(m_lock);
            m_boxes.push_back(r.caption + ":" + r.text);
            return ui::Answer::Ok;
        });
    }
    void TearDown() override
    {
        // The frame goes while the hook is still in place, so a box raised during the teardown is
        // answered instead of waiting for a user.
        m_frame.reset();
        ui::SetMessageBoxHook({});
    }

    FrameParts Parts()
    {
        FrameParts parts;
        // Skin and settings loading are off by default: most tests need no graphics, and the ones
        // that do switch loadSkin on in their own copy.
        parts.loadSkin = false;
        parts.loadSettings = false;
        parts.checkForUpgrade = [] { return false; };
        parts.checkNetworkStatus = [] { return true; };
        // Called with true for the game link and false for the list link; each gets its own
        // listener. Encryption is off because the scripts speak the plain protocol.
        parts.linkSettings = [this](bool game) {
            LinkSettings settings;
            settings.addresses = {game ? m_game.Address() : m_list.Address()};
            settings.ssl = false;
            settings.programFolder = m_dir.Path();
            return settings;
        };
        parts.onClosed = [this] { m_closed = true; };
        parts.makeLobby = [](CMainFrame&) { return std::make_unique<RecordingLobby>(); };
        return parts;
    }

    void StartFrame()
    {
        // Create only begins the start-up, and the worker finishes it by posting to this thread.
        // The wait has to pump, or the start-up step would not run.
        m_frame = std::make_unique<CMainFrame>(Parts());
        ASSERT_TRUE(m_frame->Create());
        ASSERT_TRUE(PumpUntil([this] { return m_frame->IsStartupDone(); }));
    }

    void LogIn(const char* name, const char* password)
    {
        // The dialog shows before the worker starts the links; a request goes once they exist.
        ASSERT_TRUE(PumpUntil([] { return CCommThread::Get() != nullptr; }));
        CLoginDlg* login = m_frame->LoginDialog();
        ASSERT_TRUE(login);
        login->NameEdit().SetText(name);
        login->PasswordEdit().SetText(password);
        // The answer is not awaited here. A failed assertion leaves only this helper, so callers
        // must still check the outcome for themselves.
        login->DoLogin();
    }

    // Null until the frame has its lobby, and also when a test supplied another kind. Waits
    // therefore test the pointer before they look at a member.
    RecordingLobby* Lobby() { return dynamic_cast<RecordingLobby*>(m_frame->Lobby()); }

    std::vector<std::string> Boxes()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_boxes;
    }

    shelltest::TempDir m_dir;
    server::Listener m_game;
    server::Listener m_list;
    // Declared after the folder and the listeners, so the frame is destroyed before the servers
    // and files it uses.
    std::unique_ptr<CMainFrame> m_frame;
    std::mutex m_lock;
    std::vector<std::string> m_boxes;
    bool m_closed = false;
};

TEST_F(MainFrameTest, LogInIsAcceptedAndRepeatedMarkedAfterTheLinkComesBack)
{
    // Freezes the platform clock, so the wait before a reconnect passes only when the script
    // advances it.
    platform::SetManualClock(1000000);
    std::unique_ptr<server::Peer> list;
    CQZMessage firstHello, firstLogin, secondHello, secondLogin;
    // Tells how far the script came. It is printed when a wait fails, and the value 4 also tells
    // the test's thread that the second pair of messages has been stored.
    std::atomic<int> step{0};
    StartFrame();
    Script script([&] {
        list = m_list.Accept();
        if (!list || !list->Handshake(server::kListVersion, 1))
            return;
        step = 1;
        auto game = m_game.Accept();
        if (!game || !game->Handshake(server::kGameVersion, 1))
            return;
        step = 2;
        // Hello and log-in are accepted in either order, since the log-in was pressed
        // independently of the link's own greeting.
        if (!ExpectTypes(*game, {{254, &firstHello}, {63, &firstLogin}}))
            return;
        step = 3;
        CQZMessage reply(63);
        // An R of "O" in the reply accepts the log-in; the refusal test below sends another letter
        // together with a reason in M.
        reply.Set("R", "O");
        reply.Set("N", "alice");
        game->SendText(reply);
        // Eight machine facts come first, then the link drops.
        CQZMessage info;
        for (int i = 0; i < 8; ++i)
            if (!ExpectType(*game, 105, info))
                return;
        game->Drop();
        std::unique_ptr<server::Peer> again;
        // Each round moves the clock on by a second, wakes the link's thread so that it looks at
        // the clock again, and gives it 100 ms of real time to connect. A hundred rounds allow
        // about ten real seconds.
        for (int i = 0; i < 100 && !again; ++i) {
            platform::AdvanceManualClock(1000);
            if (CCommThread* thread = CCommThread::Get())
                thread->Wake();
            again = m_game.Accept(100);
        }
        if (!again || !again->Handshake(server::kGameVersion, 1))
            return;
        if (!ExpectTypes(*again, {{254, &secondHello}, {63, &secondLogin}}))
            return;
        step = 4;
        again->SendText(reply);
        // Keeps the connection open until the client leaves. Returning at once would drop the peer
        // and start another reconnect in the middle of the checks.
        again->WaitClosed();
    });
    LogIn("alice", "pw");
    ASSERT_TRUE(PumpUntil([&] { return m_frame->Account().loggedIn; })) << step;
    EXPECT_TRUE(CTickerController::Instance().IsStarted());
    EXPECT_EQ(Field(firstHello, "R"), "0");
    EXPECT_EQ(Field(firstLogin, "R"), "<absent>");
    EXPECT_EQ(Field(firstLogin, "N"), "alice");
    ASSERT_TRUE(PumpUntil([&] { return step == 4; })) << step;
    // The reconnect marks both messages, the hello and the log-in, with R=1, and the password is
    // sent again without the user typing it.
    EXPECT_EQ(Field(secondHello, "R"), "1");
    EXPECT_EQ(Field(secondLogin, "R"), "1");
    EXPECT_EQ(Field(secondLogin, "P"), "pw");
    ASSERT_TRUE(PumpUntil([&] { return Lobby() && Lobby()->gameUp; }));
    EXPECT_EQ(Lobby()->player, "alice");
    EXPECT_FALSE(m_frame->LoginDialog()->IsShown());
    // Shut down while connected: the script sees the client leave.
    m_frame.reset();
    EXPECT_TRUE(PumpUntil([&] { return script.Done(); }));
    // The clock is shared by the whole process, so later tests would otherwise run on a frozen
    // one.
    platform::UseRealClock();
}

TEST_F(MainFrameTest, RefusedLogInShowsTheServersReasonOverTheDialog)
{
    StartFrame();
    Script script([&] {
        auto game = m_game.Accept();
        if (!game || !game->Handshake(server::kGameVersion, 1))
            return;
        CQZMessage login;
        if (!ExpectType(*game, 63, login))
            return;
        CQZMessage reply(63);
        reply.Set("R", "X");
        reply.Set("M", "Wrong password");
        game->SendText(reply);
        game->WaitClosed();
    });
    LogIn("bob", "bad");
    // The hook answers the box at once, so the test searches the recorded list. It looks for the
    // exact entry because other boxes may have been recorded before it.
    ASSERT_TRUE(PumpUntil([&] {
        for (const std::string& box : Boxes())
            if (box == "Login:Wrong password")
                return true;
        return false;
    }));
    EXPECT_FALSE(m_frame->Account().loggedIn);
    // A refusal must leave the dialog up for another try, while the account stays logged out.
    EXPECT_TRUE(m_frame->LoginDialog()->IsShown());
    m_frame.reset();
    EXPECT_TRUE(PumpUntil([&] { return script.Done(); }));
}

TEST_F(MainFrameTest, LogInWhileTheGameServerIsUnreachableSaysConnectingUntilItGoesOut)
{
    StartFrame();
    LogIn("carol", "pw");
    CLoginDlg* login = m_frame->LoginDialog();
    // No script plays the server yet, so no handshake can have completed and the request is still
    // held by the client.
    EXPECT_EQ(login->StatusText(), "Connecting...");
    // Declared before the script because the script writes to it on its own thread.
    CQZMessage request;
    Script script([&] {
        auto game = m_game.Accept();
        if (!game || !game->Handshake(server::kGameVersion, 1))
            return;
        if (!ExpectType(*game, 63, request))
            return;
        CQZMessage reply(63);
        reply.Set("R", "O");
        reply.Set("N", "carol");
        game->SendText(reply);
        game->WaitClosed();
    });
    ASSERT_TRUE(PumpUntil([&] { return m_frame->Account().loggedIn; }));
    EXPECT_EQ(Field(request, "N"), "carol");
    // Although it went out late, this is the first log-in, so it must not carry the mark of a
    // repeat.
    EXPECT_EQ(Field(request, "R"), "<absent>");
    EXPECT_TRUE(PumpUntil([&] { return login->StatusText().empty(); }));
    m_frame.reset();
    EXPECT_TRUE(PumpUntil([&] { return script.Done(); }));
}

TEST_F(MainFrameTest, QuitWhileListsKeepArriving)
{
    std::atomic<int> sent{0};
    std::atomic<bool> stop{false};
    StartFrame();
    Script script([&] {
        auto list = m_list.Accept();
        if (!list || !list->Handshake(server::kListVersion, 1))
            return;
        const std::string frame = server::BinaryFrame(147, kEmptyRingList);
        // Sends the same list frame without a pause. The bounded send fails once the client has
        // gone, which ends the loop even if the stop flag is not yet set.
        while (!stop && list->Send(frame, 2000))
            ++sent;
    });
    // Waiting for more than fifty lists makes sure that the stream is in full flow when the close
    // comes, with more messages likely on their way.
    ASSERT_TRUE(PumpUntil([&] { return Lobby() && Lobby()->lists > 50; }));
    // Called directly and not posted, so everything below must already be true when it returns,
    // with no events handled in between.
    m_frame->Close();
    EXPECT_TRUE(m_closed);
    EXPECT_TRUE(m_frame->IsTornDown());
    EXPECT_EQ(CDataCommThread::Get(), nullptr);
    stop = true;
}

TEST_F(MainFrameTest, WhileConnectingNoKeepAliveQueuesAndQuitEndsTheLinks)
{
    m_game.Close(); // refused: the game link keeps trying
    StartFrame();
    ASSERT_TRUE(PumpUntil([] { return CCommThread::Get() != nullptr; }));
    CCommThread* game = CCommThread::Get();
    // What is queued already is the baseline. The tick must add nothing, or each one during a long
    // outage would leave another message waiting.
    const uint32_t queued = game->Link().Queue().Count();
    m_frame->OnTimer(LinkSupervisor::kKeepAliveTimer);
    EXPECT_EQ(game->Link().Queue().Count(), queued);
    m_frame->Dispatcher().OnServerMessage(std::make_unique<CQZMessage>(1000));
    // The link is still trying to connect here. The frame has to stop that attempt, and by the
    // time its destructor returns the thread must be gone.
    m_frame.reset();
    EXPECT_EQ(CCommThread::Get(), nullptr);
    EXPECT_TRUE(IsAppExiting());
}

// A log-in pressed while connecting goes out as the link comes up; on a busy machine its answer
// can be handled before the frame's own step for that link-up. That answer is no earlier log-in:
// nothing is sent again.
TEST_F(MainFrameTest, ALogInAnsweredBeforeItsLinkUpIsHandledIsNotSentAgain)
{
    m_game.Close(); // refused: what the frame sends stays in the queue, read here
    StartFrame();
    ASSERT_TRUE(PumpUntil([] { return CCommThread::Get() != nullptr; }));
    OutgoingQueue& queue = CCommThread::Get()->Link().Queue();
    LogIn("alice", "pw");
    CQZMessage reply(63);
    reply.Set("R", "O");
    reply.Set("N", "alice");
    // Link-up and answer are handed over back to back without pumping. The frame's own step for
    // the link-up is still posted at this point, so the answer overtakes it, which is the order
    // under test.
    m_frame->Dispatcher().OnServerMessage(std::make_unique<CQZMessage>(msgtype::kGameLinkUp));
    m_frame->Dispatcher().OnServerMessage(std::make_unique<CQZMessage>(reply));
    // Posted after the frame's link-up step: handled once that step is.
    bool handled = false;
    // Qt delivers events posted to one receiver in the order they were posted. When this call
    // runs, the frame's earlier step has been handled and the queue holds its final content.
    QMetaObject::invokeMethod(
        m_frame.get(), [&] { handled = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(PumpUntil([&] { return handled; }));
    EXPECT_TRUE(m_frame->Account().loggedIn);
    int logIns = 0;
    // Empties the queue and adds one for each log-in found. A count of 2 would mean that the frame
    // took the fresh answer for an earlier session and repeated the request.
    while (auto m = queue.PopFront())
        logIns += m->Type() == msgtype::kLogin;
    EXPECT_EQ(logIns, 1);
    m_frame.reset();
}

TEST_F(MainFrameTest, KeepAliveTicksWhileTheLinkIsDownLeaveNothingToGoOutBeforeTheLinkUp)
{
    platform::SetManualClock(1000000);
    StartFrame();
    ASSERT_TRUE(PumpUntil([] { return CCommThread::Get() != nullptr; }));
    CCommThread* game = CCommThread::Get();
    const uint32_t queued = game->Link().Queue().Count();
    // Three ticks without a link must leave the queue as it was; the script then confirms it from
    // the server's side by looking at the very first message.
    for (int tick = 0; tick < 3; ++tick)
        m_frame->OnTimer(LinkSupervisor::kKeepAliveTimer);
    EXPECT_EQ(game->Link().Queue().Count(), queued);

    // The value -2 stands for nothing received yet, so the wait below can tell when a second
    // message has come in.
    std::atomic<int32_t> first{-2}, second{-2};
    std::atomic<bool> up{false};
    Script script([&] {
        auto peer = m_game.Accept();
        if (!peer || !peer->Handshake(server::kGameVersion, 1))
            return;
        // Reads the next message whatever its type. ExpectType would skip a keep-alive sent too
        // early and so hide what this test looks for.
        CQZMessage m;
        if (!peer->ExpectText(m))
            return;
        first = m.Type();
        up = true;
        if (peer->ExpectText(m))
            second = m.Type();
        peer->WaitClosed();
    });
    ASSERT_TRUE(PumpUntil([&] { return up.load(); }));
    EXPECT_EQ(first, 254);
    // Up: each tick queues one.
    m_frame->OnTimer(LinkSupervisor::kKeepAliveTimer);
    EXPECT_TRUE(PumpUntil([&] { return second.load() != -2; }));
    EXPECT_EQ(second, msgtype::kKeepAlive);
    m_frame.reset();
    EXPECT_TRUE(PumpUntil([&] { return script.Done(); }));
    platform::UseRealClock();
}

TEST_F(MainFrameTest, StartupMapsTheMenuBarAndTheLeaderboardLink)
{
    // Stored before the frame starts, since the start-up is what corrects the value.
    SetSettingString("Ticker Direction", "2");
    StartFrame();
    // The same table as a map with rows 4 and 5 removed: the start-up takes out those two, and the
    // last three rows answer to 4, 5 and 6.
    const int expected[MenuCommandMap::kItems] = {0, 1, 2, 3, -1, -1, 4, 5, 6};
    for (int item = 0; item < MenuCommandMap::kItems; ++item)
        EXPECT_EQ(m_frame->LookupMenuCommand(item), expected[item]) << item;
    ASSERT_EQ(m_frame->WebLinks().WebLinkMenu().size(), 1u);
    EXPECT_EQ(m_frame->WebLinks().WebLinkMenu()[0].command, 0x809Fu);
    std::vector<std::string> opened;
    SetOpenAddressHook([&](const TString& a) { opened.push_back(ToStd(a)); });
    EXPECT_TRUE(m_frame->WebLinks().OpenWebLinkById(0x809F));
    EXPECT_FALSE(m_frame->WebLinks().OpenWebLinkById(0x80A0));
    EXPECT_FALSE(m_frame->WebLinks().OpenWebPage(0x808A));
    // The hook captures a local list, so it must be cleared before the test returns.
    SetOpenAddressHook({});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("/sk_45002/custom/index.html"), std::string::npos) << opened[0];
    EXPECT_TRUE(m_frame->LoginDialog()->IsShown());
    // The news strips take the server's news from the log-in on, not from the start-up.
    EXPECT_FALSE(CTickerController::Instance().IsStarted());
    EXPECT_EQ(GetSettingString("Ticker Direction"), "1") << "a stored 2 becomes 1";
    m_frame.reset();
    EXPECT_FALSE(CTickerController::Instance().IsStarted());
}

TEST_F(MainFrameTest, ALoggedOutPlayerIsToldToLogInBeforeUsingHisTools)
{
    StartFrame();
    // The start-up may have shown boxes of its own, so only those added after this count are
    // compared.
    const size_t before = Boxes().size();
    m_frame->ShowHandHistoryWindow();
    m_frame->OpenPlayerNotes();
    m_frame->ShowPlayerStats();
    const std::vector<std::string> boxes = Boxes();
    const std::vector<std::string> expected{
        "Not Logged In...:You must log in before using the hand history feature.",
        "Not Logged In...:You must log in before using the player notes feature.",
        "Not Logged In...:You must log in before using the player statistics feature."};
    EXPECT_EQ(std::vector<std::string>(boxes.begin() + long(before), boxes.end()), expected);
}

TEST_F(MainFrameTest, ServerNoticeShowsWithoutHoldingUpLaterMessages)
{
    StartFrame();
    auto notice = std::make_unique<CQZMessage>(36);
    notice->Set("T", "Maintenance at noon");
    m_frame->Workers().PostServerMessage(std::move(notice));
    auto welcome = std::make_unique<CQZMessage>(146);
    welcome->Set("MESSAGEDAY", "Hello room");
    m_frame->Workers().PostServerMessage(std::move(welcome));
    // The second message arrives although the notice is still open. A notice that ran its own
    // waiting call would hold it back.
    ASSERT_TRUE(PumpUntil([&] { return Lobby() && Lobby()->dayMessage == "Hello room"; }));
    CQZMsgBox* shown = nullptr;
    // The box has no name to look up, so every widget is tried and the one that is of this class
    // and shown is taken.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* box = dynamic_cast<CQZMsgBox*>(w); box && box->IsShown())
            shown = box;
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown->ShownText().find("Maintenance at noon"), std::string::npos);
    EXPECT_EQ(shown->Title(), "Attention");
    // Left open at quit: it goes with its owner.
}

TEST_F(MainFrameTest, ExitDuringAModalLoopWaitsForItToReturn)
{
    StartFrame();
    bool tornDownInside = true;
    // Runs from inside PumpUntil, so the exit is posted while a function of the client is still on
    // the stack. The nested pump handles that post, but the teardown has to wait until this
    // callback has returned.
    QTimer::singleShot(0, [&] {
        m_frame->PostCommExit(CommExitReason::kShutdown);
        ui::PumpMessages(200); // a nested loop, as a box over the lobby runs one
        tornDownInside = m_frame->IsTornDown();
    });
    ASSERT_TRUE(PumpUntil([&] { return m_closed; }));
    EXPECT_FALSE(tornDownInside);
    EXPECT_TRUE(m_frame->IsTornDown());
}

TEST_F(MainFrameTest, ExitRequestBeforeTheLinksStartEndsWithoutThem)
{
    FrameParts parts = Parts();
    parts.checkForUpgrade = [] { return false; };
    // A false answer ends the start-up: the frame closes before the worker reaches the links, so
    // no link thread may exist.
    parts.checkNetworkStatus = [] { return false; }; // the room posted a notice
    m_frame = std::make_unique<CMainFrame>(parts);
    ASSERT_TRUE(m_frame->Create());
    ASSERT_TRUE(PumpUntil([&] { return m_closed; }));
    EXPECT_FALSE(m_frame->IsStartupDone());
    EXPECT_EQ(CCommThread::Get(), nullptr);
}

TEST_F(MainFrameTest, CloseDuringAStartupCheckThatHangsWaitsOnlyItsBound)
{
    // The worker reads both flags through references and can outlive the frame, so the test may
    // not return before the worker has ended; the wait at the end sees to that.
    std::atomic<bool> release{false};
    std::atomic<bool> checking{false};
    FrameParts parts = Parts();
    parts.checkForUpgrade = [&] {
        checking = true;
        while (!release)
            std::this_thread::yield(); // a check that ignores the exit flag
        return false;
    };
    // The check does not return until released, so only this bound of 200 ms lets the frame finish
    // closing.
    parts.startupStopBoundMs = 200;
    m_frame = std::make_unique<CMainFrame>(parts);
    ASSERT_TRUE(m_frame->Create());
    ASSERT_TRUE(PumpUntil([&] { return checking.load(); }));
    m_frame->PostCommExit(CommExitReason::kShutdown);
    ASSERT_TRUE(PumpUntil([&] { return m_closed; }));
    m_frame.reset(); // the worker still runs, on a sequence that outlives the frame
    release = true;
    EXPECT_TRUE(PumpUntil([] { return !IsStartupInProgress(); }));
    // Once released, the worker must notice the exit and end without starting the links.
    EXPECT_EQ(CCommThread::Get(), nullptr);
}

TEST_F(MainFrameTest, ALinksErrorBoxShowsOverTheFrameWithTheStopIcon)
{
    m_frame = std::make_unique<CMainFrame>(Parts());
    std::vector<ui::MessageBoxRequest> seen;
    ui::SetMessageBoxHook([&](const ui::MessageBoxRequest& r) {
        seen.push_back(r);
        return ui::Answer::Ok;
    });
    std::atomic<bool> returned{false};
    std::thread link([&] {
        // The call returns only after the GUI thread has shown the box. The test must therefore
        // pump before it joins; joining first would leave both threads waiting for each other.
        m_frame->Workers().ShowErrorBox("Failed to set SSL. Please reinstall application and try again.", "SSL Error");
        returned = true;
    });
    EXPECT_TRUE(PumpUntil([&] { return returned.load(); }));
    link.join();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "SSL Error");
    EXPECT_EQ(seen[0].icon, ui::Icon::Stop);
}

TEST_F(MainFrameTest, ALinksErrorBoxOnceTheClientExitsReturnsWithoutTheGuiThread)
{
    // Past its bound the teardown joins a link without handling events.
    m_frame = std::make_unique<CMainFrame>(Parts());
    // Set before the thread starts, so the call cannot begin while the client still counts as
    // running.
    SetAppExiting();
    std::promise<void> shown;
    std::future<void> returned = shown.get_future();
    std::thread link([&] {
        m_frame->Workers().ShowErrorBox("Failed to set SSL.", "SSL Error");
        shown.set_value();
    });
    // Waits without handling events, just as the teardown does while it joins. Only a call that
    // does without the GUI thread can finish here.
    const bool atOnce = returned.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    // Reached when the call did hang: pumping now lets it finish, so the join below ends and the
    // test fails instead of blocking.
    if (!atOnce)
        PumpUntil([&] { return returned.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    link.join();
    EXPECT_TRUE(atOnce);
    EXPECT_TRUE(Boxes().empty());
}

#ifdef FP_SKIN_DIR
TEST_F(MainFrameTest, CreationLoadsTheSkinAndRefusesMissingGraphics)
{
    platform::SetProgramFolder(m_dir.Path()); // no skin here
    FrameParts parts = Parts();
    parts.loadSkin = true;
    auto bare = std::make_unique<CMainFrame>(parts);
    EXPECT_FALSE(bare->Create());
    ASSERT_FALSE(Boxes().empty());
    // A search backwards that may only start at position 0 is a test for the beginning of the
    // text, so the rest of the message is left open.
    EXPECT_EQ(Boxes()[0].rfind("Client Error:An error occurred while loading the poker graphics", 0), 0u);
    bare.reset();
    ResetAppExitingForTesting(); // the refused frame's teardown marked the process as exiting

    platform::SetProgramFolder(FP_SKIN_DIR);
    m_frame = std::make_unique<CMainFrame>(parts);
    ASSERT_TRUE(m_frame->Create());
    ASSERT_TRUE(PumpUntil([this] { return m_frame->IsStartupDone(); }));
    EXPECT_TRUE(GetSplashWindow() != nullptr);
    // The two-colour deck is the skin's own: the start leaves it to be decoded when drawn.
    for (int sheet : {kSheetCardsUp, kSheetSmallCardsUp, kSheetCommCards})
        EXPECT_FALSE(GfxMainImages()->Sheet(sheet)->IsDecoded()) << sheet;
    // Choosing the deck stores the setting and decodes the sheets at once, whereas the start left
    // them undecoded.
    EXPECT_TRUE(m_frame->ApplyOptions(0x8047)); // the four-colour deck loads over the sheets
    EXPECT_TRUE(GetSettingBool("4ColorCards"));
    EXPECT_TRUE(GfxMainImages()->Sheet(kSheetCardsUp)->IsDecoded());
    m_frame.reset();
    // The program folder is global as well; leaving it set would let the next test find the skin.
    platform::SetProgramFolder("");
}

TEST_F(MainFrameTest, AStartWithTheFourColourDeckChosenLoadsIt)
{
    platform::SetProgramFolder(FP_SKIN_DIR);
    SetSettingString("4ColorCards", "1");
    FrameParts parts = Parts();
    parts.loadSkin = true;
    m_frame = std::make_unique<CMainFrame>(parts);
    ASSERT_TRUE(m_frame->Create());
    ASSERT_TRUE(PumpUntil([this] { return m_frame->IsStartupDone(); }));
    // The opposite of the plain start: with the setting stored beforehand, all three card sheets
    // are decoded by the time the start-up is done.
    for (int sheet : {kSheetCardsUp, kSheetSmallCardsUp, kSheetCommCards})
        EXPECT_TRUE(GfxMainImages()->Sheet(sheet)->IsDecoded()) << sheet;
    m_frame.reset();
    platform::SetProgramFolder("");
}
#endif

#ifdef FP_SKIN_DIR
// The community windows draw with the frame's fonts and pictures: the tools go first.
TEST_F(MainFrameTest, TheCommunityToolsGoBeforeTheGraphicsTheyDrawWith)
{
    struct Tools : BasicCommunityTools {
        explicit Tools(std::optional<bool>& graphics) : graphicsAtEnd(graphics) {}
        // Writes down, at the moment the tools die, whether pictures and fonts still exist. The
        // optional stays empty if the destructor has not run by then, so that failure is not
        // mistaken for a wrong order.
        ~Tools() override { graphicsAtEnd = GfxMainImages() != nullptr && SharedFonts::Get(1) != nullptr; }
        std::optional<bool>& graphicsAtEnd;
    };
    std::optional<bool> graphicsAtEnd;
    platform::SetProgramFolder(FP_SKIN_DIR);
    FrameParts parts = Parts();
    parts.loadSkin = true;
    parts.makeTools = [&] { return std::make_unique<Tools>(graphicsAtEnd); };
    m_frame = std::make_unique<CMainFrame>(parts);
    ASSERT_TRUE(m_frame->Create());
    ASSERT_TRUE(PumpUntil([this] { return m_frame->IsStartupDone(); }));
    // Close tears everything down while the frame object itself stays, so its state and its
    // replacement tools can still be asked.
    m_frame->Close();
    EXPECT_TRUE(m_frame->IsTornDown());
    EXPECT_EQ(graphicsAtEnd, std::optional<bool>(true));
    m_frame->Tools().Buddies().ResetBuddyList(); // still answers
    m_frame.reset();
    platform::SetProgramFolder("");
}
#endif

// A table's WM_APP+9 (at its opening and from its panel button) shows the chat window where
// the screen leaves no room for the panel's chat; the offscreen screen is 800 x 600.
TEST_F(MainFrameTest, ATablesShowChatMessageShowsTheChatWindowOnASmallScreen)
{
    struct Tools : BasicCommunityTools {
        void ShowChatWindow(std::optional<ui::Point>) override { ++shown; }
        int shown = 0;
    };
    // Only for looking: the frame owns the tools, and the pointer holds as long as the frame keeps
    // them.
    Tools* tools = nullptr;
    FrameParts parts = Parts();
    parts.makeTools = [&] {
        auto made = std::make_unique<Tools>();
        tools = made.get();
        return made;
    };
    m_frame = std::make_unique<CMainFrame>(parts);
    ASSERT_TRUE(m_frame->Create());
    ASSERT_NE(tools, nullptr);
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // Worked out from the actual screen, so the test also holds on a larger one. The limit is
    // inclusive: 800 x 600 counts as small, 801 x 600 does not.
    const bool small = screen->geometry().width() <= 800 && screen->geometry().height() <= 600;
    dispatchtest::Log log;
    m_frame->AddTableWindow("T", std::make_unique<dispatchtest::FakeTable>(log, "T"));
    ui::PumpMessages();
    EXPECT_EQ(tools->shown, 0);
    m_frame->Post(CMainFrame::kShowChatMessage, 0, 0);
    // On a larger screen the condition is true at once, so the wait costs nothing and the check
    // below expects no window.
    ASSERT_TRUE(PumpUntil([&] { return tools->shown > 0 || !small; }, 2000));
    EXPECT_EQ(tools->shown, small ? 1 : 0);
}

// The creation's order: what's new comes before the start-up worker; what belongs with the
// worker (the community tools with their lists, the statistics window) comes only once it
// runs, before its start-up step. A process starts one worker: one test for each road.
class CreationOrderTest : public MainFrameTest {
protected:
    struct Tools : BasicCommunityTools {
        explicit Tools(std::vector<std::string>& log) : log(log) {}
        void MakeStatsWindow() override { log.push_back("stats window"); }
        std::vector<std::string>& log;
    };

    FrameParts LoggedParts()
    {
        FrameParts parts = Parts();
        // The entry has a suffix only when a worker runs already, so the plain text "what's new"
        // in the expected list proves the order. The tools entry works the same way, naming a
        // missing worker or a start-up step that came too early.
        parts.showWhatsNew = [this](CMainFrame&) {
            m_log.push_back(std::string("what's new") + (IsStartupInProgress() ? " with a worker" : ""));
        };
        parts.makeTools = [this] {
            m_log.push_back(std::string("tools") + (IsStartupInProgress() ? "" : " without a worker") +
                            (m_frame && m_frame->IsStartupDone() ? " after the start-up step" : ""));
            return std::make_unique<Tools>(m_log);
        };
        return parts;
    }

    // The tools write to this list through a reference. TearDown drops the frame, and its tools
    // with it, before the list is destroyed.
    std::vector<std::string> m_log;
};

TEST_F(CreationOrderTest, WhatsNewBeforeTheWorkerThenTheToolsWithIt)
{
    m_frame = std::make_unique<CMainFrame>(LoggedParts());
    ASSERT_TRUE(m_frame->Create());
    EXPECT_EQ(m_log, (std::vector<std::string>{"what's new", "tools", "stats window"}));
    ASSERT_TRUE(PumpUntil([this] { return m_frame->IsStartupDone(); }));
}

TEST_F(CreationOrderTest, AWorkerThatCannotStartGetsNoneOfItsWork)
{
    // Another start-up worker still runs: the frame's cannot start.
    struct HeldWorker : StartupFrame {
        // Holds the worker inside LoadStartupSettings until the test lets go. After that the
        // answers to the upgrade and exit questions make it end without doing more.
        std::atomic<bool> release{false};
        LinkSettings GameLinkSettings() override { return {}; }
        LinkSettings ListLinkSettings() override { return {}; }
        void PostServerMessage(std::unique_ptr<CQZMessage>) override {}
        void PostCommExit(CommExitReason) override {}
        void PostLinkLost() override {}
        bool CheckNetworkStatus() override { return false; }
        void ShowErrorBox(const TString&, const TString&) override {}
        void ShowSplash() override {}
        void HideSplash() override {}
        void SetSplashStatus(int) override {}
        void LoadStartupSettings() override
        {
            while (!release)
                std::this_thread::yield();
        }
        bool CheckForUpgrade() override { return true; }
        void RunStartupStep() override {}
        bool IsExiting() override { return true; }
    } held;
    ASSERT_TRUE(StartStartupThread(held));
    m_frame = std::make_unique<CMainFrame>(LoggedParts());
    // Create still reports success: the failure shows as a box and as the exit flag, not as a
    // refused window.
    EXPECT_TRUE(m_frame->Create());
    held.release = true;
    ASSERT_TRUE(PumpUntil([] { return !IsStartupInProgress(); }));
    // The worker uses the local object, so it has to be joined before that object goes out of
    // scope.
    JoinStartupThread();
    // One entry proves both points: what's new was still shown, with the other worker running, and
    // neither the tools nor the statistics window was made.
    EXPECT_EQ(m_log, (std::vector<std::string>{"what's new with a worker"}));
    const std::vector<std::string> boxes = Boxes();
    EXPECT_NE(std::find(boxes.begin(), boxes.end(),
                        "Error starting thread:Failed to allocate necessary system resource (THRD01). Please report "
                        "this error to customer service."),
              boxes.end());
    EXPECT_TRUE(IsAppExiting());
}

// The server opens a table whose description the client cannot have (neither in the message
// nor in the lobby's lists): no window comes, and the progress shown for the request goes.
TEST_F(MainFrameTest, ATableOpeningWithoutItsDescriptionEndsTheProgress)
{
    // Looks at visible top-level windows, since the progress window may still exist after it was
    // hidden.
    const auto progressShown = [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (dynamic_cast<CProgressSplash*>(top) && top->isVisible())
                return true;
        return false;
    };
    m_game.Close(); // refused: the table request waits in the queue
    StartFrame();
    ASSERT_TRUE(PumpUntil([] { return CCommThread::Get() != nullptr; }));
    // Asking has a side effect the test needs: an accepted request queues the table message and
    // shows the progress.
    ASSERT_TRUE(m_frame->Dispatcher().CanJoinAnotherTable("T1"));
    ASSERT_TRUE(progressShown());
    auto opened = std::make_unique<CQZMessage>(msgtype::kOpenTable, "T1");
    opened->Set("ET", "HNL");
    m_frame->Dispatcher().OnServerMessage(std::move(opened));
    EXPECT_FALSE(progressShown());
    EXPECT_EQ(m_frame->Tables().Count(), 0);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(MainFrameTest, EveryOptionsRowWithAMenuIdToggles)
{
    m_frame = std::make_unique<CMainFrame>(Parts());
    // Read first instead of assumed, so the check is on the change and not on what the default
    // happens to be.
    const bool popUp = GetSettingBool("Enable table pop-up to front");
    EXPECT_TRUE(m_frame->ApplyOptions(0x8048));
    EXPECT_EQ(GetSettingBool("Enable table pop-up to front"), !popUp);
    EXPECT_TRUE(m_frame->ApplyOptions(0x8046));
    EXPECT_TRUE(GetSettingBool("Local Time"));
    EXPECT_FALSE(m_frame->ApplyOptions(0x8035)); // the separator row
    EXPECT_FALSE(m_frame->ApplyOptions(0x8099));
}

TEST_F(MainFrameTest, ClosingWindowDropsOnlyTheEntryThatHoldsIt)
{
    m_frame = std::make_unique<CMainFrame>(Parts());
    dispatchtest::Log log;
    auto live = std::make_unique<dispatchtest::FakeTable>(log, "T1");
    // Has the same name as the live table but is not in the map. The pointer in the closing
    // message decides, so removal by name would drop the wrong entry here.
    auto replay = std::make_unique<dispatchtest::FakeTable>(log, "T1");
    TableView* liveView = live.get();
    m_frame->AddTableWindow("T1", std::move(live));
    // A window of the same name that the map does not hold closes: the live entry stays.
    m_frame->Post(CMainFrame::kTableClosedMessage, 0, reinterpret_cast<intptr_t>(replay.get()));
    ui::PumpMessages();
    EXPECT_EQ(m_frame->Tables().Find("T1"), liveView);
    m_frame->Post(CMainFrame::kTableClosedMessage, 0, reinterpret_cast<intptr_t>(liveView));
    ASSERT_TRUE(PumpUntil([&] { return m_frame->Tables().Count() == 0; }));
}

// A table that closes itself from inside its own box: the close is posted and handled by the
// box's loop, and the window must outlive that loop.
class SelfClosingTable : public dispatchtest::FakeTable {
public:
    // The flag belongs to the test and not to the table, so it can still be read after the table
    // is gone.
    SelfClosingTable(dispatchtest::Log& log, bool& freed) : FakeTable(log, "T"), m_freed(freed) {}
    ~SelfClosingTable() override { m_freed = true; }
    void BringForward() override
    {
        // Posts its own closing and then pumps, so the frame takes the entry out while this very
        // method is running. Freeing the window right there would destroy the object under its own
        // feet.
        GetMainFrame()->Post(CMainFrame::kTableClosedMessage, 0, reinterpret_cast<intptr_t>(this));
        ui::PumpMessages(100); // the box's loop
        aliveAfterLoop = !m_freed;
    }
    bool aliveAfterLoop = false;

private:
    bool& m_freed;
};

TEST_F(MainFrameTest, ATableClosedFromInsideItsOwnLoopIsFreedAfterTheLoop)
{
    StartFrame();
    dispatchtest::Log log;
    bool freed = false;
    auto table = std::make_unique<SelfClosingTable>(log, freed);
    SelfClosingTable* view = table.get();
    m_frame->AddTableWindow("T", std::move(table));
    bool alive = false;
    // Started from a timer so that the call runs inside an event loop, as a real click would. The
    // free can then wait until this callback has returned to the outer loop.
    QTimer::singleShot(0, [&] {
        view->BringForward();
        alive = view->aliveAfterLoop;
    });
    ASSERT_TRUE(PumpUntil([&] { return freed; }));
    EXPECT_TRUE(alive);
    EXPECT_EQ(m_frame->Tables().Count(), 0);
}

// Counts loss notes; being told twice about the same loss would show as a 2.
class DisconnectNotingTable : public dispatchtest::FakeTable {
public:
    using FakeTable::FakeTable;
    void LogDisconnected() override { ++disconnects; }
    int disconnects = 0;
};

TEST_F(MainFrameTest, ALostGameLinkReachesEveryTableAndTheNoticeFollowsOnce)
{
    m_frame = std::make_unique<CMainFrame>(Parts());
    ShowSplash(m_frame.get());
    dispatchtest::Log log;
    auto a = std::make_unique<DisconnectNotingTable>(log, "A");
    auto b = std::make_unique<DisconnectNotingTable>(log, "B");
    DisconnectNotingTable* tableA = a.get();
    DisconnectNotingTable* tableB = b.get();
    m_frame->AddTableWindow("A", std::move(a));
    m_frame->AddTableWindow("B", std::move(b));

    m_frame->Workers().PostLinkLost(); // from the game link's thread
    ASSERT_TRUE(PumpUntil([&] { return tableA->disconnects == 1; }));
    // Read without another wait: both tables are told in the same step, so once A has its note B
    // must have it too.
    EXPECT_EQ(tableB->disconnects, 1);
    EXPECT_TRUE(m_frame->HasTimer(LinkSupervisor::kLinkLossTimer));
    EXPECT_FALSE(GetSplashWindow()->IsShownFlag());

    // The tick is called directly, which spares the test the real delay before the notice. The
    // tick also stops the timer, so the notice comes once for this loss.
    m_frame->OnTimer(LinkSupervisor::kLinkLossTimer);
    ASSERT_TRUE(PumpUntil([] { return GetSplashWindow()->IsShownFlag(); }));
    ASSERT_TRUE(PumpUntil([] { return GetSplashWindow()->StatusText() == kSplashStatusTexts[kSplashConnectFailed]; }));
    EXPECT_FALSE(m_frame->HasTimer(LinkSupervisor::kLinkLossTimer));
}

// The upgrader stand-in records its arguments where the test reads them.
void InstallUpgrader(const std::string& folder, const std::string& marks)
{
    // Each argument is written with a bar after it, so a single zkt reads as "zkt|" and a further
    // argument would show. The text goes to a temporary name and is then renamed, so a file called
    // ran is complete as soon as it exists.
    shelltest::WriteFile(folder + "/upgrader", "#!/bin/sh\nprintf '%s|' \"$@\" > '" + marks + "/ran.tmp'\nmv '" +
                                                   marks + "/ran.tmp' '" + marks + "/ran'\n");
    chmod((folder + "/upgrader").c_str(), 0755);
}

std::string UpgraderRan(const std::string& marks)
{
    const std::string path = marks + "/ran";
    // The upgrader is a separate process, so its mark can appear some time after the frame has
    // closed.
    if (!PumpUntil([&] { return std::filesystem::exists(path); }))
        return "(did not run)";
    return shelltest::ReadFile(path);
}

TEST_F(MainFrameTest, HardUpgradeAsksThenLaunchesAndMandatoryLaunchesAtOnceBothClose)
{
    // A folder for each round, so the mark left by the first start cannot pass for the second.
    shelltest::TempDir hardMarks, mandatoryMarks;
    platform::SetProgramFolder(m_dir.Path());
    ui::SetMessageBoxHook([this](const ui::MessageBoxRequest& r) {
        std::lock_guard<std::mutex> hold(m_lock);
        m_boxes.push_back(r.caption + ":" + r.text);
        // Yes is needed to reach the launch, because the first of the two upgrades asks before it
        // starts anything.
        return ui::Answer::Yes;
    });

    // The start-up's version check asks for the upgrade (reason 1).
    InstallUpgrader(m_dir.Path(), hardMarks.Path());
    FrameParts parts = Parts();
    parts.checkForUpgrade = [] { return true; };
    m_frame = std::make_unique<CMainFrame>(parts);
    ASSERT_TRUE(m_frame->Create());
    ASSERT_TRUE(PumpUntil([&] { return m_closed; }));
    EXPECT_EQ(UpgraderRan(hardMarks.Path()), "zkt|");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].rfind("Upgrade required:There is a newer version of software available.", 0), 0u);
    EXPECT_FALSE(m_frame->IsStartupDone());
    EXPECT_EQ(CCommThread::Get(), nullptr);
    m_frame.reset();

    // A link refused for its version (reason 2): no question.
    m_closed = false;
    InstallUpgrader(m_dir.Path(), mandatoryMarks.Path());
    m_frame = std::make_unique<CMainFrame>(Parts());
    m_frame->PostCommExit(CommExitReason::kMandatoryUpgrade);
    ASSERT_TRUE(PumpUntil([&] { return m_closed; }));
    EXPECT_EQ(UpgraderRan(mandatoryMarks.Path()), "zkt|");
    // Still the one box of the first round: the second round started the upgrader without asking.
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_TRUE(IsAppExiting());
    platform::SetProgramFolder("");
}

TEST_F(MainFrameTest, APackageManagedBuildLeavesADemandedUpgradeToThePackageManager)
{
    platform::SetProgramFolder(m_dir.Path());
    ui::SetMessageBoxHook([this](const ui::MessageBoxRequest& r) {
        std::lock_guard<std::mutex> hold(m_lock);
        m_boxes.push_back(r.caption + ":" + r.text + (r.icon == ui::Icon::Stop ? "|stop" : ""));
        return ui::Answer::Yes;
    });
    // No upgrader in the folder: a start of it would show its own failure box.
    for (const CommExitReason reason : {CommExitReason::kHardUpgrade, CommExitReason::kMandatoryUpgrade}) {
        m_closed = false;
        FrameParts parts = Parts();
        // In this mode both reasons lead to the same end: one box with the stop icon, no start of
        // the upgrader, and a close. The Yes from the hook must not change that.
        parts.packageManaged = true;
        m_frame = std::make_unique<CMainFrame>(parts);
        m_frame->PostCommExit(reason);
        ASSERT_TRUE(PumpUntil([&] { return m_closed; }));
        ASSERT_EQ(Boxes().size(), 1u) << int(reason);
        EXPECT_EQ(Boxes()[0], std::string("Upgrade required:") + kPackageUpgradeText + "|stop");
        EXPECT_TRUE(IsAppExiting());
        m_frame.reset();
        // Taken after the frame is gone and released at the end of the round. Clearing the list
        // lets the next reason expect exactly one box again.
        std::lock_guard<std::mutex> hold(m_lock);
        m_boxes.clear();
    }
    platform::SetProgramFolder("");
}

TEST_F(MainFrameTest, TableQueriesMarksAndLogOutReachTheOpenTables)
{
    m_frame = std::make_unique<CMainFrame>(Parts());
    dispatchtest::AttachedLinks links;
    dispatchtest::Log log;
    auto a = std::make_unique<dispatchtest::FakeTable>(log, "A");
    auto b = std::make_unique<dispatchtest::FakeTable>(log, "B");
    dispatchtest::FakeTable* tableA = a.get();
    dispatchtest::FakeTable* tableB = b.get();
    m_frame->AddTableWindow("A", std::move(a));
    m_frame->AddTableWindow("B", std::move(b));

    EXPECT_EQ(m_frame->Tables().FindTableAwaitingAction(nullptr), nullptr);
    tableA->pending = 1;
    tableB->pending = 2;
    // The table passed in is left out of the search, so A's own pending action is skipped and B is
    // found. With null nothing is left out and A comes first.
    EXPECT_EQ(m_frame->Tables().FindTableAwaitingAction(tableA), tableB);
    EXPECT_EQ(m_frame->Tables().FindTableAwaitingAction(nullptr), tableA);
    m_frame->Tables().MarkTableByName("B");
    EXPECT_FALSE(tableA->marked);
    EXPECT_TRUE(tableB->marked);

    ui::SetMessageBoxHook([](const ui::MessageBoxRequest& r) {
        // Only the log-out question gets a Yes; other boxes are just acknowledged.
        return r.caption == "Confirm Logout" ? ui::Answer::Yes : ui::Answer::Ok;
    });
    m_frame->Account().loggedIn = true;
    m_frame->ConfirmLogout();
    EXPECT_FALSE(m_frame->Account().loggedIn);
    EXPECT_FALSE(m_frame->Account().loginFlag);
    // The request to the server must go out as part of the log-out, and nothing else may be queued
    // on the game link beside it.
    EXPECT_EQ(links.Drain(links.game), (std::vector<std::string>{"69"}));
}

// A lobby that holds one ring row and records the waiting-list dialogs it is asked to run.
class WaitingListLobby : public RecordingLobby {
public:
    bool FindWaitingListRow(const TString& name, WaitingListRequest& request) override
    {
        // Noted before the name is checked, so a failed search counts as well. The test waits on
        // this list to learn that its message has been handled.
        looked.push_back(ToStd(name));
        if (name != TString("Local Hold'em"))
            return false;
        request.tableId = "7";
        request.tableName = name;
        request.gameCode = "HNL";
        request.realMoney = false;
        request.game = 0;
        return true;
    }
    void RunWaitingListDialog(const WaitingListRequest& request) override
    {
        runs.push_back(ToStd(request.tableName) + "|" + ToStd(request.tableId) + "|" + ToStd(request.gameCode));
    }
    void RestoreTreeSelection() override { ++restored; }
    std::vector<std::string> looked;
    std::vector<std::string> runs;
    int restored = 0;
};

TEST_F(MainFrameTest, ATablesWaitingListButtonRunsTheLobbysDialogForItsRow)
{
    FrameParts parts = Parts();
    WaitingListLobby* lobby = nullptr;
    parts.makeLobby = [&lobby](CMainFrame&) {
        auto made = std::make_unique<WaitingListLobby>();
        lobby = made.get();
        return made;
    };
    m_frame = std::make_unique<CMainFrame>(parts);
    ASSERT_TRUE(m_frame->Create());
    ASSERT_TRUE(PumpUntil([this] { return m_frame->IsStartupDone(); }));
    ASSERT_NE(lobby, nullptr);
    auto ask = [&](const char* table) {
        const size_t before = lobby->looked.size();
        // The message carries the name as an owned string, since the post is handled later than
        // the caller's text may last.
        m_frame->Post(CMainFrame::kWaitingListMessage, 0, std::make_unique<TString>(table));
        ASSERT_TRUE(PumpUntil([&] { return lobby->looked.size() > before; }));
    };

    // Logged out: the table waits for the log-in, which shows; not the lobby's selection.
    m_frame->LoginDialog()->Show(false);
    ask("Local Hold'em");
    EXPECT_TRUE(lobby->runs.empty());
    EXPECT_EQ(ToStd(m_frame->Account().waitingListTable), "Local Hold'em");
    EXPECT_FALSE(m_frame->LobbyAsks().joinWaitingListAfterLogin);
    EXPECT_TRUE(m_frame->LoginDialog()->isVisible());

    // A cancelled log-in forgets everything that waited for it.
    m_frame->LobbyAsks().tabAfterLogin = CMainFrame::LobbyRequests::kRegisteredTourneys;
    m_frame->LobbyAsks().joinWaitingListAfterLogin = true;
    // Set by hand to fill each place where something can wait for a log-in; one cancel must empty
    // them all, with the seat going back to -1.
    m_frame->Account().seatRequestTable = "Local Hold'em";
    m_frame->Account().seatRequestSeat = 3;
    m_frame->LoginDialog()->OnCancel();
    EXPECT_TRUE(m_frame->Account().waitingListTable.empty());
    EXPECT_TRUE(m_frame->Account().seatRequestTable.empty());
    EXPECT_EQ(m_frame->Account().seatRequestSeat, -1);
    EXPECT_FALSE(m_frame->LobbyAsks().joinWaitingListAfterLogin);
    EXPECT_EQ(m_frame->LobbyAsks().tabAfterLogin, CMainFrame::LobbyRequests::kNoTab);
    EXPECT_EQ(lobby->restored, 1) << "the tree shows what it showed before the ask";

    m_frame->Account().loggedIn = true;
    ask("Local Hold'em");
    EXPECT_EQ(lobby->runs, std::vector<std::string>{"Local Hold'em|7|HNL"});
    // A table the lists do not hold opens nothing.
    ask("Nowhere");
    // The count stays at one: the lobby was asked for the row but found none, so no dialog ran.
    EXPECT_EQ(lobby->runs.size(), 1u);
}

struct FakeBuyIn : BuyInView {
    void OnBalance(CQZMessage& m) override { types.push_back(m.Type()); }
    std::vector<int32_t> types;
};

struct FakeWaitingList : WaitingListView {
    void OnStatus(CQZMessage& m) override { types.push_back(m.Type()); }
    std::vector<int32_t> types;
};

TEST_F(MainFrameTest, OneDialogOfAKindHoldsItsSlotAndGetsTheServersAnswersWhileOpen)
{
    m_frame = std::make_unique<CMainFrame>(Parts());
    FakeBuyIn first, second;
    FakeWaitingList waiting;
    EXPECT_TRUE(m_frame->Dialogs().buyIn.Acquire(&first));
    EXPECT_FALSE(m_frame->Dialogs().buyIn.Acquire(&second));
    // Even the current holder is refused, so a true result means that the slot was free and that
    // one release is owed.
    EXPECT_FALSE(m_frame->Dialogs().buyIn.Acquire(&first));
    EXPECT_TRUE(m_frame->Dialogs().waitingList.Acquire(&waiting)); // another kind, another slot
    // A release names its dialog. Without that check, a dialog that was refused the slot could
    // free it while the other is still open.
    m_frame->Dialogs().buyIn.Release(&second); // not the holder: no effect
    m_frame->Dispatcher().OnServerMessage(std::make_unique<CQZMessage>(173));
    auto status = std::make_unique<CQZMessage>(83);
    status->Set("R", "1");
    m_frame->Dispatcher().OnServerMessage(std::move(status));
    EXPECT_EQ(first.types, (std::vector<int32_t>{173}));
    EXPECT_EQ(waiting.types, (std::vector<int32_t>{83}));

    m_frame->Dialogs().buyIn.Release(&first);
    // With the slot empty the answer has no taker, so the first dialog must not see it after its
    // release.
    m_frame->Dispatcher().OnServerMessage(std::make_unique<CQZMessage>(173));
    EXPECT_EQ(first.types.size(), 1u);
    EXPECT_TRUE(m_frame->Dialogs().buyIn.Acquire(&second));
}

TEST_F(MainFrameTest, TourneyRegistrationIsRefusedWhileInProgressUntilItExpires)
{
    platform::SetManualClock(1000000);
    m_frame = std::make_unique<CMainFrame>(Parts());
    EXPECT_TRUE(m_frame->BeginTourneyRegistration(7));
    EXPECT_FALSE(m_frame->BeginTourneyRegistration(7));
    EXPECT_EQ(Boxes().size(), 1u);
    // The block lasts 60000 ms from the first request: one millisecond short it still holds, and
    // the next one ends it. The refused tries in between must not start the period anew, or the
    // last request would fail too.
    platform::AdvanceManualClock(59999);
    m_frame->OnTimer(CMainFrame::kRegistrationTimer);
    EXPECT_FALSE(m_frame->BeginTourneyRegistration(7));
    platform::AdvanceManualClock(1);
    // Moving the clock is not enough by itself: the timer's tick is what looks at the age of the
    // entry, so it is called by hand.
    m_frame->OnTimer(CMainFrame::kRegistrationTimer);
    EXPECT_TRUE(m_frame->BeginTourneyRegistration(7));
    platform::UseRealClock();
}

TEST_F(MainFrameTest, TheLinkStateIsLookedAtOnlyWhileTheLogInDialogShowsIt)
{
    FrameParts parts = Parts();
    parts.makeLobby = [](CMainFrame&) { return std::make_unique<WaitingListLobby>(); };
    m_frame = std::make_unique<CMainFrame>(parts);
    ASSERT_TRUE(m_frame->Create());
    ASSERT_TRUE(PumpUntil([this] { return m_frame->IsStartupDone(); }));
    m_frame->ShowLoginDialog();
    EXPECT_TRUE(m_frame->HasTimer(LinkSupervisor::kLinkStateTimer));
    // Hiding the dialog must stop the regular look at the links, and showing it again must restart
    // it, so both directions are checked on the same frame.
    m_frame->HideLoginDialog();
    EXPECT_FALSE(m_frame->HasTimer(LinkSupervisor::kLinkStateTimer));
    m_frame->ShowLoginDialog();
    EXPECT_TRUE(m_frame->HasTimer(LinkSupervisor::kLinkStateTimer));
}

} // namespace
