/*
 * Drives the chat subscription with tab and window-size events and checks its two outputs side by
 * side: the lines handed to a recording sink and the calls made on its timer callbacks. Leaving
 * the chat tab or minimising only starts a 180000 ms timer; the unsubscribe line goes out when the
 * grace ends, and a return before then kills the timer and subscribes again.
 */
#include "lobby/window/chat_subscription.h"

#include <gtest/gtest.h>

#include "tests/protocol/recording_sink.h"

namespace {

using Lines = std::vector<std::string>;

struct ChatFixture : ::testing::Test {
    RecordingSink game;
    std::vector<std::string> timer;
    // Declared last, because it is built on game and its callbacks write to timer.
    ChatSubscription chat{
        game,
        {[this](unsigned ms) { timer.push_back("start " + std::to_string(ms)); }, [this] { timer.push_back("kill"); }}};
};

TEST_F(ChatFixture, LeavingTheChatTabKeepsTheSubscriptionForTheGraceAndAReturnRenewsIt)
{
    chat.OnTabSelected(0, 1);
    EXPECT_EQ(game.Take({"LC"}), Lines{"258/LC=1"});
    chat.OnTabSelected(1, 2);
    EXPECT_EQ(timer, (Lines{"kill", "start 180000"}));
    EXPECT_TRUE(game.Take().empty());
    chat.OnTabSelected(2, 1); // back within the grace
    EXPECT_EQ(timer.back(), "kill");
    EXPECT_EQ(game.Take({"LC"}), Lines{"258/LC=1"});
    chat.OnTabSelected(1, 1); // staying sends nothing
    chat.OnTabSelected(2, 3); // nor moving between other tabs
    EXPECT_TRUE(game.Take().empty());
    chat.OnTabSelected(1, 0);
    chat.OnGraceOver();
    EXPECT_EQ(game.Take({"LC"}), Lines{"258/LC=0"});
}

TEST_F(ChatFixture, MinimisingOnTheChatTabStartsTheGraceAndRestoringRenews)
{
    chat.OnSize(2, true);
    chat.OnSize(2, false);
    EXPECT_TRUE(timer.empty());
    chat.OnSize(1, true);
    EXPECT_EQ(timer, Lines{"start 180000"});
    chat.OnSize(1, false);
    EXPECT_EQ(timer.back(), "kill");
    EXPECT_EQ(game.Take({"LC"}), Lines{"258/LC=1"});
}

} // namespace
