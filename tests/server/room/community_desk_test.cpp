// The room's chat with two scripted links on a clock of the test's own.
#include "server/room/community_desk.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "protocol/message_types.h"

namespace {

using room::CommunityDesk;
using room::PersonId;

constexpr PersonId kA = 1, kB = 2;

// Holds a desk whose two callbacks only append to vectors: messages go to sent with their
// receiver, transcript lines to log. The tests pass the clock values in themselves, so nothing
// here waits for real time.
class CommunityDeskTest : public ::testing::Test {
protected:
    CQZMessage Msg(int32_t type, std::initializer_list<std::pair<const char*, const char*>> fields)
    {
        CQZMessage m(type);
        for (const auto& [k, v] : fields)
            m.Set(k, v);
        return m;
    }
    // "to: type key=value ..." for the keys asked, as delivered; clears them.
    std::vector<std::string> Take(std::initializer_list<const char*> keys)
    {
        // A key the message lacks is left out of the line rather than shown empty, so an expected
        // "2: 49 N=bob" tells nothing about the keys that were not asked for.
        std::vector<std::string> out;
        for (const auto& [to, m] : sent) {
            std::string line = std::to_string(to) + ": " + std::to_string(m.Type());
            for (const char* key : keys) {
                TString v;
                if (m.Get(key, v))
                    line += std::string(" ") + key + "=" + ToStd(v);
            }
            out.push_back(line);
        }
        // Clearing makes the next call see only what was delivered after this one.
        sent.clear();
        return out;
    }

    // Both vectors are declared before the desk because its callbacks write to them: members are
    // built in this order and destroyed in reverse, so the vectors outlive the desk.
    std::vector<std::pair<PersonId, CQZMessage>> sent;
    std::vector<std::string> log;
    CommunityDesk desk{[this](PersonId p, const CQZMessage& m) { sent.emplace_back(p, m); },
                       [this](const std::string& line) { log.push_back(line); }};
};

TEST_F(CommunityDeskTest, LobbyChatReachesSubscribedLinksOnly)
{
    EXPECT_TRUE(desk.Take(kA, "alice", Msg(msgtype::kLobbyChatSubscription, {{"LC", "1"}}), 0));
    EXPECT_TRUE(desk.Take(kB, "bob", Msg(msgtype::kLobbyChatSubscription, {{"LC", "1"}}), 0));
    EXPECT_TRUE(desk.Take(kB, "bob", Msg(msgtype::kLobbyChat, {{"M", "hi"}}), 0));
    // The sender gets his own line back as well, and N carries the name given to the desk with the
    // call, since the message itself held only M.
    EXPECT_EQ(Take({"M", "N"}), (std::vector<std::string>{"1: 49 M=hi N=bob", "2: 49 M=hi N=bob"}));

    desk.Take(kA, "alice", Msg(msgtype::kLobbyChatSubscription, {{"LC", "0"}}), 0);
    desk.Take(kB, "bob", Msg(msgtype::kLobbyChat, {{"M", "again"}}), 0);
    EXPECT_EQ(Take({"N"}), std::vector<std::string>{"2: 49 N=bob"});

    // Bob is still subscribed here, so the silence comes from the empty name and then from the 256
    // characters, not from a lack of listeners.
    desk.Take(kB, "", Msg(msgtype::kLobbyChat, {{"M", "not logged in"}}), 0);
    desk.Take(kB, "bob", Msg(msgtype::kLobbyChat, {{"M", std::string(256, 'x').c_str()}}), 0);
    EXPECT_TRUE(sent.empty());
    // False tells the caller that the message is not one for this desk; the chat messages above
    // returned true.
    EXPECT_FALSE(desk.Take(kB, "bob", Msg(msgtype::kLogin, {}), 0));
}

TEST_F(CommunityDeskTest, HousePlayersTalkWhileAnyoneListens)
{
    // With no listener there is no next line to wait for, whatever the time.
    EXPECT_EQ(desk.Tick(100000), CommunityDesk::kNever);
    desk.Take(kA, "alice", Msg(msgtype::kLobbyChatSubscription, {{"LC", "1"}}), 0);
    // Tick returns the time at which it wants to be called again, and the test feeds that back in.
    // This first call only sets the time and says nothing; each of the six that follow delivers
    // one line.
    uint64_t now = desk.Tick(0); // the first line a second after the first listener
    EXPECT_TRUE(sent.empty());
    for (int i = 0; i < 6; ++i)
        now = desk.Tick(now);
    const std::vector<std::string> lines = Take({"N", "A", "H", "M"});
    ASSERT_EQ(lines.size(), 6u);
    // A prefix match at position 0 pins the speaker and leaves the rest of the line open.
    EXPECT_EQ(lines[0].rfind("1: 49 N=Ann", 0), 0u);
    EXPECT_EQ(lines[1].rfind("1: 49 N=Room A=1", 0), 0u);
    EXPECT_EQ(lines[2].rfind("1: 49 N=Bert", 0), 0u);
    EXPECT_EQ(lines[3].rfind("1: 49 N=Cleo", 0), 0u);
    EXPECT_EQ(lines[4], "1: 49 H=1 M=<CR>Freeroll</CR> at <B>20:00</B>");
    EXPECT_GE(now, 6 * 2000u); // a few seconds apart
    // The players' lines are in the transcript, the room's own notices are not.
    EXPECT_EQ(
        std::count_if(log.begin(), log.end(),
                      [](const std::string& l) { return l.rfind("game link: lobby chat from house player ", 0) == 0; }),
        4);
    // Six lines less the notice from Room and the H=1 one leave the four counted above; this one
    // checks a whole transcript line, words included.
    EXPECT_NE(
        std::find(log.begin(), log.end(),
                  "game link: lobby chat from house player Bert: Just flopped a set and everyone folded, typical."),
        log.end());

    // Once the last listener is gone, even a tick at the time already agreed sends nothing and
    // ends the schedule.
    desk.Drop(kA);
    EXPECT_EQ(desk.Tick(now), CommunityDesk::kNever);
    EXPECT_TRUE(sent.empty());
}

TEST_F(CommunityDeskTest, ManagerDeskAnswers)
{
    desk.Take(kA, "alice", Msg(msgtype::kManagerChatOpen, {}), 0);
    desk.Take(kA, "alice", Msg(msgtype::kManagerChatLine, {{"M", "my cards?"}}), 0);
    desk.Take(kA, "alice", Msg(msgtype::kManagerChatClose, {}), 0);
    // Opening brings a greeting, the player's line comes back under his own name, and closing
    // brings a farewell. The count of three shows that the question itself gets no reply.
    const std::vector<std::string> lines = Take({"ADMINNAME", "MESSAGE"});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "1: 168 ADMINNAME=Manager Mia MESSAGE=Hello alice, how can I help?");
    EXPECT_EQ(lines[1], "1: 168 ADMINNAME=alice MESSAGE=my cards?");
    EXPECT_EQ(lines[2].rfind("1: 168 ADMINNAME=Manager Mia MESSAGE=Thank you, alice.", 0), 0u);
    EXPECT_EQ(log.back(), "game link: manager chat closed by alice");
}

} // namespace
