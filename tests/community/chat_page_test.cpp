// The lobby chat page with a stand-in client: lines shown or dropped, sending, the status line.
#include "community/chat/chat_page.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include "gfx/lobby_chat_ctrl.h"
#include "shell/community_tools.h"
#include "gfx/qz_button.h"
#include "gfx/sheet_table.h"
#include "gfx/static_label.h"
#include "platform/ui/edit_box.h"
#include "lobby/tabs/lobby_page_host.h"
#include "protocol/message_types.h"
#include "tests/protocol/recording_sink.h"

namespace {

// Fixture for the lobby chat page. The callbacks in its context replace the client: loggedIn can
// be switched during a test, Bert is the one ignored player, and the word filter changes a text
// only if it is exactly "darn". The lobby window and the sink are declared before the page that
// points to them.
class ChatPageTest : public ::testing::Test {
protected:
    ChatPageTest()
    {
        LobbyChatContext c;
        c.game = &sink;
        c.loggedIn = [this] { return loggedIn; };
        c.screenName = [] { return std::string("Me"); };
        c.filter = [](std::string_view t) { return t == "darn" ? std::string("*****") : std::string(t); };
        c.ignored = [](std::string_view n) { return n == "Bert"; };
        page = std::make_unique<CLobbyWelcomeTab>(&lobby, std::move(c));
        page->Create();
        page->Show();
    }

    // Builds a lobby chat message from the given pairs; a field that isn't listed is absent, not
    // empty. M is the text, N the sender, and A marks an announcement.
    void Chat(std::initializer_list<std::pair<const char*, const char*>> fields)
    {
        CQZMessage m(msgtype::kLobbyChat);
        for (const auto& [key, value] : fields)
            m.Set(key, value);
        page->OnChat(m);
    }
    std::string History() const { return page->History()->Text(); }

    ui::Window lobby;
    RecordingSink sink;
    bool loggedIn = true;
    std::unique_ptr<CLobbyWelcomeTab> page;
};

TEST_F(ChatPageTest, IgnoredPlayersVanishUnlessAnnounced)
{
    Chat({{"M", "hello"}, {"N", "Ann"}});
    Chat({{"M", "psst"}, {"N", "Bert"}});
    Chat({{"M", "news"}, {"N", "Bert"}, {"A", "1"}});
    Chat({{"M", "darn"}, {"N", "Me"}});
    // The ignored player's plain line is gone, but his announced one stays, with two blanks after
    // the colon. The user's own line is filtered like the others.
    EXPECT_EQ(History(), "Ann: hello\r\nBert:  news\r\nMe: *****\r\n");
}

TEST_F(ChatPageTest, LapsedSubscriptionClearsBeforeTheNextLine)
{
    Chat({{"M", "old"}, {"N", "Ann"}});
    // This only arms the clearing. The old text goes when "new" arrives, and it happens once, so
    // "more" is added below it.
    page->ClearChatOnNextLine();
    Chat({{"M", "new"}, {"N", "Ann"}});
    Chat({{"M", "more"}, {"N", "Ann"}});
    EXPECT_EQ(History(), "Ann: new\r\nAnn: more\r\n");
}

TEST_F(ChatPageTest, SendsTrimmedFilteredLinesOnlyWhenLoggedIn)
{
    page->EnableChat(true);
    page->Input()->SetText("   ");
    page->SendChat();
    EXPECT_TRUE(sink.sent.empty());
    EXPECT_EQ(page->Input()->Text(), "   "); // a line of blanks stays

    // The filter matches exactly "darn", so stars on the wire show that the blanks were trimmed
    // before filtering.
    page->Input()->SetText("  darn ");
    page->SendChat();
    EXPECT_EQ(sink.Take({"M"}), std::vector<std::string>{"49/M=*****"});
    EXPECT_EQ(page->Input()->Text(), "");

    // The edit is still enabled here; SendChat itself has to check the login.
    loggedIn = false;
    page->Input()->SetText("hi");
    page->SendChat();
    EXPECT_TRUE(sink.sent.empty());
}

TEST_F(ChatPageTest, EnableChatAndTheLimit)
{
    EXPECT_FALSE(page->Input()->isEnabled());
    // Logged out, the edit shows a notice as its text. Enabling must remove it, or the user would
    // send it as a chat line.
    EXPECT_EQ(page->Input()->Text(), CLobbyWelcomeTab::kLoggedOutText);
    page->EnableChat(true);
    EXPECT_TRUE(page->Input()->isEnabled());
    EXPECT_EQ(page->Input()->Text(), "");
    EXPECT_EQ(page->Input()->Line()->maxLength(), 100);
}

TEST_F(ChatPageTest, MessageOfTheDayShowsTabsAsBlanks)
{
    EXPECT_EQ(page->Status()->LabelText(), "Connecting...");
    CQZMessage m(msgtype::kServerTimeAndMessage);
    m.Set("MESSAGEDAY", "Good\tluck");
    page->OnMessageOfTheDay(m);
    EXPECT_EQ(page->Status()->LabelText(), "Good luck");
    // A message without MESSAGEDAY leaves the last text in place instead of blanking the label.
    CQZMessage none(msgtype::kServerTimeAndMessage);
    page->OnMessageOfTheDay(none);
    EXPECT_EQ(page->Status()->LabelText(), "Good luck");
}

TEST_F(ChatPageTest, HelpButtonStopsBlinking)
{
    EXPECT_TRUE(page->HelpButton()->IsBlinking());
    page->StopHelpBlink();
    EXPECT_FALSE(page->HelpButton()->IsBlinking());
    // Steady, it takes the help button's own still frames.
    EXPECT_EQ(page->HelpButton()->NormalFrame(0), MakeImageId(kSheetButtons, 0xB5));
}

TEST_F(ChatPageTest, TheLobbyRoutesMessagesEventsAndEnter)
{
    CQZMessage line(msgtype::kLobbyChat);
    line.Set("M", "hi");
    line.Set("N", "Ann");
    EXPECT_TRUE(page->OnServerMessage(line));
    // For a type that isn't its own the page returns false and so leaves the message unclaimed.
    CQZMessage balance(173);
    EXPECT_FALSE(page->OnServerMessage(balance));

    page->OnLobbyEvent(LobbyEvent::kLoggedIn);
    EXPECT_TRUE(page->Input()->isEnabled());
    page->Input()->SetText("hello");
    EXPECT_TRUE(page->OnEnter());
    EXPECT_EQ(sink.Take({"M"}), std::vector<std::string>{"49/M=hello"});

    // The end of the grace time arms the same delayed clearing as ClearChatOnNextLine: the next
    // line replaces the old one, so "hi" appears once and not twice.
    page->OnLobbyEvent(LobbyEvent::kChatGraceOver);
    page->OnServerMessage(line);
    EXPECT_EQ(History(), "Ann: hi\r\n");
    // A new game link clears the history at once, without waiting for a line.
    page->OnLobbyEvent(LobbyEvent::kGameLinkUp);
    EXPECT_EQ(History(), "");
    page->OnLobbyEvent(LobbyEvent::kLoggedOut);
    EXPECT_FALSE(page->Input()->isEnabled());
}

// The least a page factory needs from the lobby: a parent window and fixed answers. The window is
// a member, so it must outlive the page built in it.
class FakeHost : public LobbyPageHost {
public:
    ui::Window* PageParent() override { return &client; }
    int CurrentTab() const override { return 1; }
    void SelectTab(int) override {}
    bool IsLoggedIn() const override { return false; }
    ui::Window client;
};

TEST(ChatPageMount, TheFactoryBuildsThePageInTheLobbysClientArea)
{
    FakeHost host;
    std::unique_ptr<CLobbyTab> page = CLobbyWelcomeTab::Make(host);
    auto* chat = dynamic_cast<CLobbyWelcomeTab*>(page.get());
    ASSERT_NE(chat, nullptr);
    ASSERT_NE(chat->History(), nullptr);
    EXPECT_TRUE(host.client.isAncestorOf(chat->History()));
    // isVisibleTo asks whether the history would show if the host were shown. The host itself is
    // never shown, so isVisible would be false whatever the page did.
    EXPECT_FALSE(chat->History()->isVisibleTo(&host.client)); // until the strip shows it
}

} // namespace

namespace {

// Stands in for the manager chat: the test sets open, and the calls are noted in order.
struct ManagerTools : BasicCommunityTools {
    bool open = false;
    std::vector<std::string> calls;
    bool IsManagerChatOpen() const override { return open; }
    void ManagerChatSessionClosed() override { calls.push_back("closed"); }
    void HideManagerChat() override { calls.push_back("hide"); }
};

} // namespace

TEST(ChatPageWeb, PagesAskForTheManagerOnceLoggedInAndCloseItsChat)
{
    ui::Window lobby;
    RecordingSink sink;
    ManagerTools tools;
    bool loggedIn = false;
    LobbyChatContext c;
    c.game = &sink;
    c.loggedIn = [&] { return loggedIn; };
    c.managerChat = [&] { return static_cast<CommunityManagerChat*>(&tools); };
    // The page gets a copy of the context, but its callbacks capture by reference, so later
    // changes to loggedIn and tools.open reach it.
    CLobbyWelcomeTab page(&lobby, c);
    page.Create();
    ClientCommands commands;
    // The page registers its handlers through a function, which lets the test collect them in its
    // own command table and fire them by address.
    page.RegisterWebCommands(
        [&](const std::string& address, ClientCommandHandler handler) { return commands.Register(address, handler); });
    const auto boxes = [&] {
        size_t n = 0;
        // Counts the top-level windows below the lobby by title. It searches afresh on each call,
        // so a box opened by the last command is included.
        for (const QWidget* w : lobby.findChildren<QWidget*>())
            n += w->isWindow() && w->windowTitle() == "Manager Chat";
        return n;
    };

    // The command counts as handled even when the page declines to act on it, so the result alone
    // doesn't tell whether a box opened.
    EXPECT_TRUE(commands.Handle("client:manager_chat:open"));
    EXPECT_EQ(boxes(), 0u) << "logged out";
    loggedIn = true;
    tools.open = true;
    commands.Handle("client:manager_chat:open");
    EXPECT_EQ(boxes(), 0u) << "a chat is open already";
    tools.open = false;
    commands.Handle("client:manager_chat:open");
    EXPECT_EQ(boxes(), 1u);

    EXPECT_TRUE(commands.Handle("client:manager_chat:close"));
    tools.open = true;
    commands.Handle("client:manager_chat:close");
    // Two close commands hide the chat twice but report a closed session once, and that report
    // comes before the hide that follows it.
    EXPECT_EQ(tools.calls, (std::vector<std::string>{"hide", "closed", "hide"}));
}
