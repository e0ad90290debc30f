// The game link against a scripted game server: handshake, framing both ways, the reserved
// types, the idle and reconnect rules on the manual clock, lost links of every kind, TLS
// verification, stopping, and the failures that end the thread.
#include <gtest/gtest.h>

#include <string>

#include "framework/kernel.h"
#include "protocol/comm_thread.h"
#include "protocol/connection_link.h"
#include "protocol/frame_cutter.h"
#include "server/wire.h"
#include "tests/server/link_rig.h"

namespace {

using GameRig = LinkRig<CCommThread>;
// The longest the connection thread may take to end once it has to stop.
constexpr uint32_t kPromptMs = 2000;

// Without a key the message has no fields, and a value passed along is ignored.
std::unique_ptr<CQZMessage> Msg(int32_t type, const char* name = "", const char* key = nullptr, std::string value = {})
{
    auto m = std::make_unique<CQZMessage>(type, name);
    if (key)
        m->Set(key, TString(value));
    return m;
}

std::string Field(const CQZMessage& m, const char* key)
{
    TString v;
    // The result of Get is not looked at, so a test that must tell a missing key from an empty
    // value cannot use this helper.
    m.Get(key, v);
    return ToStd(v);
}

std::vector<int32_t> Types(const std::vector<std::unique_ptr<CQZMessage>>& messages)
{
    std::vector<int32_t> types;
    for (const auto& m : messages)
        types.push_back(m->Type());
    return types;
}

// A message whose text-form body is exactly `length` bytes.
std::unique_ptr<CQZMessage> MessageOfBodyLength(int32_t type, uint32_t length)
{
    auto m = Msg(type, "", "X", std::string(1000, 'a'));
    // Everything but the value has a fixed size, so one trial with 1000 bytes gives the overhead.
    // For type 43 that is 7 header bytes, 2 for the key and 1 closing zero, 10 in all, so a body
    // of 100000 needs 99990 bytes of value.
    const uint32_t overhead = m->SerializeText().length() - 1000;
    // length must not be below the overhead, since the subtraction is unsigned and would wrap.
    m->Set("X", TString::FromFill(length - overhead, 'b'));
    return m;
}

TString RefusedAddress()
{
    // Opening a listener and closing it again yields an address where nobody listens, so
    // connecting to it is refused.
    server::Listener gone;
    const TString address = gone.Address();
    gone.Close();
    return address;
}

TEST(GameLink, VersionHandshake)
{
    struct Case {
        const char* name;
        uint32_t status;
        bool forceUpgrade;
        bool serverTls;
        bool nosslMarker;
        bool accepted;
    };
    const Case cases[] = {
        {"status 2 over TLS", 2, false, true, false, true},
        {"status 2, address marked nossl", 2, false, false, true, true},
        {"status 0 refuses", 0, false, true, false, false},
        {"forceupgrade refuses any status", 7, true, false, true, false},
    };
    server::TlsServerContext tls(Pki().serverCert, Pki().serverKey);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRig rig;
        TString address = rig.listener.Address();
        // Start gets the same first arguments in each case, so it is this suffix on the address
        // that makes the link talk to a server without TLS.
        if (c.nosslMarker)
            address.Append(TString(" nossl"));
        rig.forceUpgrade = c.forceUpgrade;
        ASSERT_TRUE(rig.Start(true, ProgramFolder(true), {address}));
        std::unique_ptr<server::Peer> peer = rig.Greet(c.status, {}, c.serverTls ? &tls : nullptr);
        ASSERT_NE(peer, nullptr);
        if (c.accepted) {
            EXPECT_TRUE(rig.frame.WaitFor("message 999"));
            EXPECT_TRUE(rig.thread->IsConnected());
            EXPECT_EQ(rig.frame.Count("exit 1"), 0);
        } else {
            // A refused version is final: the thread ends by itself with exit reason 1 and does
            // not try again, unlike a lost link.
            EXPECT_TRUE(rig.frame.WaitFor("exit 1"));
            EXPECT_TRUE(rig.StoppedWithin(kPromptMs));
            EXPECT_TRUE(peer->WaitClosed());
            EXPECT_EQ(rig.frame.Count("message 999"), 0);
            EXPECT_EQ(rig.frame.Count("hide splash"), 0);
        }
    }
}

TEST(GameLink, FramesSplitAndMergedBothWays)
{
    server::TlsServerContext tls(Pki().serverCert, Pki().serverKey);
    GameRig rig;
    ASSERT_TRUE(rig.Start(true, ProgramFolder(true)));
    std::unique_ptr<server::Peer> peer = rig.Greet(1, {}, &tls);
    ASSERT_NE(peer, nullptr);

    const std::string a = server::TextFrame(*Msg(40, "T1", "a", "first"));
    const std::string bc = server::TextFrame(*Msg(41)) + server::TextFrame(*Msg(42, "", "c", "third"));
    const std::string d = server::TextFrame(*MessageOfBodyLength(43, kMaxTextFrameLength));
    ASSERT_EQ(d.size(), 4 + kMaxTextFrameLength);
    // The cuts fall where reassembly is hardest. The first piece stops inside the 4-byte length,
    // the second completes it and adds 3 bytes of body, bc brings two frames in one send, and the
    // largest frame comes as 5, 70000 and 29999 bytes.
    for (const std::string& piece :
         {a.substr(0, 3), a.substr(3, 4), a.substr(7), bc, d.substr(0, 5), d.substr(5, 70000), d.substr(70005)})
        ASSERT_TRUE(peer->Send(piece));
    ASSERT_TRUE(rig.frame.WaitFor("message 43"));
    const auto messages = rig.frame.TakeMessages();
    // 999 was not sent by the server; it is what the frame gets when the link comes up, which is
    // why ReceivedCount below is 4 and not 5.
    ASSERT_EQ(Types(messages), (std::vector<int32_t>{999, 40, 41, 42, 43}));
    EXPECT_EQ(std::string(messages[1]->Name().c_str()), "T1");
    EXPECT_EQ(Field(*messages[1], "a"), "first");
    EXPECT_EQ(Field(*messages[3], "c"), "third");
    EXPECT_EQ(rig.thread->ReceivedCount(), 4u);

    // The other way: a small message and one near the cap, each read back whole.
    rig.thread->Link().Queue().Push(Msg(50, "", "e", "x"), false);
    rig.thread->Link().Queue().Push(Msg(51, "", "f", std::string(99000, 'f')), false);
    CQZMessage e, f;
    ASSERT_TRUE(peer->ExpectText(e));
    ASSERT_TRUE(peer->ExpectText(f));
    EXPECT_EQ(e.Type(), 50);
    EXPECT_EQ(Field(e, "e"), "x");
    EXPECT_EQ(f.Type(), 51);
    EXPECT_EQ(Field(f, "f"), std::string(99000, 'f'));
}

TEST(GameLink, KeepAliveDroppedAndEchoGoesBackAheadOfTheQueue)
{
    server::TlsServerContext tls(Pki().serverCert, Pki().serverKey);
    GameRig rig;
    ASSERT_TRUE(rig.Start(true, ProgramFolder(true)));
    // Both are queued before the server has answered, so they are already waiting when the echo
    // request comes in and could overtake the echo if the order were wrong.
    rig.thread->Link().Queue().Push(Msg(60, "", "q", "first queued"), false);
    rig.thread->Link().Queue().Push(Msg(61), false);

    const auto echo = Msg(200, "T9", "Q", "7");
    // The first 4 bytes are the frame length, which ExpectTextBody does not hand back.
    const std::string echoBody = server::TextFrame(*echo).substr(4);
    // The keep-alive and the echo request arrive with the status, before anything is written.
    std::unique_ptr<server::Peer> peer = rig.Greet(1, server::TextFrame(*Msg(11)) + server::TextFrame(*echo), &tls);
    ASSERT_NE(peer, nullptr);

    std::string body;
    ASSERT_TRUE(peer->ExpectTextBody(body));
    EXPECT_EQ(body, echoBody) << "the echo goes back unchanged and first";
    CQZMessage next;
    ASSERT_TRUE(peer->ExpectText(next));
    EXPECT_EQ(next.Type(), 60);
    ASSERT_TRUE(peer->ExpectText(next));
    EXPECT_EQ(next.Type(), 61);
    // Neither type reaches the frame, yet both are counted as received on the next line.
    EXPECT_EQ(rig.frame.Count("message 11") + rig.frame.Count("message 200"), 0);
    EXPECT_EQ(rig.thread->ReceivedCount(), 2u);
}

TEST(GameLink, IdleRuleCountsTheKeepAliveAsData)
{
    GameRig rig;
    ASSERT_TRUE(rig.Start());
    std::unique_ptr<server::Peer> peer = rig.Greet();
    ASSERT_NE(peer, nullptr);
    ASSERT_TRUE(rig.frame.WaitFor("message 999"));
    const uint64_t t0 = ManualClock::kStart;
    uint64_t deadline = 0;
    // The deadline is 20001 ms after the last data because the link is dropped only when the
    // silence is longer than 20000 ms.
    ASSERT_TRUE(rig.waits.WaitFor(LinkWait::kIdle, deadline));
    EXPECT_EQ(deadline, t0 + 20001);

    // A keep-alive at 15 s moves the rule on.
    ManualClock::Set(t0 + 15000);
    ASSERT_TRUE(peer->SendText(*Msg(11)));
    // The test waits for the new deadline, 15000 + 20001, before it moves the clock again.
    // Otherwise the thread might read the keep-alive at a later time and the sums below would be
    // off.
    ASSERT_TRUE(rig.waits.WaitForDeadline(LinkWait::kIdle, t0 + 35001));

    // Exactly 20000 ms of silence is still allowed; one more is not.
    const size_t mark = rig.waits.Mark();
    ManualClock::Set(t0 + 35000);
    rig.thread->Wake();
    ASSERT_TRUE(rig.waits.WaitFor(LinkWait::kIdle, deadline, mark));
    EXPECT_TRUE(rig.thread->IsConnected());
    ManualClock::Set(t0 + 35001);
    rig.thread->Wake();
    // The time logged is counted from the keep-alive: 35001 - 15000 = 20001.
    EXPECT_TRUE(rig.log.WaitFor("Idling for too long. Closing socket...20001ms."));
    EXPECT_TRUE(peer->WaitClosed());
    EXPECT_TRUE(rig.frame.WaitFor("link lost"));
    EXPECT_EQ(rig.frame.Count("message 11"), 0);
}

TEST(GameLink, ReconnectWaitsForTheThrottle)
{
    GameRig rig;
    ASSERT_TRUE(rig.Start());
    std::unique_ptr<server::Peer> peer = rig.Greet();
    ASSERT_NE(peer, nullptr);
    ASSERT_TRUE(rig.frame.WaitFor("message 999"));
    peer->Drop();
    ASSERT_TRUE(rig.frame.WaitFor("link lost"));

    // The last attempt was at the start; the next may come 5000 ms after it, not sooner.
    uint64_t deadline = 0;
    ASSERT_TRUE(rig.waits.WaitFor(LinkWait::kThrottle, deadline));
    // The clock has not moved since the start, so the 5000 ms count from the attempt and not from
    // the moment the link was lost.
    EXPECT_EQ(deadline, ManualClock::kStart + 5000);
    size_t mark = rig.waits.Mark();
    // One millisecond early, the thread must wake, find it is too soon and go back to waiting for
    // the same deadline.
    ManualClock::Set(deadline - 1);
    rig.thread->Wake();
    ASSERT_TRUE(rig.waits.WaitFor(LinkWait::kThrottle, deadline, mark));
    // Checked only after the thread is seen waiting again, so an early connection would already
    // have been made.
    EXPECT_EQ(rig.listener.Accept(0), nullptr);

    ManualClock::Set(deadline);
    rig.thread->Wake();
    ASSERT_NE(rig.Greet(), nullptr);
    // The second argument asks for two such events in total, as the first link already caused one.
    EXPECT_TRUE(rig.frame.WaitFor("message 999", 2));
}

TEST(GameLink, ServerDroppingMidFrameLosesOnlyThatFrame)
{
    GameRig rig;
    ASSERT_TRUE(rig.Start());
    std::unique_ptr<server::Peer> peer = rig.Greet();
    ASSERT_NE(peer, nullptr);
    const std::string frame = server::TextFrame(*Msg(70, "", "k", "cut"));
    // The half sent includes the length, so the link is left waiting for the rest of a frame when
    // the server goes away.
    ASSERT_TRUE(peer->Send(frame.substr(0, frame.size() / 2)));
    peer->Drop();
    ASSERT_TRUE(rig.frame.WaitFor("link lost"));
    ASSERT_TRUE(rig.ClockToNext(LinkWait::kThrottle));

    // The half frame is gone with its link; the next link starts clean.
    peer = rig.Greet();
    ASSERT_NE(peer, nullptr);
    ASSERT_TRUE(peer->SendText(*Msg(71, "", "k", "whole")));
    ASSERT_TRUE(rig.frame.WaitFor("message 71"));
    const auto messages = rig.frame.TakeMessages();
    // There is one 999 for each of the two links and no 70. Bytes left over from the first link
    // would have spoiled the reading of 71.
    ASSERT_EQ(Types(messages), (std::vector<int32_t>{999, 999, 71}));
    EXPECT_EQ(Field(*messages[2], "k"), "whole");
}

TEST(GameLink, OversizeFrameEndsTheLink)
{
    GameRig rig;
    ASSERT_TRUE(rig.Start());
    std::unique_ptr<server::Peer> peer = rig.Greet();
    ASSERT_NE(peer, nullptr);
    // Only three bytes follow the oversize length, so the link must refuse on the length alone; if
    // it waited for the body, this test would hang until its waits ran out.
    ASSERT_TRUE(peer->Send(server::TextFrame(*Msg(80)) + server::BigEndian32(kMaxTextFrameLength + 1) + "abc"));
    EXPECT_TRUE(rig.log.WaitFor("Frame of 100001 bytes is over the limit of 100000. Closing socket..."));
    EXPECT_TRUE(peer->WaitClosed());
    EXPECT_TRUE(rig.frame.WaitFor("link lost"));
    EXPECT_EQ(rig.frame.Count("message 80"), 1) << "the frame before the bad one is delivered";
}

TEST(GameLink, CertificateVerification)
{
    struct Case {
        const char* name;
        bool caInFolder;
        std::string cert, key;
        bool connects;
        const char* logged;
    };
    const server::TestPki& pki = Pki();
    const Case cases[] = {
        {"trusted CA, right host", true, pki.serverCert, pki.serverKey, true, "server verified"},
        {"CA file does not vouch", true, pki.rogueCert, pki.rogueKey, false, "server not verified ("},
        {"trusted CA, other host", true, pki.wrongNameCert, pki.wrongNameKey, false, "server not verified ("},
        {"no CA file: not verified", false, pki.rogueCert, pki.rogueKey, true, "SSL peer is not verified"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server::TlsServerContext tls(c.cert, c.key);
        GameRig rig;
        ASSERT_TRUE(rig.Start(true, ProgramFolder(c.caInFolder)));
        // Accept and StartTls are called one by one here, not through Greet, because in two of the
        // cases the TLS handshake is meant to fail.
        std::unique_ptr<server::Peer> peer = rig.listener.Accept();
        ASSERT_NE(peer, nullptr);
        const bool handshook = peer->StartTls(tls);
        if (c.connects) {
            ASSERT_TRUE(handshook);
            ASSERT_TRUE(peer->Handshake(CCommThread::kProtocolVersion, 1));
            EXPECT_TRUE(rig.frame.WaitFor("message 999"));
            EXPECT_EQ(rig.frame.Count(std::string("box SSL Error: ") + CCommThread::kNotVerifiedText), 0);
        } else {
            // Once a refusal shows up as a lost link the thread keeps trying, so exit 0 must not
            // appear.
            EXPECT_TRUE(rig.frame.WaitFor("link lost")) << "refused is a lost link, not the end";
            EXPECT_EQ(rig.frame.Count("message 999"), 0);
            EXPECT_EQ(rig.frame.Count("exit 0"), 0);
            // The player is told why the log-in goes nowhere, once however often the link retries.
            EXPECT_TRUE(rig.frame.WaitFor(std::string("box SSL Error: ") + CCommThread::kNotVerifiedText));
        }
        EXPECT_TRUE(rig.log.WaitFor(c.logged));
    }
}

TEST(GameLink, TlsServerClosingAfterClientHelloIsALostLink)
{
    server::TlsServerContext tls(Pki().serverCert, Pki().serverKey);
    GameRig rig;
    ASSERT_TRUE(rig.Start(true, ProgramFolder(true)));
    std::unique_ptr<server::Peer> peer = rig.listener.Accept();
    ASSERT_NE(peer, nullptr);
    // Reading the 5-byte TLS record header first makes sure the client has begun its handshake.
    // 0x16 marks a handshake record.
    std::string hello;
    ASSERT_TRUE(peer->Read(5, hello)) << "the ClientHello's record header";
    EXPECT_EQ(hello[0], 0x16);
    peer->Drop();

    ASSERT_TRUE(rig.frame.WaitFor("link lost"));
    EXPECT_TRUE(rig.log.Contains("SSL handshake failed"));
    ASSERT_TRUE(rig.ClockToNext(LinkWait::kThrottle));
    // The second attempt succeeds, which shows that the broken handshake left nothing behind that
    // blocks the next one.
    ASSERT_NE(rig.Greet(1, {}, &tls), nullptr);
    EXPECT_TRUE(rig.frame.WaitFor("message 999"));
    // An event that starts with "box " is a message to the player, and a server that merely hangs
    // up must not cause one.
    for (const std::string& e : rig.frame.Events())
        EXPECT_EQ(e.rfind("box ", 0), std::string::npos) << e;
    EXPECT_EQ(rig.frame.Count("exit 0"), 0);
}

TEST(GameLink, StopIsPromptInEveryPhase)
{
    enum class Phase { kRetryPause, kVersion, kIdle };
    // Each phase leaves the thread blocked in a different wait, and a stop request has to get it
    // out of every one of them.
    for (Phase phase : {Phase::kRetryPause, Phase::kVersion, Phase::kIdle}) {
        SCOPED_TRACE(static_cast<int>(phase));
        GameRig rig;
        std::unique_ptr<server::Peer> peer;
        if (phase == Phase::kRetryPause) {
            ASSERT_TRUE(rig.Start(false, {}, {RefusedAddress()}));
        } else {
            ASSERT_TRUE(rig.Start());
            // For kVersion the server accepts and then says nothing, so the link stays waiting for
            // the answer; for kIdle the greeting is completed.
            peer = phase == Phase::kIdle ? rig.Greet() : rig.listener.Accept();
            ASSERT_NE(peer, nullptr);
        }
        uint64_t deadline = 0;
        const LinkWait wait = phase == Phase::kRetryPause ? LinkWait::kRetryPause
                              : phase == Phase::kVersion  ? LinkWait::kVersion
                                                          : LinkWait::kIdle;
        // The stop is asked for only once the thread is seen in the intended wait, or it might be
        // caught in an earlier phase.
        ASSERT_TRUE(rig.waits.WaitFor(wait, deadline));
        rig.thread->RequestStop();
        EXPECT_TRUE(rig.StoppedWithin(kPromptMs));
        EXPECT_FALSE(rig.thread->IsConnected());
        EXPECT_EQ(rig.frame.Count("exit 0"), 0) << "a plain stop posts no exit reason";
        // In the retry phase no connection was made, so there is no peer to check.
        if (peer) {
            EXPECT_TRUE(peer->WaitClosed());
        }
    }
}

TEST(GameLink, FailedConnectsTakeTheAddressesInTurnAndAskTheNetworkStatus)
{
    GameRig rig;
    const TString refused = RefusedAddress();
    // The refused address comes first, so the link has to fail once and then move on to the second
    // to get through.
    ASSERT_TRUE(rig.Start(false, {}, {refused, rig.listener.Address()}));
    ASSERT_TRUE(rig.frame.WaitFor("status check"));
    ASSERT_TRUE(rig.frame.WaitFor("splash 3"));
    ASSERT_TRUE(rig.ClockToNext(LinkWait::kRetryPause));
    std::unique_ptr<server::Peer> peer = rig.Greet();
    ASSERT_NE(peer, nullptr);
    EXPECT_TRUE(rig.frame.WaitFor("message 999"));
    const std::vector<std::string> lines = rig.log.Lines();
    const std::vector<std::string> expected = {
        "Connecting to '" + std::string(refused.c_str()) + "'", "Connection failed",
        "Connecting to '" + std::string(rig.listener.Address().c_str()) + "'", "Connection established"};
    std::vector<std::string> connectLines;
    // The prefix picks out "Connecting to", "Connection failed" and "Connection established" and
    // leaves the other log lines aside, so the list shows each attempt with its outcome in order.
    for (const std::string& l : lines)
        if (l.rfind("Connect", 0) == 0)
            connectLines.push_back(l);
    EXPECT_EQ(connectLines, expected);
    EXPECT_EQ(rig.frame.Count("status check"), 1);
}

TEST(GameLink, NetworkStatusIsAskedAgainOnlyAfterAMinuteOfFailing)
{
    GameRig rig;
    ASSERT_TRUE(rig.Start(false, {}, {RefusedAddress()}));
    ASSERT_TRUE(rig.frame.WaitFor("status check"));
    // Further failures within the minute do not ask again.
    size_t mark = 0;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(rig.ClockToNext(LinkWait::kRetryPause, mark));
    uint64_t deadline = 0;
    ASSERT_TRUE(rig.waits.WaitFor(LinkWait::kRetryPause, deadline, mark));
    EXPECT_EQ(rig.frame.Count("status check"), 1);
    // One millisecond past a full minute since the start; the next failure then asks a second
    // time.
    ManualClock::Set(ManualClock::kStart + 60001);
    rig.thread->Wake();
    EXPECT_TRUE(rig.frame.WaitFor("status check", 2));
}

TEST(GameLink, NetworkStatusNoticeEndsTheThread)
{
    GameRig rig;
    // The network status now comes back bad. A failed connect alone would be retried, but with
    // this answer the thread posts exit 0 and ends.
    rig.frame.networkStatusOk = false;
    ASSERT_TRUE(rig.Start(false, {}, {RefusedAddress()}));
    EXPECT_TRUE(rig.frame.WaitFor("exit 0"));
    EXPECT_TRUE(rig.StoppedWithin(kPromptMs));
    EXPECT_EQ(rig.frame.Count("exit 0"), 1);
}

// Throws from the read path once armed, as a failed wait or a broken socket call would.
class FaultyCommThread : public CCommThread {
public:
    using CCommThread::CCommThread;
    // Atomic because the test sets it while the link's own thread reads it.
    std::atomic<bool> armed{false};

protected:
    IoResult ReceiveSome(char* buffer, uint32_t size, uint32_t& received) override
    {
        // exchange reads and clears the flag in one step, so just one read fails and the link that
        // follows works normally.
        if (armed.exchange(false))
            throw os_error(10054, "CSock::Recv");
        return CCommThread::ReceiveSome(buffer, size, received);
    }
};

TEST(GameLink, UnexpectedErrorInTheReadPathIsALostLink)
{
    GameRig rig;
    ASSERT_TRUE(rig.Start<FaultyCommThread>());
    std::unique_ptr<server::Peer> peer = rig.Greet();
    ASSERT_NE(peer, nullptr);
    ASSERT_TRUE(rig.frame.WaitFor("message 999"));
    // Armed only after the link is up, so the error does not strike during the version exchange.
    // The message sent next gives the thread something to read. The cast holds because Start was
    // given this class.
    static_cast<FaultyCommThread&>(*rig.thread).armed = true;
    ASSERT_TRUE(peer->SendText(*Msg(90)));

    EXPECT_TRUE(rig.log.WaitFor("Unexpected error on the game link: CSock::Recv"));
    EXPECT_TRUE(peer->WaitClosed());
    ASSERT_TRUE(rig.frame.WaitFor("link lost"));
    // The thread goes on: it reconnects, and it still cleans up when stopped.
    ASSERT_TRUE(rig.ClockToNext(LinkWait::kThrottle));
    ASSERT_NE(rig.Greet(), nullptr);
    ASSERT_TRUE(rig.frame.WaitFor("message 999", 2));
    rig.thread->RequestStop();
    EXPECT_TRUE(rig.StoppedWithin(kPromptMs));
    EXPECT_EQ(rig.frame.Count("exit 0"), 0);
}

TEST(GameLink, MissingKeyFileShowsTheBoxAndEnds)
{
    GameRig rig;
    // The folder is empty but the link is asked to use TLS, so it fails before any connection and
    // the listener is never needed.
    ASSERT_TRUE(rig.Start(true, EmptyProgramFolder()));
    EXPECT_TRUE(rig.frame.WaitFor("exit 0"));
    EXPECT_TRUE(rig.StoppedWithin(kPromptMs));
    const std::vector<std::string> events = rig.frame.Events();
    const std::vector<std::string> expected = {
        "show splash", "splash 1",
        "box SSL Error: Failed to initialize SSL(0). Please reinstall application and try again.", "hide splash",
        "exit 0"};
    // The full list is compared, which fixes the order as well: the box comes while the splash is
    // still up, and the exit is posted last.
    EXPECT_EQ(events, expected);
}

TEST(GameLink, StalledWriteIsLoggedAndTheQueueGoesOn)
{
    GameRig rig;
    ASSERT_TRUE(rig.Start());
    std::unique_ptr<server::Peer> peer = rig.Greet();
    ASSERT_NE(peer, nullptr);
    ASSERT_TRUE(rig.frame.WaitFor("message 999"));
    // The server reads nothing, so the socket fills and a write waits.
    for (int i = 0; i < 200; ++i)
        rig.thread->Link().Queue().Push(Msg(42, "", "big", std::string(99000, 'z')), false);
    // Each write that waits gets its whole time; one of them finds the socket still full.
    size_t mark = 0;
    // The 200 messages hold about 19.8 MB, far more than the server takes in without reading. Each
    // round finds a waiting write and moves the clock to its deadline. If the socket has taken
    // more meanwhile, the write goes on and a later round catches the next wait; the 500 rounds
    // only keep a broken link from looping forever.
    for (int tries = 0; !rig.log.Contains("Send is taking too long. Closing socket..."); ++tries) {
        ASSERT_LT(tries, 500);
        uint64_t deadline = 0;
        if (rig.waits.WaitFor(LinkWait::kWrite, deadline, mark, 100)) {
            ManualClock::Set(deadline);
            // The mark is taken before Wake, so a wait the thread starts right after waking still
            // counts for the next round.
            mark = rig.waits.Mark();
            rig.thread->Wake();
        }
    }
    EXPECT_TRUE(rig.log.WaitFor("Message type 42 not sent ("));
    // Only the message being written is given up; those behind it stay in the queue for the next
    // link.
    EXPECT_EQ(rig.log.Count("not sent"), 1);
    ASSERT_TRUE(rig.frame.WaitFor("link lost"));
    peer.reset();

    // What was still queued goes out on the next link, each message whole. The clock is past
    // the throttle already.
    peer = rig.Greet();
    ASSERT_NE(peer, nullptr);
    CQZMessage next;
    ASSERT_TRUE(peer->ExpectText(next));
    EXPECT_EQ(next.Type(), 42);
    // The full 99000 bytes show that the new link starts with a whole message and not with the
    // tail of the one that was cut.
    EXPECT_EQ(Field(next, "big").size(), 99000u);
}

TEST(GameLink, ProcessWideConnectionServesTheSenders)
{
    // The rig is not used here, as the connection under test is the one shared by the process.
    // These objects are declared first so that they outlive it; it is deleted near the end of the
    // test.
    ManualClock clock;
    LogCapture log;
    FakeFrame frame;
    server::Listener listener;
    frame.game.addresses = {listener.Address()};
    frame.game.ssl = false;
    ASSERT_TRUE(CCommThread::Start(frame));
    EXPECT_FALSE(CCommThread::Start(frame)) << "one at a time";
    // A message that needs the link is refused, not kept for later. The server proves it below,
    // where 63 is followed directly by 66 and 65 never arrives.
    EXPECT_FALSE(SendToCommThread(Msg(65), true)) << "needs the link up";
    EXPECT_TRUE(SendToCommThread(Msg(63), false));

    std::unique_ptr<server::Peer> peer = listener.Accept();
    ASSERT_NE(peer, nullptr);
    ASSERT_TRUE(peer->Handshake(CCommThread::kProtocolVersion, 1));
    ASSERT_TRUE(frame.WaitFor("message 999"));
    ASSERT_TRUE(SendToCommThread(Msg(66), true));
    CQZMessage m;
    // 63 was queued before the link was up and still goes out first, so waiting messages keep
    // their order across the log-in.
    ASSERT_TRUE(peer->ExpectText(m));
    EXPECT_EQ(m.Type(), 63);
    ASSERT_TRUE(peer->ExpectText(m));
    EXPECT_EQ(m.Type(), 66);

    CCommThread::Get()->RequestStop();
    // The thread is seen to have ended before the object is deleted.
    EXPECT_TRUE(Eventually([] { return !CCommThread::Get()->IsRunning(); }, kPromptMs));
    DeleteCommThread();
    EXPECT_EQ(CCommThread::Get(), nullptr);
    // With the connection deleted nothing can hold the message, so even one that does not need the
    // link is refused.
    EXPECT_FALSE(SendToCommThread(Msg(67), false));
}

} // namespace
