/*
 * Checks which link a sent message ends up on. Two links are attached as the process's game and
 * list connections, messages are sent through each sink, and the queues are then inspected
 * directly. No server is involved, since queuing is all that Send has to do here.
 */
#include "protocol/message_sink.h"

#include <gtest/gtest.h>

#include "protocol/connection_link.h"
#include "protocol/message_types.h"

namespace {

// Attaches both links for the test's life.
struct Links {
    Links()
    {
        AttachCommLink(&game);
        AttachDataCommLink(&list);
    }
    ~Links()
    {
        // Detaching happens in the destructor body, before the two members are destroyed, so the
        // process is not left pointing at dead links.
        AttachCommLink(nullptr);
        AttachDataCommLink(nullptr);
    }
    ConnectionLink game;
    ConnectionLink list;
};

TEST(MessageSink, LiveSinksQueueOnTheirOwnLinkAndTheNullSinkOnNone)
{
    Links links;
    NullMessageSink replay;
    EXPECT_FALSE(replay.Send(std::make_unique<CQZMessage>(msgtype::kRejoin, "T1")));
    EXPECT_EQ(links.game.Queue().Count(), 0u);
    EXPECT_EQ(links.list.Queue().Count(), 0u);

    EXPECT_TRUE(GameLinkSink().Send(std::make_unique<CQZMessage>(msgtype::kRejoin, "T1")));
    EXPECT_TRUE(ListLinkSink().Send(std::make_unique<CQZMessage>(msgtype::kListHello)));
    // Popping also empties the queue, so the count of 1 at the end can only be the table sink's
    // second message.
    EXPECT_EQ(links.game.Queue().PopFront()->Type(), msgtype::kRejoin);
    EXPECT_EQ(links.list.Queue().PopFront()->Type(), msgtype::kListHello);

    // A sink that needs the log-in holds back until the link is connected.
    LinkMessageSink table(LinkMessageSink::Link::kGame, true);
    EXPECT_FALSE(table.Send(std::make_unique<CQZMessage>(msgtype::kRejoin)));
    links.game.SetConnected(true);
    EXPECT_TRUE(table.Send(std::make_unique<CQZMessage>(msgtype::kRejoin)));
    EXPECT_EQ(links.game.Queue().Count(), 1u);
}

} // namespace
