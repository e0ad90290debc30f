// The list link against a scripted list server: the handshake, binary frames both ways, what
// the decoder drops, streams that cannot be framed, and the idle lines.
#include <gtest/gtest.h>

#include <string>

#include "protocol/data_comm_thread.h"
#include "server/wire.h"
#include "tests/server/link_rig.h"

namespace {

using ListRig = LinkRig<CDataCommThread>;

// An empty full ring list: update flag 0, no rows.
const std::string kEmptyRingList = std::string("\0\0\0\0\0", 5);
constexpr uint32_t kRingListType = msgtype::kRingList;

TEST(ListLink, VersionHandshake)
{
    for (uint32_t status : {1u, 0u}) {
        SCOPED_TRACE(status);
        ListRig rig;
        ASSERT_TRUE(rig.Start());
        std::unique_ptr<server::Peer> peer = rig.Greet(status);
        ASSERT_NE(peer, nullptr) << "the client sends version 32";
        if (status != 0) {
            EXPECT_TRUE(rig.frame.WaitFor("message 1000"));
        } else {
            EXPECT_TRUE(rig.frame.WaitFor("exit 1"));
            EXPECT_TRUE(rig.StoppedWithin(2000));
            EXPECT_EQ(rig.frame.Count("message 1000"), 0);
        }
    }
}

TEST(ListLink, FrameBehindADroppedOneArrivesAtOnce)
{
    ListRig rig;
    ASSERT_TRUE(rig.Start());
    // Keep-alive, a type the decoder does not know, and a ring list, in the same write as the
    // status: nothing more comes, so the list must not wait for another read.
    const std::string burst = server::BinaryFrame(11, "") + server::BinaryFrame(5000, "junk") +
                              server::BinaryFrame(kRingListType, kEmptyRingList, true);
    std::unique_ptr<server::Peer> peer = rig.Greet(1, burst);
    ASSERT_NE(peer, nullptr);
    ASSERT_TRUE(rig.frame.WaitFor("message 147"));
    const auto messages = rig.frame.TakeMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0]->Type(), 1000);
    TString rows;
    EXPECT_TRUE(messages[1]->Get("R", rows));
    EXPECT_EQ(std::string(rows.c_str()), "0");
    EXPECT_TRUE(rig.log.Contains("Warning : Invalid packet received!"));
}

TEST(ListLink, FramesSplitAndMergedBothWays)
{
    ListRig rig;
    ASSERT_TRUE(rig.Start());
    std::unique_ptr<server::Peer> peer = rig.Greet();
    ASSERT_NE(peer, nullptr);
    const std::string one = server::BinaryFrame(kRingListType, kEmptyRingList);
    const std::string two = server::BinaryFrame(144, server::BigEndian32(3) + server::BigEndian32(4));
    for (const std::string& piece :
         {one.substr(0, 4), one.substr(4, 8), one.substr(12) + two.substr(0, 13), two.substr(13)})
        ASSERT_TRUE(peer->Send(piece));
    ASSERT_TRUE(rig.frame.WaitFor("message 144"));
    EXPECT_EQ(rig.frame.Count("message 147"), 1);

    // Requests leave in their binary form: header only for the list and the keep-alive.
    rig.thread->Link().Queue().Push(std::make_unique<CQZMessage>(74), false);
    rig.thread->Link().Queue().Push(std::make_unique<CQZMessage>(int32_t(kRingListType)), false);
    for (uint32_t expected : {74u, kRingListType}) {
        uint32_t type = 0;
        std::string body;
        ASSERT_TRUE(peer->ExpectBinary(type, body));
        EXPECT_EQ(type, expected);
        EXPECT_TRUE(body.empty());
    }
}

TEST(ListLink, StreamThatCannotBeFramedEndsTheLink)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"no marker", std::string(11, 'x')},
        {"length over the cap", server::BigEndian32(0xFFFFFFFFu) + server::BigEndian32(0x7FFFFFFF) + '\0' +
                                    server::BigEndian32(kRingListType)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListRig rig;
        ASSERT_TRUE(rig.Start());
        std::unique_ptr<server::Peer> peer = rig.Greet();
        ASSERT_NE(peer, nullptr);
        ASSERT_TRUE(peer->Send(c.bytes));
        EXPECT_TRUE(peer->WaitClosed());
        // Every link that comes up again announces itself again.
        ASSERT_TRUE(rig.ClockToNext(LinkWait::kThrottle));
        peer = rig.Greet();
        ASSERT_NE(peer, nullptr);
        EXPECT_TRUE(rig.frame.WaitFor("message 1000", 2));
    }
}

TEST(ListLink, IdleRuleWritesItsFourLines)
{
    ListRig rig;
    ASSERT_TRUE(rig.Start());
    std::unique_ptr<server::Peer> peer = rig.Greet();
    ASSERT_NE(peer, nullptr);
    ASSERT_TRUE(peer->SendBinary(11, ""));
    // Only once the keep-alive is in may the clock move: it would count as fresh data.
    ASSERT_TRUE(Eventually([&] { return rig.thread->ReceivedCount() == 1; }));
    ASSERT_TRUE(rig.ClockToNext(LinkWait::kIdle));
    ASSERT_TRUE(rig.log.WaitFor("READ count"));
    std::vector<std::string> idle;
    bool started = false;
    for (const std::string& line : rig.log.Lines()) {
        started = started || line == "Idling for too long. Closing socket...";
        if (started && idle.size() < 4)
            idle.push_back(line);
    }
    const std::vector<std::string> expected = {"Idling for too long. Closing socket...", "Last READ took 0 ms, ",
                                               "Last WRITE took 0 ms", "READ count 1"};
    EXPECT_EQ(idle, expected);
    EXPECT_TRUE(peer->WaitClosed());
    EXPECT_EQ(rig.frame.Count("message 11"), 0);
}

} // namespace
