// The start-up worker: its steps in order, a failing check taken as unreachable, the end of
// the start before any connection exists, and the whole hand-over to both links.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/sys/last_error.h"
#include "protocol/comm_thread.h"
#include "protocol/data_comm_thread.h"
#include "protocol/startup_worker.h"
#include "server/listener.h"
#include "server/tls_server_context.h"
#include "tests/server/link_fixture.h"

namespace {

// FakeFrame plays the frame: its flags decide what each check answers or whether it throws, and it
// records the calls as event strings for the tests to compare. The first three tests run the start
// on the test's own thread, while the last starts the real worker against two local listeners.
// Both links are reached through static Get() calls, so a test that creates them has to stop and
// delete them, or tests that expect null would find them.
TEST(StartupWorker, ChecksRunInOrderAndAFailingCheckCountsAsUnreachable)
{
    struct Case {
        const char* name;
        bool upgrade, upgradeThrows, statusOk, statusThrows;
        std::vector<std::string> events;
    };
    // The full path, shared by three cases: a check that throws leaves the same events as one that
    // passes, so only the log tells them apart.
    const std::vector<std::string> goesOn = {"settings",     "splash 9", "upgrade check", "splash 10",
                                             "status check", "splash 6", "startup step"};
    const Case cases[] = {
        {"both pass", false, false, true, false, goesOn},
        {"upgrade needed", true, false, true, false, {"settings", "splash 9", "upgrade check", "exit 1"}},
        {"status notice",
         false,
         false,
         false,
         false,
         {"settings", "splash 9", "upgrade check", "splash 10", "status check", "exit 0"}},
        {"upgrade check throws", false, true, true, false, goesOn},
        {"status check throws", false, false, true, true, goesOn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        FakeFrame frame;
        frame.upgradeNeeded = c.upgrade;
        frame.upgradeCheckThrows = c.upgradeThrows;
        frame.networkStatusOk = c.statusOk;
        frame.statusCheckThrows = c.statusThrows;
        RunStartupChecks(frame);
        EXPECT_EQ(frame.Events(), c.events);
        EXPECT_EQ(log.Count("failed"), int(c.upgradeThrows || c.statusThrows));
    }
}

TEST(StartupWorker, EndedStartLeavesNoConnection)
{
    FakeFrame frame;
    frame.upgradeNeeded = true;
    // Called directly, the procedure has returned by the time the pointers are read, so null
    // cannot mean that a link is still to come.
    StartupThreadProc(&frame);
    EXPECT_TRUE(frame.IsExiting());
    EXPECT_EQ(CCommThread::Get(), nullptr);
    EXPECT_EQ(CDataCommThread::Get(), nullptr);
}

TEST(StartupWorker, AnyFailureOfTheStartUpStepEndsTheStartAndClearsTheFlag)
{
    LogCapture log;
    FakeFrame frame;
    frame.startupStepThrows = true;
    StartupThreadProc(&frame);
    EXPECT_FALSE(IsStartupInProgress());
    EXPECT_EQ(frame.Events().back(), "exit 0");
    EXPECT_EQ(log.Count("failed"), 1);
    EXPECT_EQ(CCommThread::Get(), nullptr);
}

TEST(StartupWorker, WorkerThreadStartsOnce)
{
    WorkerThread worker;
    std::atomic<int> runs{0};
    auto body = [](void* counter) -> uint32_t {
        ++*static_cast<std::atomic<int>*>(counter);
        return 0;
    };
    ASSERT_TRUE(worker.Start(body, &runs));
    worker.Join();
    // Clearing the error first ties the 183 to the refused second Start. The join before it shows
    // that even a finished worker does not start again.
    platform::SetLastError(0);
    EXPECT_FALSE(worker.Start(body, &runs));
    EXPECT_EQ(platform::GetLastError(), 183u);
    EXPECT_EQ(runs.load(), 1);
}

TEST(StartupWorker, HandsOverToBothLinks)
{
    LogCapture log;
    FakeFrame frame;
    server::Listener game;
    server::Listener list;
    frame.game.addresses = {game.Address()};
    frame.game.ssl = true;
    frame.game.programFolder = ProgramFolder(true);
    frame.list.addresses = {list.Address()};
    ASSERT_TRUE(StartStartupThread(frame));
    platform::SetLastError(0);
    EXPECT_FALSE(StartStartupThread(frame));
    EXPECT_EQ(platform::GetLastError(), 183u);

    // Only frame.game.ssl was set, so the game peer is accepted through TLS and the list peer
    // plainly.
    server::TlsServerContext tls(Pki().serverCert, Pki().serverKey);
    std::unique_ptr<server::Peer> gamePeer = game.AcceptTls(tls);
    std::unique_ptr<server::Peer> listPeer = list.Accept();
    ASSERT_NE(gamePeer, nullptr);
    ASSERT_NE(listPeer, nullptr);
    ASSERT_TRUE(gamePeer->Handshake(CCommThread::kProtocolVersion, 1));
    ASSERT_TRUE(listPeer->Handshake(CDataCommThread::kProtocolVersion, 1));
    EXPECT_TRUE(frame.WaitFor("message 999"));
    EXPECT_TRUE(frame.WaitFor("message 1000"));
    EXPECT_TRUE(Eventually([] { return !IsStartupInProgress(); }));
    EXPECT_EQ(frame.Count("startup step"), 1);
    JoinStartupThread();

    // Both links are asked to stop before either is waited for, and neither is deleted until both
    // report that they no longer run, so no running link loses its object.
    CCommThread::Get()->RequestStop();
    CDataCommThread::Get()->RequestStop();
    EXPECT_TRUE(Eventually([] { return !CCommThread::Get()->IsRunning() && !CDataCommThread::Get()->IsRunning(); }));
    DeleteCommThread();
    CDataCommThread::Destroy();
}

} // namespace
