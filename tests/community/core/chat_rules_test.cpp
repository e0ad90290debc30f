// The chat window's conversations and the manager chat's lines.
#include <gtest/gtest.h>

#include "community/core/chat_conversations.h"
#include "community/core/manager_chat_text.h"

namespace {

TEST(ChatConversations, OpenSelectAndClose)
{
    ChatConversations c;
    EXPECT_TRUE(c.Open("Bravo", ChatConversations::kPlayMoney));
    EXPECT_TRUE(c.Open("Alpha", ChatConversations::kRealMoney));
    EXPECT_FALSE(c.Open("Bravo", ChatConversations::kPlayMoney)); // one pane per name
    EXPECT_EQ(c.Count(), 2u);
    EXPECT_FALSE(c.Select("Nowhere"));
    // Opening a conversation does not select it, and a failed Select changes nothing, so there is
    // still no current one.
    EXPECT_FALSE(c.HasCurrent());
    EXPECT_TRUE(c.Select("Bravo"));
    EXPECT_EQ(c.Caption("Bravo"), " Options");
    // Close returns the name of a conversation that remains, or nullopt once the last one is gone.
    EXPECT_EQ(c.Close("Bravo"), std::optional<std::string>("Alpha"));
    EXPECT_EQ(c.Close("Alpha"), std::nullopt);
}

TEST(ChatConversations, SendGate)
{
    using Gate = ChatConversations::SendGate;
    struct Row {
        int tableClass;
        bool loggedIn, realMoney;
        Gate gate;
    };
    // Log-in is checked first: without it nothing happens, even at a play money table with real
    // money allowed. Once logged in, play money tables can send, while the other classes are
    // refused unless real money is allowed.
    const Row rows[] = {
        {ChatConversations::kPlayMoney, true, false, Gate::kSend},
        {ChatConversations::kRealMoney, true, false, Gate::kRefused},
        {ChatConversations::kMultiTourney, true, false, Gate::kRefused},
        {ChatConversations::kSingleTourney, true, false, Gate::kRefused},
        {ChatConversations::kRealMoney, true, true, Gate::kSend},
        {ChatConversations::kPlayMoney, false, true, Gate::kNothing},
    };
    for (const Row& row : rows) {
        ChatConversations c;
        c.Open("T", row.tableClass);
        // Gate judges the current conversation, so the pane must be selected as well as opened.
        c.Select("T");
        EXPECT_EQ(c.Gate(row.loggedIn, row.realMoney), row.gate) << row.tableClass;
    }
    ChatConversations none;
    // With no conversation open there is nothing to send to, whatever the two flags say.
    EXPECT_EQ(none.Gate(true, true), Gate::kNothing);
}

TEST(ManagerChat, EntriesByName)
{
    platform::SystemTime t{};
    t.year = 2026;
    t.month = 1;
    t.day = 2;
    t.hour = 9;
    t.minute = 5;
    t.second = 7;
    const auto staff = MakeManagerChatEntry(std::string("Manager Mia"), std::string("Hi"), "Zed", t);
    EXPECT_EQ(staff.kind, ManagerChatEntry::Kind::kNamed);
    EXPECT_EQ(staff.nameFormat, ManagerChatEntry::NameFormat::kStaff);
    EXPECT_EQ(staff.name, "Manager Mia (09:05:07): ");
    EXPECT_EQ(staff.text, "Hi\r\n");
    // The user's own name is matched without regard to case, so ZED is recognised as zed.
    const auto own = MakeManagerChatEntry(std::string("ZED"), std::string("x"), "zed", t);
    EXPECT_EQ(own.nameFormat, ManagerChatEntry::NameFormat::kOwn);
    // An empty name makes a notice, with the time placed before the text. A missing text, as in
    // the last check, gives no entry at all.
    const auto notice = MakeManagerChatEntry(std::string(), std::string("Queue"), "zed", t);
    EXPECT_EQ(notice.kind, ManagerChatEntry::Kind::kNotice);
    EXPECT_EQ(notice.text, "(09:05:07): Queue\r\n");
    EXPECT_EQ(MakeManagerChatEntry(std::string("Mia"), std::nullopt, "zed", t).kind, ManagerChatEntry::Kind::kNothing);
}

TEST(ManagerChat, SessionSendsOneRequest)
{
    ManagerChatSession s;
    EXPECT_TRUE(s.Request());
    EXPECT_FALSE(s.Request());
    s.Close();
    s.OnLine();
    // Closing and then coming on line does not allow a second request.
    EXPECT_FALSE(s.Request());
}

} // namespace
