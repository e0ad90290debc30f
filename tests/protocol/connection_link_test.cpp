/*
 * Sends messages through the two outgoing links, game and list, and reads the outcome from each
 * link's queue. A message given to a send function is either queued for a consumer to pop or
 * refused and freed, and a count of live messages shows which. The send functions reach the links
 * through attached pointers, so a link has to be attached before sending and detached before it is
 * destroyed. The last two tests add threads: a push sets the queue's wake signal, and the consumer
 * waits on it, clears it and pops until nothing is left.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "protocol/connection_link.h"
#include "protocol/diagnostics.h"
#include "tests/protocol/wire_bytes.h"

namespace {

// Counts live messages, so a test sees that a refused message was freed at once.
std::atomic<int> g_live{0};

// The destructor overrides a virtual one, so freeing the object through a CQZMessage pointer still
// lowers the count.
class CountedMessage : public CQZMessage {
public:
    explicit CountedMessage(int32_t type, const TString& name = TString()) : CQZMessage(type, name) { ++g_live; }
    ~CountedMessage() override { --g_live; }
};

std::unique_ptr<CQZMessage> Msg(int32_t type, const char* name = "")
{
    return std::make_unique<CountedMessage>(type, name);
}

// Attaches both links for one test and detaches them after.
class Links : public testing::Test {
protected:
    void SetUp() override
    {
        m_game = std::make_unique<ConnectionLink>();
        m_list = std::make_unique<ConnectionLink>();
        AttachCommLink(m_game.get());
        AttachDataCommLink(m_list.get());
    }
    // Detaching comes first because the attached pointers do not own the links and would dangle
    // after the resets. With both queues destroyed too, a count above zero means a message leaked.
    void TearDown() override
    {
        AttachCommLink(nullptr);
        AttachDataCommLink(nullptr);
        m_game.reset();
        m_list.reset();
        EXPECT_EQ(g_live.load(), 0);
    }

    // Pops until PopFront gives null, which leaves the queue empty. Each entry is the type number
    // with the name right behind it: type 200 named echo reads 200echo, an unnamed 74 reads 74.
    static std::vector<std::string> Drain(ConnectionLink& link)
    {
        std::vector<std::string> order;
        while (std::unique_ptr<CQZMessage> m = link.Queue().PopFront())
            order.push_back(std::to_string(m->Type()) + ToStd(m->Name()));
        return order;
    }

    std::unique_ptr<ConnectionLink> m_game;
    std::unique_ptr<ConnectionLink> m_list;
};

TEST_F(Links, NeedLoginWaitsForTheConnectedFlag)
{
    for (auto send : {&SendToCommThread, &SendToDataCommThread}) {
        // Taken afresh for each link: the 74 accepted by the first still waits in its queue, so
        // the second pass starts from 1, not 0.
        const int live = g_live.load();
        EXPECT_FALSE(send(Msg(30), true));
        EXPECT_EQ(g_live.load(), live);
        EXPECT_TRUE(send(Msg(74), false));
    }
    EXPECT_EQ(m_game->Queue().Count(), 1u);
    EXPECT_EQ(m_list->Queue().Count(), 1u);

    m_game->SetConnected(true);
    m_list->SetConnected(true);
    EXPECT_TRUE(SendToCommThread(Msg(30), true));
    EXPECT_TRUE(SendToDataCommThread(Msg(147), true));
    EXPECT_EQ(Drain(*m_game), (std::vector<std::string>{"74", "30"}));
    EXPECT_EQ(Drain(*m_list), (std::vector<std::string>{"74", "147"}));
}

TEST_F(Links, LoginAndEchoGoToTheFrontOfTheGameQueue)
{
    m_game->SetConnected(true);
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(SendToCommThread(Msg(75, "T"), true));
    ASSERT_TRUE(SendToCommThread(Msg(63, "login"), false));
    ASSERT_TRUE(SendToCommThread(Msg(200, "echo"), false));
    const std::vector<std::string> order = Drain(*m_game);
    ASSERT_EQ(order.size(), 12u);
    // Two front messages in a row leave in the reverse order of their queuing.
    EXPECT_EQ(order[0], "200echo");
    EXPECT_EQ(order[1], "63login");
    EXPECT_EQ(order[2], "75T");

    // The list link keeps strict order.
    ASSERT_TRUE(SendToDataCommThread(Msg(147), false));
    ASSERT_TRUE(SendToDataCommThread(Msg(63), false));
    EXPECT_EQ(Drain(*m_list), (std::vector<std::string>{"147", "63"}));
}

TEST_F(Links, RefusedWhenStoppingEndedOrAbsent)
{
    m_game->SetConnected(true);
    m_list->SetConnected(true);
    m_game->SetStopping(true);
    m_list->SetStopping(true);
    EXPECT_FALSE(SendToCommThread(Msg(63), false));
    EXPECT_FALSE(SendToDataCommThread(Msg(74), false));

    // Stopping is cleared before running goes false, and connected stays true, so each refusal has
    // a single cause.
    m_game->SetStopping(false);
    m_list->SetStopping(false);
    m_game->SetRunning(false);
    m_list->SetRunning(false);
    EXPECT_FALSE(SendToCommThread(Msg(63), false));
    // The ended list thread would never send nor free it before shutdown.
    EXPECT_FALSE(SendToDataCommThread(Msg(74), false));

    AttachCommLink(nullptr);
    AttachDataCommLink(nullptr);
    EXPECT_FALSE(SendToCommThread(Msg(74), false));
    EXPECT_FALSE(SendToDataCommThread(Msg(74), false));
    EXPECT_FALSE(SendToCommThread(nullptr, false));
    EXPECT_EQ(g_live.load(), 0);
    EXPECT_EQ(m_game->Queue().Count() + m_list->Queue().Count(), 0u);
}

TEST_F(Links, ShutdownReportsTheMessagesItDrops)
{
    std::vector<std::string> debug;
    DiagnosticsWriter old = SetDebugOutputWriter([&](const TString& t) { debug.push_back(ToStd(t)); });
    SendToCommThread(Msg(74), false);
    SendToCommThread(Msg(75), false);
    SendToCommThread(Msg(76), false);
    AttachCommLink(nullptr);
    // Destroying the link frees the three messages still queued and writes one line with their
    // number. TearDown resets the pointer again, which does nothing once it is null.
    m_game.reset();
    EXPECT_EQ(g_live.load(), 0);
    AttachDataCommLink(nullptr);
    m_list.reset(); // nothing queued: nothing said
    // The writer captures a local vector by reference, so the old one must be back before this
    // test returns.
    SetDebugOutputWriter(old);
    EXPECT_EQ(debug, std::vector<std::string>{"3 outgoing messages dropped during shutdown"});
}

TEST_F(Links, APushWakesAThreadPollingTheQueue)
{
    WakeSignal& signal = m_list->Queue().Signal();
    EXPECT_FALSE(signal.IsSet());
    std::vector<int32_t> received;
    // Until join, this thread alone touches the vector, so it needs no lock. A timed-out wait ends
    // the loop, and a lost wake-up then shows as a short vector instead of a hang.
    std::thread consumer([&] {
        while (received.size() < 3) {
            if (!signal.Wait(10000))
                break;
            // Cleared before taking, so a push that lands meanwhile sets it again.
            signal.Clear();
            while (std::unique_ptr<CQZMessage> m = m_list->Queue().PopFront())
                received.push_back(m->Type());
        }
    });
    for (int32_t type : {147, 195, 197})
        SendToDataCommThread(Msg(type), false);
    consumer.join();
    EXPECT_EQ(received, (std::vector<int32_t>{147, 195, 197}));
    EXPECT_FALSE(signal.IsSet());
}

TEST_F(Links, SendersOnManyThreadsLoseNothing)
{
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t)
        senders.emplace_back([] {
            for (int i = 0; i < kEach; ++i)
                SendToCommThread(Msg(75), false);
        });
    // The test's own thread is the consumer and must take 4 * 500 = 2000 messages. One wake may
    // stand for many pushes, hence the inner loop that pops until null.
    int taken = 0;
    WakeSignal& signal = m_game->Queue().Signal();
    while (taken < kThreads * kEach && signal.Wait(10000)) {
        signal.Clear();
        while (m_game->Queue().PopFront())
            ++taken;
    }
    EXPECT_EQ(taken, kThreads * kEach);
    // Joined even after a timed-out wait, since destroying a joinable std::thread ends the
    // program.
    for (std::thread& t : senders)
        t.join();
    EXPECT_EQ(m_game->Queue().Count(), 0u);
}

} // namespace
