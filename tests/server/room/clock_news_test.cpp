// The list server's players-online and time message: its bytes as the client reads them, and
// when a link gets it.
#include "server/room/clock_news.h"

#include <gtest/gtest.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include "protocol/message.h"
#include "server/room/link.h"

namespace {

// Parses one frame and expects nothing left in the buffer, so a frame with trailing bytes or a
// second message fails the test here.
CQZMessage Decode(const std::string& frame)
{
    TString buffer(std::string_view{frame});
    CQZMessage m;
    m.ParseBinary(buffer);
    EXPECT_EQ(buffer.length(), 0u);
    return m;
}

TEST(ClockNews, TheClientReadsPlayersAndTime)
{
    // The time goes in first and the players second; with such different values a swap would show
    // under L and T.
    const CQZMessage m = Decode(room::ClockNewsFrame(1765544709, 57));
    EXPECT_EQ(m.Type(), 144);
    TString players, time;
    EXPECT_TRUE(m.Get(TString("L"), players));
    EXPECT_TRUE(m.Get(TString("T"), time));
    EXPECT_EQ(ToStd(players), "57");
    EXPECT_EQ(ToStd(time), "1765544709");
    EXPECT_GT(room::PlayersOnline(), 0u);
}

TEST(ClockNews, ListLinksGetItAtOnceAndEveryThirtySeconds)
{
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
    const int stopFd = ::eventfd(0, EFD_CLOEXEC);
    {
        // The link writes to one end of the pair and the test reads the other. The inner scope
        // ends the link before its stop descriptor is closed.
        room::Link link(fds[0], stopFd);
        room::ClockNews news(true, 1000);
        // Reads without blocking and gives an empty string when nothing has come, so silence can
        // be checked without a wait.
        auto pending = [&] {
            char buffer[256];
            const ssize_t n = ::recv(fds[1], buffer, sizeof buffer, MSG_DONTWAIT);
            return n > 0 ? std::string(buffer, size_t(n)) : std::string();
        };
        ASSERT_TRUE(news.SendDue(link, 1000, 1000));
        EXPECT_EQ(Decode(pending()).Type(), 144);
        // The first send was at 1000, so the next is due at 31000; at 30999 nothing may go out.
        ASSERT_TRUE(news.SendDue(link, 1000 + 29999, 1000));
        EXPECT_EQ(pending(), "");
        EXPECT_EQ(news.NextMs(), 31000u);
        ASSERT_TRUE(news.SendDue(link, 31000, 1000));
        EXPECT_FALSE(pending().empty());

        // With the flag false nothing is sent, however late the clock.
        room::ClockNews game(false, 1000);
        ASSERT_TRUE(game.SendDue(link, 1000000, 1000));
        EXPECT_EQ(pending(), "");
    }
    ::close(fds[1]);
    ::close(stopFd);
}

} // namespace
