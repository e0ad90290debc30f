// The table's side panel: which histories take which lines, what is sent and when nothing is,
// the input line's layouts, the tabs, the profile's twenty seconds; then the panel as the
// table window builds and feeds it.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QLineEdit>

#include "gfx/msg_box.h"
#include "gfx/qz_button.h"
#include "platform/ui/edit_box.h"
#include "table/side_panel/control_dlg.h"
#include "table/table_layout.h"
#include "table_rig.h"
#include "tests/shell/field_look.h"

namespace {

// Stands in for the window around the panel. The tests steer it through loggedIn and cashier, and
// read back what the panel did from sent and selected. Images() returns null, so the panel under
// test has to work without pictures.
class FakePanelHost final : public SidePanelHost {
public:
    bool IsLoggedIn() const override { return loggedIn; }
    bool IsCashierAvailable() const override { return cashier; }
    TString ScreenName() const override { return "hero"; }
    bool LobbyExists() const override { return true; }
    // The format number itself becomes the colour, so two different formats never give the same
    // style.
    ui::CharFormat TextFormat(int format) const override
    {
        ui::CharFormat style;
        style.color = ui::ColorRef(format);
        return style;
    }
    bool FilterChat(TString&) override { return true; }
    // The match is exact and in lower case: "troll" is ignored, "Troll" would not be.
    bool IsPlayerIgnored(const TString& name) override { return name == "troll"; }
    // Pane and text are joined into one string, such as "Table 1: good luck", so a single
    // comparison checks both where a line went and what it said.
    void SendChat(const TString& pane, const TString& text) override
    {
        sent.push_back(ToStd(pane) + ": " + ToStd(text));
    }
    bool IsManagerChatOpen() override { return false; }
    TString ManagerPrompt() override { return "Click 'Yes' to start live chat."; }
    void OnPaneSelected(const TString& name) override { selected = ToStd(name); }
    bool ForwardKey(const ui::KeyEvent&) override { return true; }
    ui::Window* OwnerWindow() override { return &owner; }
    GfxImageSet* Images() override { return nullptr; }

    bool loggedIn = true;
    bool cashier = false;
    std::vector<std::string> sent;
    std::string selected;
    ui::Window owner;
};

// The panel's timer and tab messages, reached as the event loop would.
class TestPanel : public CControlDlg {
public:
    using CControlDlg::CControlDlg;
    using CControlDlg::OnTimer;
};

// A panel with one chat pane named "Table 1", ready for messages.
struct Panel {
    // The host's answers are set before OnInitDialog and AddChatPane, so the panel never starts
    // from the defaults when a test asks for something else. The events left waiting by the set-up
    // are run before the test looks at anything.
    explicit Panel(int32_t chatMode = 1, bool loggedIn = true, bool cashier = false)
    {
        host.loggedIn = loggedIn;
        host.cashier = cashier;
        panel.OnInitDialog();
        panel.AddChatPane("Table 1", chatMode);
        QCoreApplication::processEvents();
    }
    CControlChat& pane() { return *panel.Pane("Table 1"); }
    std::string History(int filter) { return panel.Pane("Table 1")->History(filter)->Text(); }

    // Must stay declared before the panel, which is constructed with a reference to it; members
    // are destroyed in reverse order, so the host also outlives the panel.
    FakePanelHost host;
    TestPanel panel{host, false};
};

// Builds a message named "Table 1", the name of the pane in Panel. A message under another name
// does not reach that pane's histories.
CQZMessage Chat(int32_t type, std::initializer_list<std::pair<const char*, const char*>> fields)
{
    CQZMessage message(type, "Table 1");
    for (const auto& [key, value] : fields)
        message.Set(key, value);
    return message;
}

TEST(SidePanel, TheChatLineWearsTheSkinsField)
{
    Panel p;
    EXPECT_EQ(shelltest::PlainFields(p.panel), std::vector<std::string>{});
}

TEST(SidePanel, LinesReachTheHistoriesOfTheirFilters)
{
    // The flags in "in" are indexed by the filter number, 0 to 3, in the order given beside the
    // field.
    struct Case {
        const char* what;
        CQZMessage message;
        const char* shown;
        std::array<bool, 4> in; // All, Dealer Summary, Dealer Only, No Dealer
    };
    // The dealer's level in "L" decides how far a line goes: level 6 reaches All and Dealer Only,
    // level 2 also the Dealer Summary, and level 0 all four, even No Dealer. A player's line is
    // left out of Dealer Only alone.
    const Case cases[] = {
        {"dealer 6", Chat(3, {{"M", "Penny: Call 6"}, {"L", "6"}}), "D: Penny: Call 6", {true, false, true, false}},
        {"dealer 0", Chat(3, {{"M", "Penny wins 20"}, {"L", "0"}}), "D: Penny wins 20", {true, true, true, true}},
        {"player", Chat(30, {{"M", "nice hand"}, {"N", "bob"}}), "bob: nice hand", {true, true, false, true}},
        // Other players' lines are shown as typed; the dealer's tags are read.
        {"player tags", Chat(30, {{"M", "<b>x"}, {"N", "bob"}}), "bob: <b>x", {true, true, false, true}},
        {"dealer tags",
         Chat(3, {{"M", "Flop: <b>Ac</b> 8d"}, {"L", "2"}}),
         "D: Flop: Ac 8d",
         {true, true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new panel for each case, so a line from an earlier case cannot be found by mistake.
        Panel p;
        p.panel.OnChatMessage(c.message);
        // The search result is compared with the flag both ways: a line missing from a history
        // fails, and so does one that turns up where it should not.
        for (int filter = 0; filter < 4; ++filter)
            EXPECT_EQ(p.History(filter).find(c.shown) != std::string::npos, c.in[size_t(filter)]) << filter;
    }
    // Nothing without the dealer's level, from an ignored player, or for another table.
    Panel p;
    p.panel.OnChatMessage(Chat(3, {{"M", "no level"}}));
    p.panel.OnChatMessage(Chat(30, {{"M", "spam"}, {"N", "troll"}}));
    CQZMessage other(30, "Table 2");
    other.Set("M", "elsewhere");
    other.Set("N", "bob");
    p.panel.OnChatMessage(other);
    // Looking at All is enough, because every line shown in the cases above reached it.
    EXPECT_EQ(p.History(sidepanel::kAll), "");
}

TEST(SidePanel, SendingTrimsBlanksAndSendsNothingEmpty)
{
    Panel p;
    ui::EditBox* input = p.pane().InputLine();
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(input->isEnabled());
    // Blanks alone send nothing, yet the line is still cleared, just as after a real message.
    input->SetText("    ");
    p.panel.SendChat();
    EXPECT_TRUE(p.host.sent.empty());
    EXPECT_EQ(input->Text(), "");
    input->SetText("  good luck  ");
    p.panel.SendChat();
    EXPECT_EQ(p.host.sent, std::vector<std::string>{"Table 1: good luck"});
    EXPECT_EQ(input->Text(), "");
    // Logged out the line is disabled, says so and sends nothing.
    p.host.loggedIn = false;
    p.panel.ApplyLoggedOut();
    EXPECT_FALSE(input->isEnabled());
    EXPECT_EQ(input->Text(), CControlChat::kLoggedOutText);
    // The line now holds the logged-out notice. Without a check of its own, SendChat would send
    // that notice as chat; the count stays at the one earlier message.
    p.panel.SendChat();
    EXPECT_EQ(p.host.sent.size(), 1u);
}

TEST(SidePanel, RealMoneyWithoutTheCashierHasNoInput)
{
    struct Case {
        int32_t mode;
        bool cashier;
        bool input;
    };
    // Mode 0 has an input line only with the cashier, mode 1 has one without it, and mode 3
    // without the cashier has none.
    for (const Case& c : {Case{0, false, false}, Case{1, false, true}, Case{0, true, true}, Case{3, false, false}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " cashier " << c.cashier);
        Panel p(c.mode, true, c.cashier);
        p.panel.ApplyLoggedIn();
        EXPECT_EQ(p.panel.IsChatBlocked(), !c.input);
        // isHidden tells of the widget's own state, while isVisible would also be false whenever a
        // parent window is not on screen.
        EXPECT_EQ(!p.pane().InputLine()->isHidden(), c.input);
        EXPECT_EQ(!p.panel.SendButton()->isHidden(), c.input);
        // The text is put in even where the line is hidden, so a blocked panel has to refuse the
        // sending itself and cannot rely on an empty line.
        p.pane().InputLine()->SetText("hi");
        p.panel.SendChat();
        EXPECT_EQ(p.host.sent.size(), c.input ? 1u : 0u);
    }
}

TEST(SidePanel, TheManagerTabAsksAndKeepsTheCurrentTab)
{
    for (bool loggedIn : {false, true}) {
        SCOPED_TRACE(loggedIn);
        Panel p(1, loggedIn);
        ASSERT_EQ(p.panel.Tabs().Selected(), sidepanel::kChatTab);
        p.panel.Tabs().SelectTab(sidepanel::kManagerTab);
        // The change of tab is handled in the event loop, so the return to the chat tab and the
        // message box are checked only after it has run.
        QCoreApplication::processEvents();
        EXPECT_EQ(p.panel.Tabs().Selected(), sidepanel::kChatTab);
        const std::vector<CQZMsgBox*> boxes = tabletest::ShownMsgBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->Title(), loggedIn ? "Contacting host ?" : "Login first");
        EXPECT_NE(boxes[0]->ShownText().find(loggedIn ? "live chat" : "Please login before contacting manager..."),
                  std::string::npos);
        // The boxes must be closed before the next pass, which expects to find exactly one.
        tabletest::CloseMsgBoxes();
    }
}

TEST(SidePanel, AProfileShowsForTwentySecondsThenTheChatReturns)
{
    Panel p;
    // In the profile "I12" becomes the name and "I0" the location. The location's tags come out as
    // typed, not read as formatting.
    CQZMessage profile(78, "Table 1");
    profile.Set("I12", "Penny");
    profile.Set("I0", "<i>Dublin</i>");
    p.panel.OnChatMessage(profile);
    QCoreApplication::processEvents();
    EXPECT_EQ(p.panel.Tabs().Selected(), sidepanel::kProfileTab);
    EXPECT_EQ(p.panel.ProfileView()->Text(), "Name: Penny\r\nLocation: <i>Dublin</i>\r\n");
    EXPECT_TRUE(p.pane().History(sidepanel::kDefaultFilter)->isHidden());
    EXPECT_TRUE(p.panel.HasTimer(CControlDlg::kProfileTimer));
    // The timer's handler is called directly, so the test does not wait the twenty seconds.
    p.panel.OnTimer(CControlDlg::kProfileTimer);
    QCoreApplication::processEvents();
    EXPECT_EQ(p.panel.Tabs().Selected(), sidepanel::kChatTab);
    EXPECT_FALSE(p.pane().History(sidepanel::kDefaultFilter)->isHidden());
    // A tab chosen meanwhile stops the timer.
    p.panel.OnChatMessage(profile);
    QCoreApplication::processEvents();
    p.panel.Tabs().SelectTab(sidepanel::kChatTab);
    QCoreApplication::processEvents();
    EXPECT_FALSE(p.panel.HasTimer(CControlDlg::kProfileTimer));
}

// Each line is at least 105 characters, "bob: " and a hundred x, so 400 of them make 42,000 or
// more. The bounds below allow 110 characters of slack, about one line, since a cut need not fall
// exactly on a third of the limit.
TEST(SidePanel, HistoriesAreCutBackPastTwoThirdsOfTheirLimit)
{
    Panel p;
    const std::string line(100, 'x');
    for (int i = 0; i < 400; ++i)
        p.panel.OnChatMessage(Chat(30, {{"M", line.c_str()}, {"N", "bob"}}));
    const int32_t length = p.pane().History(sidepanel::kAll)->Length();
    const int32_t limit = ui::RichHistory::kDefaultLimit;
    EXPECT_LE(length, limit * 2 / 3 + 110);
    EXPECT_GE(length, limit / 3 - 110);
}

TEST(SidePanel, TheTableFeedsItsPanel)
{
    // As the room sends it: messages named by the table's number, its name in "N".
    auto table = tabletest::DemoTableMessage();
    // The name has to be changed before the rig builds the table, because the pane is made under
    // it. The pane is then found as "10001" and not under the table's title.
    table->SetName("10001");
    tabletest::TableRig rig(std::move(table));
    CControlDlg* panel = rig->SidePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Pane("Local Hold'em"), nullptr);
    CControlChat* pane = panel->Pane("10001");
    ASSERT_NE(pane, nullptr);
    // Its pane selected, the table is the frame's marked one, chat window or not.
    EXPECT_EQ(rig.host.marks, std::vector<std::string>{"10001"});
    // The dealer's text travels in "_D" and its level in "_L"; the panel shows it with "D: " in
    // front, the chat window receives it without.
    rig.Feed(9, {{"X", "1"}, {"F", "2"}, {"_D", "NutFlush: Small Blind 1"}, {"_L", "6"}});
    rig.Feed(30, {{"M", "hello table"}, {"N", "Penny"}});
    const std::string all = pane->History(sidepanel::kAll)->Text();
    EXPECT_NE(all.find("D: NutFlush: Small Blind 1"), std::string::npos);
    EXPECT_NE(all.find("Penny: hello table"), std::string::npos);
    // The chat window's conversation has the table's dealer and chat lines under the same name;
    // an ignored player's line shows there, not in the table's panel.
    rig.host.tools.AddIgnoredPlayer("Troll");
    rig.Feed(30, {{"M", "spam"}, {"N", "Troll"}});
    EXPECT_EQ(pane->History(sidepanel::kAll)->Text().find("spam"), std::string::npos);
    EXPECT_EQ(rig.host.tools.chatWindowLines, std::vector<std::string>{"10001|NutFlush: Small Blind 1"});
    EXPECT_EQ(rig.host.tools.chatWindowChat,
              (std::vector<std::string>{"10001|Penny: hello table", "10001|Troll: spam"}));
    pane->InputLine()->SetText("hi all");
    panel->SendChat();
    // The typed line leaves as a type 30 message with only "M" in it; the table's number is the
    // message's name.
    EXPECT_EQ(rig.host.game.Summary(), std::vector<std::string>{"30 M=hi all"});
    EXPECT_EQ(ToStd(rig.host.game.sent.back()->Name()), "10001");
    // The table's button shows the panel beside it and tells the frame, which shows its chat
    // window on a small screen.
    const int told = rig.host.CountPosts(TableHost::kShowChat);
    rig->Send(tablelayout::kSidePanelMessage);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(rig.host.CountPosts(TableHost::kShowChat), told + 1);
}

// The same dealer message gives the chat window one line at a live table, so the empty list here
// comes from the replay option.
TEST(SidePanel, AReplayFeedsNoConversation)
{
    tabletest::RigOptions options;
    options.replay = true;
    tabletest::TableRig rig(tabletest::DemoTableMessage(), options);
    rig.Feed(9, {{"X", "1"}, {"F", "2"}, {"_D", "NutFlush: Small Blind 1"}, {"_L", "6"}});
    EXPECT_TRUE(rig.host.tools.chatWindowLines.empty());
}

TEST(SidePanel, ADockedPanelMovesWithTheTable)
{
    tabletest::TableRig rig;
    CControlDlg* panel = rig->SidePanel();
    ASSERT_NE(panel, nullptr);
    rig->Show();
    rig->Send(tablelayout::kSidePanelMessage);
    QCoreApplication::processEvents();
    ASSERT_TRUE(panel->IsShown());
    // Positions are compared as differences from these starting points, so the test does not
    // depend on where the windows were first placed.
    const QPoint table = rig->frameGeometry().topLeft();
    const QPoint before = panel->frameGeometry().topLeft();
    rig->move(rig->pos() + QPoint(40, 25));
    QCoreApplication::processEvents();
    // The table's own move is checked first; if it had not moved by 40 and 25, the panel's result
    // would say nothing about docking.
    EXPECT_EQ(rig->frameGeometry().topLeft() - table, QPoint(40, 25));
    EXPECT_EQ(panel->frameGeometry().topLeft() - before, QPoint(40, 25));
    rig->Show(false);
}

// A hidden panel shown again: inside the table's top-right corner on a small screen; on a larger
// one, set free by the player, where he left it.
TEST(SidePanel, AFreePanelShowsAgainWhereTheScreenSays)
{
    for (const bool small : {true, false}) {
        SCOPED_TRACE(small ? "800 x 600" : "1280 x 1024");
        tabletest::RigOptions options;
        options.screen = small ? ui::Size{800, 600} : ui::Size{1280, 1024};
        tabletest::TableRig rig(tabletest::DemoTableMessage(), options);
        CControlDlg* panel = rig->SidePanel();
        ASSERT_NE(panel, nullptr);
        rig->Show();
        rig->Send(tablelayout::kSidePanelMessage);
        QCoreApplication::processEvents();
        // Dragged far from the table: free.
        panel->move(rig->frameGeometry().right() + 300, rig->frameGeometry().top() + 200);
        QCoreApplication::processEvents();
        // The rest only has meaning for a free panel, so the test stops here if the move did not
        // undock it.
        ASSERT_EQ(panel->DockState(), sidepanel::kFree);
        const QPoint left = panel->frameGeometry().topLeft();
        panel->Show(false);
        rig->Send(tablelayout::kSidePanelMessage);
        QCoreApplication::processEvents();
        ASSERT_TRUE(panel->IsShown());
        const QRect table = rig->frameGeometry();
        // Left plus width is used because QRect::right() is one less. A table at 100, 600 wide,
        // with a panel 200 wide gives 500, and the panel's last column is 699, the same as the
        // table's.
        const QPoint corner(table.left() + table.width() - panel->frameGeometry().width(), table.top());
        EXPECT_EQ(panel->frameGeometry().topLeft(), small ? corner : left);
        rig->Show(false);
        panel->Show(false);
    }
}

// Counts the raises of a window (Qt tells a raised widget of its new z-order).
class RaiseCounter final : public QObject {
public:
    int raises = 0;

protected:
    // Returning false lets the event go on to the panel; the counter only watches.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ZOrderChange)
            ++raises;
        return false;
    }
};

// Tables stand one over another: a table coming forward brings its own shown panel along,
// never a hidden one.
TEST(SidePanel, AShownPanelComesForwardWithItsTable)
{
    tabletest::TableRig rig;
    CControlDlg* panel = rig->SidePanel();
    ASSERT_NE(panel, nullptr);
    // Declared after the rig, so it is destroyed first, and Qt drops an event filter whose object
    // is gone.
    RaiseCounter counter;
    panel->installEventFilter(&counter);
    // Sends the activation straight to the table's window, so the test does not need the desktop
    // to give it the focus.
    const auto activate = [&] {
        QEvent event(QEvent::WindowActivate);
        QCoreApplication::sendEvent(rig.window(), &event);
    };
    rig->Show();
    // With the panel still hidden, activating the table must neither raise it nor show it.
    activate();
    EXPECT_EQ(counter.raises, 0);
    EXPECT_FALSE(panel->IsShown());

    rig->Send(tablelayout::kSidePanelMessage);
    QCoreApplication::processEvents();
    ASSERT_TRUE(panel->IsShown());
    // Three ways for a table to come forward, tried in turn on the same shown panel; showing again
    // hides the table first.
    for (const auto& [what, bringForward] : std::vector<std::pair<const char*, std::function<void()>>>{
             {"activated", activate},
             {"shown again", [&] { rig->Show(false), rig->Show(); }},
             {"popped up", [&] { rig->PopUpToFront(true); }},
         }) {
        SCOPED_TRACE(what);
        // The count is taken anew for each way, and any increase will do, as one step may raise
        // the panel more than once.
        const int before = counter.raises;
        bringForward();
        EXPECT_GT(counter.raises, before);
    }
    rig->Show(false);
}

} // namespace
