/*
 * Runs a socket-backed iostream against a real loopback peer. StreamLink connects a client,
 * accepts the other end as a raw descriptor and wraps the client in the stream; the tests then
 * work one end through stream calls and the other through descriptor helpers. Get and put area
 * sizes are chosen per test so that refills and partial sends fall at known byte counts.
 */
#include "framework/sock_stream.h"

#include "framework/line_reader.h"
#include "framework/stream_strings.h"
#include "loopback.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

// Whether bytes wait on the descriptor right now.
bool Pending(int fd)
{
    // A zero time-out makes poll return at once. A result of 1 also covers a hang-up or an error
    // on the descriptor, not only waiting data.
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) == 1;
}

struct StreamLink {
    LoopbackServer server;
    CSockClient* client;
    int peer = -1;
    std::unique_ptr<CSockStream> stream;
    explicit StreamLink(uint32_t recvTimeout = 5000, int32_t getSize = -1, int32_t putSize = -1)
    {
        SockLib::Startup();
        client = new CSockClient(5000, 5000, recvTimeout);
        client->SetPeer(SockAddr(InAddr{htonl(INADDR_LOOPBACK)}, SockPort::FromHost(server.Port())));
        EXPECT_TRUE(client->Connect());
        peer = server.Accept();
        // Bounds reads on the peer end at five seconds, so a byte that is never sent fails the
        // test instead of hanging it.
        timeval bound{5, 0};
        setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
        stream = std::make_unique<CSockStream>(client, true, getSize, putSize);
    }
    ~StreamLink()
    {
        // The stream goes first, so its teardown runs while the peer end is still open.
        stream.reset();
        if (peer >= 0)
            close(peer);
    }
};

TEST(SockStream, WithoutASocketTheFirstReadAndWriteGoBad)
{
    CSockStream in;
    char c;
    in.get(c);
    EXPECT_TRUE(in.bad());
    CSockStream out;
    out << "x";
    EXPECT_TRUE(out.bad());
    CSockStreamBuf buf;
    EXPECT_FALSE(buf.Close());
}

TEST(SockStream, WritesGatherAndEndLinesAreCrLf)
{
    StreamLink link;
    *link.stream << "GET / HTTP/1.0";
    EndLine(*link.stream);
    *link.stream << "Host: example";
    EndLine(*link.stream);
    EndLine(*link.stream);
    EXPECT_FALSE(Pending(link.peer)) << "nothing leaves before the flush";
    link.stream->flush();
    EXPECT_TRUE(link.stream->good());
    const std::string request = "GET / HTTP/1.0\r\nHost: example\r\n\r\n";
    EXPECT_EQ(ReadExactly(link.peer, request.size()), request);

    CSockStreamBuf& buf = link.stream->Buffer();
    EXPECT_FALSE(buf.Attach(nullptr, false)) << "already attached";
}

TEST(SockStream, ABlockLargerThanThePutAreaLeavesInAreaSizedPieces)
{
    // With a put area of 16, the 40-byte block goes out as two full areas, 32 bytes, and the last
    // 8 stay buffered.
    StreamLink link(5000, -1, 16);
    const std::string block = "0123456789abcdefghijklmnopqrstuvwxyzABCD"; // 40 bytes
    link.stream->write(block.data(), static_cast<std::streamsize>(block.size()));
    EXPECT_EQ(ReadExactly(link.peer, 32), block.substr(0, 32));
    EXPECT_FALSE(Pending(link.peer)) << "the last 8 bytes wait for the flush";
    link.stream->flush();
    EXPECT_EQ(ReadExactly(link.peer, 8), block.substr(32));
}

TEST(SockStream, AHalfArrivedLineIsReadWholeOnceTheRestComes)
{
    // The head is 39 bytes, so an 8-byte get area must be refilled several times before the 30 ms
    // time-out strikes in mid-line.
    StreamLink link(30, 8); // short receive time-out, small get area
    const std::string head = "HTTP/1.0 200 Some rather long reason te";
    ASSERT_TRUE(WriteAllTo(link.peer, head));
    TString line;
    ReadUntil(line, *link.stream, kLineCrLf);
    EXPECT_TRUE(link.stream->fail());
    // The failed read hands out nothing, yet the 39 bytes already taken off the socket must be
    // kept: the retry below returns them in front of "xt".
    EXPECT_EQ(ToStd(line), "");

    ASSERT_TRUE(WriteAllTo(link.peer, "xt\r\nNext: 1\r\n"));
    // Without this the fail bit from the time-out would make the next read stop before it touches
    // the buffer.
    link.stream->clear();
    ReadUntil(line, *link.stream, kLineCrLf);
    ASSERT_TRUE(link.stream->good());
    EXPECT_EQ(ToStd(line), head + "xt");
    ReadUntil(line, *link.stream, kLineCrLf);
    EXPECT_EQ(ToStd(line), "Next: 1");
}

TEST(SockStream, ASlowPeerSendingALineInPieces)
{
    // CR and LF are written separately and the get area holds 4 bytes, so the line end may be
    // split between two refills.
    StreamLink link(5000, 4);
    std::thread peer([&] {
        for (const char* piece : {"22", "0 Service ", "ready", "\r", "\n"})
            WriteAllTo(link.peer, piece);
    });
    TString line;
    ReadUntil(line, *link.stream, kLineCrLf);
    peer.join();
    EXPECT_TRUE(link.stream->good());
    EXPECT_EQ(ToStd(line), "220 Service ready");
}

TEST(SockStream, APeerClosingMidLineEndsTheStreamAndLosesNothing)
{
    StreamLink link;
    ASSERT_TRUE(WriteAllTo(link.peer, "complete\r\npartial"));
    close(link.peer);
    // Keeps the destructor from closing the same descriptor number a second time.
    link.peer = -1;
    TString line;
    ReadUntil(line, *link.stream, kLineCrLf);
    EXPECT_EQ(ToStd(line), "complete");
    ReadUntil(line, *link.stream, kLineCrLf);
    EXPECT_TRUE(link.stream->eof());
    EXPECT_TRUE(link.stream->fail());
    link.stream->clear();
    std::string rest;
    // The unterminated text went back to the stream when ReadUntil failed, so a plain getline
    // still finds it after clear().
    std::getline(*link.stream, rest);
    EXPECT_EQ(rest, "partial");
}

} // namespace
