// The chat window: one pane per table, the lines it takes, and what it sends.
#include "community/chat/chat_window.h"

#include <gtest/gtest.h>

#include "gfx/lobby_chat_ctrl.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/message_box.h"
#include "framework/brand_name.h"
#include "table/side_panel/control_chat.h"
#include "tests/protocol/recording_sink.h"

namespace {

// Fixture for the chat window. Its filter changes the text in place, and refusals go to a vector
// instead of a box. Bert is on the ignore list so that a test can show this window prints his
// lines all the same.
class ChatWindowTest : public ::testing::Test {
protected:
    ChatWindowTest()
    {
        C86ChatDlg::Context c;
        c.game = &sink;
        c.loggedIn = [this] { return loggedIn; };
        c.realMoneyAccount = [this] { return realMoney; };
        c.screenName = [] { return TString("Me"); };
        c.filter = [](TString& text) {
            if (text == "darn")
                text = "*****";
            return true;
        };
        c.ignored = [](const TString& name) { return name == "Bert"; };
        c.refuse = [this](const std::string& text) { refusals.push_back(text); };
        window = std::make_unique<C86ChatDlg>(c);
    }
    static CQZMessage Line(int type, const char* table, std::initializer_list<std::pair<const char*, const char*>> f)
    {
        CQZMessage m(type, table);
        for (const auto& [k, v] : f)
            m.Set(k, v);
        return m;
    }
    // Reads the history that belongs to the pane's present filter. A missing pane gives a marker
    // text, so it can't pass for an empty history.
    std::string Shown(const char* table) const
    {
        CControlChat* pane = window->Pane(table);
        return pane ? pane->History(pane->Filter())->Text() : "<no pane>";
    }
    // Needs an open conversation: CurrentPane is null once the last one is closed.
    void Type(const char* text) { window->CurrentPane()->InputLine()->SetText(text); }

    RecordingSink sink;
    bool loggedIn = true;
    bool realMoney = false;
    std::vector<std::string> refusals;
    std::unique_ptr<C86ChatDlg> window;
};

TEST_F(ChatWindowTest, LinesReachTheirPaneOnly)
{
    window->OpenConversation("Alpha", ChatConversations::kPlayMoney);
    window->OpenConversation("Alpha", ChatConversations::kPlayMoney); // the same pane again
    EXPECT_EQ(window->Conversations().Count(), 1u);
    window->OnChatMessage(Line(30, "Alpha", {{"M", "hi"}, {"N", "Bert"}}));
    // A type 30 line without a sender is dropped, and so is a type 3 line without a level further
    // down. A line for a table without a pane doesn't open one.
    window->OnChatMessage(Line(30, "Alpha", {{"M", "no sender"}}));
    window->OnChatMessage(Line(30, "Nowhere", {{"M", "lost"}, {"N", "Ann"}}));
    window->OnChatMessage(Line(3, "Alpha", {{"M", "Ann wins"}, {"L", "0"}}));
    window->OnChatMessage(Line(3, "Alpha", {{"M", "no level"}}));
    EXPECT_EQ(Shown("Alpha"), "Bert: hi\r\nD: Ann wins\r\n"); // ignored players show here
}

TEST_F(ChatWindowTest, SendGateAndBlanks)
{
    window->OpenConversation("Play", ChatConversations::kPlayMoney);
    window->OpenConversation("Real", ChatConversations::kRealMoney);
    window->EnableChatInput();
    // Real was opened last and is the current pane, so this line meets the real money check. It
    // goes to the refuse callback and is not sent; the Take below sees the play money line alone.
    Type("hello");
    window->Send();
    EXPECT_EQ(refusals, std::vector<std::string>{"You are not allowed to chat on real money tables"});
    window->SelectConversation("Play");
    // A line of blanks is not sent, but the edit is emptied, unlike on the lobby chat page, where
    // the blanks stay.
    Type("   ");
    window->Send();
    EXPECT_EQ(window->CurrentPane()->InputLine()->Text(), "");
    Type(" darn ");
    window->Send();
    // The table name follows the type, so the server knows which table the line is for. The text
    // was trimmed before the filter saw it.
    EXPECT_EQ(sink.Take({"M"}), std::vector<std::string>{"30/Play/M=*****"});
    loggedIn = false;
    Type("x");
    window->Send();
    EXPECT_TRUE(sink.sent.empty());
}

TEST(ChatWindowBox, TheRefusalIsCaptionedWithTheProgramsName)
{
    std::vector<ui::MessageBoxRequest> boxes;
    ui::SetMessageBoxHook([&](const ui::MessageBoxRequest& box) {
        boxes.push_back(box);
        return ui::Answer::Ok;
    });
    // No refuse callback is set, so the window has to fall back on a message box. There is no game
    // link either: the refusal must come before anything would be sent.
    C86ChatDlg::Context c;
    c.loggedIn = [] { return true; };
    c.realMoneyAccount = [] { return false; };
    C86ChatDlg window(c);
    window.OpenConversation("Real", ChatConversations::kRealMoney);
    // Nothing has been typed, yet the refusal appears, so the real money check comes before the
    // one for blanks.
    window.Send();
    // Taken out before the ASSERT, which may return early; the hook holds a reference to the local
    // vector and must not outlive it.
    ui::SetMessageBoxHook({});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "You are not allowed to chat on real money tables");
    EXPECT_EQ(boxes[0].caption, kBrandProductName);
}

TEST_F(ChatWindowTest, ClosingSelectsTheFirstAndTheLastHides)
{
    window->Show();
    window->OpenConversation("Bravo", 1);
    window->OpenConversation("Charlie", 1);
    window->OpenConversation("Alpha", 1);
    window->SelectConversation("Charlie");
    // Closing a pane moves the selection to the first conversation even when another pane was
    // current. Opened as Bravo, Charlie, Alpha, they are kept in name order, so Alpha is first and
    // Charlie's history is hidden.
    window->CloseConversation("Bravo");
    EXPECT_EQ(window->Conversations().Current(), "Alpha");
    EXPECT_FALSE(window->Pane("Charlie")->History(window->Pane("Charlie")->Filter())->isVisible());
    window->CloseConversation("Alpha");
    EXPECT_EQ(window->Conversations().Current(), "Charlie");
    EXPECT_TRUE(window->IsShown());
    window->CloseConversation("Charlie");
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(window->CurrentPane(), nullptr);
}

} // namespace

TEST_F(ChatWindowTest, AWindowWithoutAConversationLeavesTheShownOne)
{
    window->Show();
    window->OpenConversation("Alpha", 1);
    // An empty name and an unknown one both leave the selection alone; hiding the current pane
    // before looking up the new one would leave the window blank.
    window->SelectConversation("");
    window->SelectConversation("Unknown");
    EXPECT_EQ(window->Conversations().Current(), "Alpha");
    EXPECT_TRUE(window->Pane("Alpha")->History(window->Pane("Alpha")->Filter())->isVisible());
}
