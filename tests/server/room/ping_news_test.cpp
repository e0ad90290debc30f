// The ping time of the game link: with the log-in, then every minute until the log-out.
#include "server/room/ping_news.h"

#include <gtest/gtest.h>

#include "protocol/message_types.h"

namespace {

TEST(PingNews, EveryMinuteFromTheLogInUntilTheLogOut)
{
    room::PingNews ping;
    EXPECT_FALSE(ping.TakeDue(1'000'000)); // nobody logged in
    EXPECT_EQ(ping.NextMs(), room::PingNews::kNever);

    ping.OnLogIn(1000);
    EXPECT_FALSE(ping.TakeDue(60'999));
    const std::optional<CQZMessage> first = ping.TakeDue(61'000);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Type(), msgtype::kPingTime);
    TString text;
    EXPECT_TRUE(first->Get("PINGTIME", text));
    EXPECT_FALSE(text.empty());
    // One message for a late turn, not one per minute missed.
    EXPECT_FALSE(ping.TakeDue(61'000));
    EXPECT_TRUE(ping.TakeDue(500'000));
    EXPECT_FALSE(ping.TakeDue(500'001));
    EXPECT_EQ(ping.NextMs(), 560'000u);

    ping.OnLogOut();
    EXPECT_FALSE(ping.TakeDue(10'000'000));
}

} // namespace
