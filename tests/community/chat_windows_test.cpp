// The ignore-list dialog and the manager chat, offscreen on the generated skin.
#include <gtest/gtest.h>

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "community/chat/manager_chat_dlg.h"
#include "community/core/ignore_list.h"
#include "community/ignore/ignore_dialog.h"
#include "community_fixture.h"
#include "platform/sys/config_store.h"
#include "platform/ui/button.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/list_box.h"
#include "platform/ui/rich_history.h"
#include "protocol/message_types.h"
#include "shell/char_formats.h"
#include "tests/protocol/recording_sink.h"

namespace {

using communitytest::CommunityTest;

// Fixture for the ignore dialog over a real list, stored in two files in the test's own folder.
// The stores come before the list and the list before the dialog, since each later one refers to
// those before it.
class IgnoreDialogTest : public CommunityTest {
protected:
    // Builds the dialog only when called, so a test can fill the list first. Type uses the dialog
    // and needs this call before it.
    CChatBan& Open()
    {
        dialog = std::make_unique<CChatBan>(nullptr, list, [this](const std::string& text, const std::string& caption) {
            notices.push_back(caption + ": " + text);
        });
        return *dialog;
    }
    void Type(const char* name)
    {
        dialog->NameEdit()->SetText(name);
        dialog->IgnoreTypedName();
    }

    platform::ConfigStore user{m_dir / "user.conf", false};
    platform::ConfigStore machine{m_dir / "machine.conf", true};
    IgnoreList list{user, machine, "SOFTWARE\\Test"};
    std::unique_ptr<CChatBan> dialog;
    std::vector<std::string> notices;
};

TEST_F(IgnoreDialogTest, NameDifferingInCaseIsAlreadyListed)
{
    list.AddPlayer("bob");
    CChatBan& d = Open();
    EXPECT_TRUE(CChatBan::IsOpen());
    // The buttons follow the state: no name typed, so Ignore is off; no row selected, so allowing
    // one is off; one name listed, so allowing all is on.
    EXPECT_FALSE(d.Button(CChatBan::kIgnore)->isEnabled());
    EXPECT_FALSE(d.Button(CChatBan::kAllowPlayer)->isEnabled());
    EXPECT_TRUE(d.Button(CChatBan::kAllowAll)->isEnabled());
    Type("Bob");
    EXPECT_EQ(notices,
              std::vector<std::string>{"Can not add player: Player \"Bob\" is already on your ignore list..."});
    EXPECT_EQ(d.List()->Count(), 1);
    // IsOpen follows the dialog object's lifetime, without the dialog ever being shown.
    dialog.reset();
    EXPECT_FALSE(CChatBan::IsOpen());
}

TEST_F(IgnoreDialogTest, FullListRefusesAndListsOnlyAcceptedNames)
{
    // 100 names, p0 to p99, fill the list, so the next one must be refused.
    for (int i = 0; i < 100; ++i)
        list.AddPlayer("p" + std::to_string(i));
    CChatBan& d = Open();
    Type("Late");
    ASSERT_EQ(notices.size(), 1u);
    // rfind with position 0 tests for a prefix, so the rest of the notice is left open.
    EXPECT_EQ(notices[0].rfind("Can not add player: Your ignore list is full!", 0), 0u);
    EXPECT_EQ(d.List()->Count(), 100);
    // A refused name stays in the edit, while an accepted one is cleared from it.
    EXPECT_EQ(d.NameEdit()->Text(), "Late");
}

TEST_F(IgnoreDialogTest, AddAllowOneAndAllowAll)
{
    CChatBan& d = Open();
    Type("Cleo");
    Type("Dan");
    EXPECT_TRUE(list.IsPlayerIgnored("cleo"));
    EXPECT_EQ(d.List()->Count(), 2);
    EXPECT_EQ(d.NameEdit()->Text(), "");
    d.List()->SetCurSel(0);
    d.AllowSelected();
    EXPECT_FALSE(list.IsPlayerIgnored("cleo"));
    // Removing the selected row leaves nothing selected, so the button goes off although Dan is
    // still listed.
    EXPECT_FALSE(d.Button(CChatBan::kAllowPlayer)->isEnabled());
    d.AllowAll();
    EXPECT_EQ(d.List()->Count(), 0);
    EXPECT_FALSE(d.Button(CChatBan::kAllowAll)->isEnabled());
    std::string value;
    platform::ConfigKey key;
    ASSERT_EQ(key.Open(user, "SOFTWARE\\Test", false), 0u);
    // A result other than 0 means the value is missing: allowing everyone removes it from the
    // store instead of leaving an empty one.
    EXPECT_NE(key.QueryValue(IgnoreList::kValueName, value), 0u);
}

// Fixture for the manager chat, with a fixed clock so that each line carries the same time,
// 20:01:02.
class ManagerChatTest : public CommunityTest {
protected:
    ManagerChatTest()
    {
        CManagerChatDlg::Context c;
        c.game = &sink;
        c.screenName = [] { return std::string("Zed"); };
        c.localTime = [] {
            platform::SystemTime t{};
            t.hour = 20;
            t.minute = 1;
            t.second = 2;
            return t;
        };
        chat = std::make_unique<CManagerChatDlg>(c);
    }
    // A null pointer leaves the field out of the message, while an empty string sends it empty;
    // the page treats the two differently.
    void Line(const char* admin, const char* text)
    {
        CQZMessage m(msgtype::kManagerChat);
        if (admin)
            m.Set("ADMINNAME", admin);
        if (text)
            m.Set("MESSAGE", text);
        chat->OnChatMessage(m, false);
    }
    QColor ColourOf(const QString& text)
    {
        QTextDocument* doc = chat->History()->Edit()->document();
        QTextCursor found = doc->find(text);
        QTextCursor at(doc);
        // charFormat describes the character before the cursor, so the cursor goes one past the
        // start of the match to read its first character.
        at.setPosition(found.selectionStart() + 1);
        return at.charFormat().foreground().color();
    }

    RecordingSink sink;
    std::unique_ptr<CManagerChatDlg> chat;
};

TEST_F(ManagerChatTest, LinesAndTheirFormats)
{
    // Without a MESSAGE field the chat opens and shows itself but adds no line.
    Line("Manager Mia", nullptr);
    EXPECT_TRUE(chat->IsShown());
    EXPECT_TRUE(chat->IsOpen());
    EXPECT_EQ(chat->History()->Text(), "");
    Line("Manager Mia", "Hello Zed");
    // The name differs from the screen name Zed in case only and must still count as the user's
    // own, which gives it format 4 and not 2.
    Line("zed", "thanks");
    Line("", "queued");
    EXPECT_EQ(chat->History()->Text(),
              "Manager Mia (20:01:02): Hello Zed\r\nzed (20:01:02): thanks\r\n(20:01:02): queued\r\n");
    // The colour value holds red in its low byte, then green, then blue.
    const auto colour = [](int n) {
        const ui::ColorRef c = GetChatCharFormat(n).color;
        return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
    };
    EXPECT_EQ(ColourOf("Manager Mia"), colour(2));
    // The search ignores case, so "zed" alone would stop at "Hello Zed" in the line before; the
    // bracket ties it to the sender's name.
    EXPECT_EQ(ColourOf("zed ("), colour(4));
    EXPECT_NE(colour(2), colour(4));
}

TEST_F(ManagerChatTest, RequestSendCloseAndTheWire)
{
    chat->RequestSession();
    chat->RequestSession(); // open already: nothing more
    chat->Input()->SetText("");
    chat->SendLine();
    chat->Input()->SetText("my line");
    chat->SendLine();
    EXPECT_EQ(chat->Input()->Text(), "");
    EXPECT_EQ(chat->History()->Text(), ""); // the server's echo adds it
    chat->CloseChat();
    EXPECT_FALSE(chat->IsOpen());
    EXPECT_FALSE(chat->IsShown());
    // One 91 for two requests, nothing for the empty line, one 87 for the text and a 90 for the
    // close.
    EXPECT_EQ(sink.Take({"M"}), (std::vector<std::string>{"91", "87/M=my line", "90"}));
    chat->RequestSession();
    // When the other side ends the session, the chat counts as closed and a note is added to the
    // history.
    chat->OnSessionClosed();
    EXPECT_FALSE(chat->IsOpen());
    EXPECT_NE(chat->History()->Text().find("Chat session has been closed..."), std::string::npos);
}

} // namespace
