/*
 * Checks host and port splitting, name resolving, and the connect, send and receive paths of the
 * socket classes over loopback. Link supplies a connected client and the accepted descriptor,
 * which the tests read, fill, shrink or close to provoke a given condition. Failures are judged by
 * three things together: the return value, the code left in platform::GetLastError, and whether
 * the client still holds a valid socket. A receive time-out keeps the socket open, while a cut
 * send or a departed peer closes it.
 */
#include "framework/sock.h"

#include "loopback.h"
#include "platform/sys/clock.h"
#include "platform/sys/last_error.h"

#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace {

SockAddr Loopback(uint16_t port)
{
    return SockAddr(InAddr{htonl(INADDR_LOOPBACK)}, SockPort::FromHost(port));
}

// A connected client and the server's end of it.
struct Link {
    LoopbackServer server;
    CSockClient client{5000, 5000, 5000};
    int peer = -1;
    // Uses EXPECT throughout because the ASSERT macros return from the enclosing function and do
    // not compile in a constructor. A failed connect is therefore reported and the setup goes on.
    Link()
    {
        SockLib::Startup();
        client.SetPeer(Loopback(server.Port()));
        EXPECT_TRUE(client.Connect());
        peer = server.Accept();
        EXPECT_GE(peer, 0);
        timeval bound{5, 0}; // a reader waiting for bytes that never come gives up
        setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
    }
    ~Link()
    {
        if (peer >= 0)
            close(peer);
    }
};

TEST(SockLib, SplitsHostAndPort)
{
    // 256 characters is the longest host the split accepts; the last row adds one more and is
    // refused.
    const std::string host256(256, 'h');
    const struct {
        std::string text;
        bool ok;
        uint32_t hostLength;
        uint16_t port;
        uint32_t error; // checked when the split fails or the port is refused
    } rows[] = {
        {"game.example:8443", true, 12, 8443, 0},
        {"game.example", true, 12, 7, 0}, // the caller's default
        {"h:http", true, 1, 80, 38}, // a service name
        {"h:65535", true, 1, 65535, 0},
        {"h:70000", true, 1, 0, 111}, // out of range: refused rather than folded to 4464
        {"h:nosuchservice", true, 1, 0, 38},
        {":80", false, 0, 0, 11003},
        {host256 + ":1", true, 256, 1, 0},
        {host256 + "h:1", false, 0, 0, 11003},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text.substr(0, 20));
        uint32_t hostLength = 0;
        SockPort port;
        // A value that no row expects, so an error left over from an earlier row cannot satisfy
        // the check below.
        platform::SetLastError(12345);
        // A length of -1 means the text runs to its terminating zero. Port 7 is the fallback and
        // shows up only in the row that has no colon.
        const bool ok = SockLib::SplitHostPort(r.text.c_str(), -1, hostLength, port, SockPort::FromHost(7));
        EXPECT_EQ(ok, r.ok);
        // A refused split promises nothing about the outputs, so they are compared only on
        // success. A bad port is not a refused split: "h:70000" returns true with port 0 and
        // leaves an error code.
        if (r.ok) {
            EXPECT_EQ(hostLength, r.hostLength);
            EXPECT_EQ(port.HostOrder(), r.port);
        }
        if (r.error != 0) {
            EXPECT_EQ(platform::GetLastError(), r.error);
        }
    }
    uint32_t hostLength = 0;
    SockPort port;
    // Four characters cover just "a:81"; the rest of the text must not disturb the port.
    EXPECT_TRUE(SockLib::SplitHostPort("a:81 and more", 4, hostLength, port, {})) << "the length bounds the text";
    EXPECT_EQ(port.HostOrder(), 81);
}

TEST(SockLib, ResolvesWithTheResolverCodes)
{
    SockAddr a;
    ASSERT_TRUE(SockLib::ResolveAddress("127.0.0.1", SockPort::FromHost(443), a));
    EXPECT_EQ(a.Address().value, htonl(INADDR_LOOPBACK));
    EXPECT_EQ(a.Port().HostOrder(), 443);
    ASSERT_TRUE(a.Resolve("localhost", SockPort::FromHost(1)));
    EXPECT_EQ(a.Address().value, htonl(INADDR_LOOPBACK));

    EXPECT_FALSE(a.Resolve("bad..name", {})); // refused by the resolver without a query
    EXPECT_EQ(platform::GetLastError(), 11001u);
    // The split above accepts a host of 256 characters, but resolving one of that length is
    // refused, with a different code from the one for a malformed or empty name.
    EXPECT_FALSE(a.Resolve(std::string(256, 'a').c_str(), {}));
    EXPECT_EQ(platform::GetLastError(), 11003u);
    EXPECT_FALSE(a.Resolve("", {}));
    EXPECT_EQ(platform::GetLastError(), 11001u);

    SockAddrList list;
    ASSERT_TRUE(list.Resolve("127.0.0.1", SockPort::FromHost(9)));
    // The list holds a single address, so -1 picks it under the pinned clock, while index 1 lies
    // past the end and fails.
    platform::SetManualClock(12345);
    EXPECT_TRUE(list.Pick(-1, a));
    platform::UseRealClock();
    EXPECT_FALSE(list.Pick(1, a));
}

TEST(CSockClient, ConnectRefusedLeavesTheSocketClosed)
{
    // The port outlives the server that was given it, which yields a loopback port that was just
    // released.
    uint16_t port;
    {
        LoopbackServer gone;
        port = gone.Port();
    } // nothing listens there now
    CSockClient c;
    c.SetPeer(Loopback(port));
    EXPECT_FALSE(c.Connect(2000));
    EXPECT_EQ(platform::GetLastError(), 10061u);
    EXPECT_FALSE(c.IsValid());
}

TEST(CSockClient, ConnectTimesOutWhenThePeerNeverAnswers)
{
    // A listener whose accept queue is full drops further handshakes, so a connect hangs.
    LoopbackServer server(0);
    // Keeps each client alive, because destroying one would close its connection while later
    // attempts rely on the queue staying full.
    std::vector<std::unique_ptr<CSockClient>> clients;
    bool timedOut = false;
    // How many connections a backlog of 0 still admits depends on the system, so the loop tries up
    // to eight times and stops at the first time-out.
    for (int i = 0; i < 8 && !timedOut; ++i) {
        // The constructor is given 30000 ms and Connect 50 ms. Finishing in under five seconds
        // shows that the value passed to the call wins.
        auto c = std::make_unique<CSockClient>(30000);
        c->SetPeer(Loopback(server.Port()));
        const auto start = std::chrono::steady_clock::now();
        if (!c->Connect(50)) {
            EXPECT_EQ(platform::GetLastError(), 10060u);
            EXPECT_FALSE(c->IsValid());
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
            timedOut = true;
        }
        clients.push_back(std::move(c));
    }
    EXPECT_TRUE(timedOut);
}

TEST(CSock, ReceiveTimesOutOpenAndFailsClosedAfterThePeerLeaves)
{
    Link link;
    char buf[16];
    // Starts at a non-zero value to prove that a failed receive resets the count to 0.
    uint32_t got = 99;
    const auto start = std::chrono::steady_clock::now();
    // The 20 ms limit is waited out twice before the call gives up, hence the lower bound of 40
    // ms.
    EXPECT_FALSE(link.client.Recv(buf, sizeof buf, &got, 20));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40)) << "two waits";
    EXPECT_EQ(platform::GetLastError(), 10060u);
    EXPECT_EQ(got, 0u);
    EXPECT_TRUE(link.client.IsValid()) << "a time-out keeps the link";

    ASSERT_TRUE(WriteAllTo(link.peer, "abc"));
    EXPECT_TRUE(link.client.Recv(buf, sizeof buf, &got));
    EXPECT_EQ(std::string(buf, got), "abc");

    close(link.peer);
    link.peer = -1;
    // The first receive after the peer has left notices the end and closes the socket. The second
    // finds no socket at all, so it reports a different code.
    EXPECT_FALSE(link.client.Recv(buf, sizeof buf, &got));
    EXPECT_EQ(platform::GetLastError(), 10057u);
    EXPECT_FALSE(link.client.IsValid());
    EXPECT_FALSE(link.client.Recv(buf, sizeof buf, &got));
    EXPECT_EQ(platform::GetLastError(), 10038u);
}

TEST(CSock, RecvStringAppendsAtMost8192BytesByDefault)
{
    Link link;
    ASSERT_TRUE(WriteAllTo(link.peer, std::string(10000, 'x')));
    TString text("head:");
    // Counts payload only; the 5 subtracted below is the length of "head:". As 10000 exceeds 8192,
    // at least two receives are needed.
    size_t total = 0;
    while (total < 10000) {
        ASSERT_TRUE(link.client.RecvString(text));
        ASSERT_LE(text.length() - 5 - total, 8192u);
        total = text.length() - 5;
    }
    EXPECT_EQ(std::string(text.c_str(), 5), "head:");
    EXPECT_EQ(std::string(text.c_str() + 5, text.length() - 5), std::string(10000, 'x'));

    ASSERT_TRUE(WriteAllTo(link.peer, "YZ"));
    // Takes at most 10 bytes and keeps the first 1 character of the old text, so "head:xxx..."
    // becomes "h" followed by "YZ".
    ASSERT_TRUE(link.client.RecvString(text, 10, 1));
    EXPECT_EQ(ToStd(text), "hYZ");
    EXPECT_FALSE(link.client.RecvString(text, -1, -1, 5));
    EXPECT_EQ(ToStd(text), "hYZ") << "a failed receive leaves the text as it was";
}

// Builds text in which lost, repeated or swapped pieces show up. The letters step by 7 modulo 26
// and shift by one more every 251 bytes: index 1 gives 'h', and index 251 gives (1757 + 1) % 26 =
// 16, which is 'q'. Without the shift the text would repeat every 26 bytes.
std::string Pattern(size_t n)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    return s;
}

// Small buffers make every large send go out in many partial writes.
void ShrinkBuffers(int client, int peer, int receive = 4096)
{
    // The client's send buffer always gets this size; only the peer's receive buffer follows the
    // parameter.
    const int small = 4096;
    setsockopt(client, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    setsockopt(peer, SOL_SOCKET, SO_RCVBUF, &receive, sizeof receive);
}

TEST(CSock, ALargeFrameToASlowReaderArrivesWhole)
{
    Link link;
    ShrinkBuffers(link.client.Handle(), link.peer, 16384);
    const std::string frame = Pattern(90 * 1024);
    std::string received;
    // Reading needs its own thread, since the frame of 92160 bytes is meant to exceed what the
    // shrunken buffers hold and Send then waits for the reader.
    std::thread reader([&] { received = ReadExactly(link.peer, frame.size(), 4096); });
    uint32_t sent = 0;
    EXPECT_TRUE(link.client.Send(frame.data(), static_cast<uint32_t>(frame.size()), &sent, 10000));
    // The string is written by the reader thread, so it may be looked at only after the join.
    reader.join();
    EXPECT_EQ(sent, frame.size());
    // Compared as a plain truth value, so a mismatch does not print two 90 KB strings.
    EXPECT_TRUE(received == frame);
    EXPECT_TRUE(link.client.IsValid());
}

TEST(CSock, ASendCutShortByTheTimeOutClosesTheLink)
{
    Link link;
    ShrinkBuffers(link.client.Handle(), link.peer);
    const std::string frame = Pattern(4 * 1024 * 1024); // far beyond what the buffers hold
    uint32_t sent = 0;
    // Nobody reads the peer end, so the buffers fill and the send stalls until its 30 ms run out.
    EXPECT_FALSE(link.client.Send(frame.data(), static_cast<uint32_t>(frame.size()), &sent, 30));
    EXPECT_EQ(platform::GetLastError(), 10060u);
    // The count reports the part that did leave, even though the call failed.
    EXPECT_GT(sent, 0u);
    EXPECT_LT(sent, frame.size());
    EXPECT_FALSE(link.client.IsValid()) << "the peer would read a cut frame";
}

TEST(CSock, SendingToAClosedPeerFailsWithoutASignal)
{
    Link link;
    close(link.peer);
    link.peer = -1;
    // The first sends may succeed, because the reset comes back only after data has reached the
    // closed end. The loop therefore goes on until one fails. A broken-pipe signal would end the
    // whole test program by default.
    const std::string chunk(65536, 'z');
    bool failed = false;
    for (int i = 0; i < 100 && !failed; ++i)
        failed = !link.client.Send(chunk.data(), static_cast<uint32_t>(chunk.size()));
    EXPECT_TRUE(failed);
    EXPECT_EQ(platform::GetLastError(), 10054u);
    EXPECT_FALSE(link.client.IsValid());
}

TEST(CSockHandle, AttachReadsTheTypeAndDescriptorsAreCloseOnExec)
{
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    // Built with an unknown type, so the datagram type seen after Attach must have been read from
    // the descriptor.
    CSock s(1000, 1000, CSockHandle::kUnknown);
    ASSERT_TRUE(s.Attach(fd));
    EXPECT_EQ(s.Type(), CSockHandle::kDatagram);
    // The socket call above did not ask for close-on-exec, so Attach has to set the flag.
    EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC);
    CSockClient c;
    ASSERT_TRUE(c.Create());
    EXPECT_TRUE(fcntl(c.Handle(), F_GETFD) & FD_CLOEXEC);
    EXPECT_TRUE(c.SetBlocking(false));
    // Switching to non-blocking mode selects both read and write events; switching back clears the
    // selection.
    EXPECT_EQ(c.SelectedEvents(), POLLIN | POLLOUT);
    EXPECT_TRUE(c.SetBlocking(true));
    EXPECT_EQ(c.SelectedEvents(), 0);
}

} // namespace
