// The buddy list window on the generated skin, with recording links.
#include "community/buddies/buddy_list_dlg.h"

#include <gtest/gtest.h>

#include "community/buddies/buddy_list_ctrl.h"
#include "community/lobby_pages.h"
#include "shell/community_tools.h"
#include "community_fixture.h"
#include "platform/sys/clock.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/menu.h"
#include "protocol/message_lines.h"
#include "shell/settings.h"
#include "tests/protocol/recording_sink.h"

namespace {

using communitytest::CommunityTest;
using communitytest::CountNear;
using communitytest::Shot;

// Fixture for the buddy window. Two sinks keep its two links apart, the other links write to
// vectors, and the clock is set by hand so that the quiet time and the tip delay can be stepped
// exactly.
class BuddyListTest : public CommunityTest {
protected:
    BuddyListTest()
    {
        platform::SetManualClock(100000);
        // Marks the add-a-buddy tip as not yet shown; the test of the Add button expects its box
        // once and the setting true afterwards.
        SetSettingBool("addbuddyhelp", false);
        BuddyListLinks links;
        links.game = &game;
        links.list = &list;
        links.watchTable = [this](const TString& table) {
            watched.push_back(ToStd(table));
            return true;
        };
        links.alert = [this](std::string_view text) { alerts.emplace_back(text); };
        // The stakes are filled in for any id, but the result is true for 10001 alone. A table
        // with another id must therefore appear in the menu without stakes.
        links.stakes = [](int32_t id, std::string& stakes, std::string& type) {
            stakes = "$1/$2";
            type = "NL";
            return id == 10001;
        };
        dialog = std::make_unique<CBuddyListDlg>(links);
    }
    // The dialog goes first, while the manual clock is still in force. The hook and the clock are
    // global and would otherwise leak into the next test.
    ~BuddyListTest() override
    {
        dialog.reset();
        ui::Menu::SetTrackHook({});
        platform::UseRealClock();
    }

    // Feeds one type 187 message to the dialog. N is the buddy's name and S is 1 for online; T0
    // and I0 are a table's name and id, O0 and Y0 a tourney's, with the digit counting up for
    // further ones.
    void Status(std::string_view fields)
    {
        CQZMessage message;
        ASSERT_TRUE(ParseMessageLine("187 \"\" " + std::string(fields), message));
        dialog->OnMessage(message);
    }
    // The row of the buddy of that name; -1 when none.
    int RowOf(const std::string& name)
    {
        CBuddyListCtrl& list = dialog->List();
        // The group rows Online and Offline count as items but have no entry, hence the null check
        // before the name is read.
        for (int i = 0; i < list.ItemCount(); ++i)
            if (list.EntryAt(i) && list.EntryAt(i)->name == name)
                return i;
        return -1;
    }

    RecordingSink game, list;
    std::vector<std::string> watched, alerts;
    std::unique_ptr<CBuddyListDlg> dialog;
};

TEST_F(BuddyListTest, RowsDrawOnlineBlackOfflineGreyWithTheTableIcon)
{
    Status("N=Ann S=1 T0=\"Local Hold'em\" I0=10001");
    Status("N=Bert S=0");
    dialog->ShowBuddyList(true);
    CBuddyListCtrl& list = dialog->List();
    ASSERT_EQ(list.ItemCount(), 4); // Online, Ann, Offline, Bert
    const QImage shot = Shot(list);
    ui::Rect ann, bert;
    ASSERT_TRUE(list.ItemRect(RowOf("Ann"), ui::ListPart::Bounds, ann));
    ASSERT_TRUE(list.ItemRect(RowOf("Bert"), ui::ListPart::Bounds, bert));
    // The sample covers 40 pixels from where names start, enough to hold part of the text without
    // measuring the font.
    const QRect annName(ann.left + CBuddyListCtrl::kNameX, ann.top, 40, ann.Height());
    const QRect bertName(bert.left + CBuddyListCtrl::kNameX, bert.top, 40, bert.Height());
    // Smoothed glyph edges mix with the background, so the checks count pixels near a colour
    // instead of asking for exact ones. More than 8 near black shows the name was drawn; none near
    // black in Bert's row shows his is really grey.
    EXPECT_GT(CountNear(shot, annName, ui::Rgb(0, 0, 0), 60), 8);
    EXPECT_EQ(CountNear(shot, bertName, ui::Rgb(0, 0, 0), 30), 0);
    EXPECT_GT(CountNear(shot, bertName, CBuddyListCtrl::kOfflineName, 40), 8);
    // The table picture's felt starts 3 pixels in; Bert has none.
    const QRect icon(ann.left + CBuddyListCtrl::kTableIconX, ann.top, 16, ann.Height());
    EXPECT_GT(CountNear(shot, icon, ui::Rgb(24, 130, 60), 30), 10);
    EXPECT_EQ(
        CountNear(shot, QRect(ann.left, ann.top, CBuddyListCtrl::kTableIconX, ann.Height()), ui::Rgb(24, 130, 60), 30),
        0);
    EXPECT_EQ(CountNear(shot, QRect(bert.left + 3, bert.top, 16, bert.Height()), ui::Rgb(24, 130, 60), 30), 0);
    EXPECT_EQ(CountNear(shot, QRect(annName.left(), ann.top, 60, ann.Height()), ui::Rgb(255, 0, 255), 20), 0)
        << "the key colour never shows";
}

TEST_F(BuddyListTest, ArrivalsAlertOnlyAfterTheQuietTime)
{
    dialog->MuteBuddyNoticesAfterLogin();
    Status("N=Ann S=1");
    // Ann came online inside the quiet time and raised no alert. 5001 ms later that time is over,
    // so Bert's arrival is announced.
    platform::AdvanceManualClock(5001);
    Status("N=Bert S=1");
    EXPECT_EQ(alerts, std::vector<std::string>{"'Bert' is now online"});
    dialog->ResetList();
    EXPECT_EQ(dialog->List().ItemCount(), 2) << "only the group rows after a log-out";
    BuddyEntry kept;
    // ResetList clears the rows but keeps the buddy data: Ann is still found, still online, and by
    // a name in different case.
    EXPECT_TRUE(dialog->FindBuddy("ANN", &kept));
    EXPECT_TRUE(kept.online);
}

TEST_F(BuddyListTest, TheTipShowsAfterTheMouseRests)
{
    Status("N=Ann S=1 T0=t I0=1");
    dialog->ShowBuddyList(true);
    CBuddyListCtrl& list = dialog->List();
    ui::Rect row;
    ASSERT_TRUE(list.ItemRect(RowOf("Ann"), ui::ListPart::Bounds, row));
    // The move sets the hovered row and the tip's text at once; showing the tip is left to the
    // timer.
    list.OnMouse(ui::MouseEvent{ui::MouseKind::Move, {row.left + 30, row.top + 3}, 0, 0});
    EXPECT_EQ(list.HoverItem(), RowOf("Ann"));
    EXPECT_EQ(list.Tip().Text(), "'Ann' is online\n -  Playing at a table\n\nRight-click for more info...");
    platform::AdvanceManualClock(1000);
    // The timer is fired by hand, and the tip goes by the clock: 1000 ms after the move is too
    // soon, 2000 ms is enough.
    list.OnTimer(CBuddyListCtrl::kTipTimer);
    EXPECT_FALSE(list.Tip().IsTipShown());
    platform::AdvanceManualClock(1000);
    list.OnTimer(CBuddyListCtrl::kTipTimer);
    EXPECT_TRUE(list.Tip().IsTipShown());
    const QPoint at = list.mapFromGlobal(list.Tip().pos());
    // The tip is placed from the row, 5 pixels in and 2 below its bottom edge, not from the mouse,
    // which is 30 pixels in.
    EXPECT_EQ(at, QPoint(row.left + 5, row.bottom + 2));
}

TEST_F(BuddyListTest, AddShowsTheTipOnceSendsAndEmptiesTheEdit)
{
    // A single answer for three presses of Add: a second tip box would have no answer and fail the
    // test. The empty name in the loop must send nothing.
    Answer({ui::Answer::Ok});
    for (const char* name : {"Cleo", "Dora", ""}) {
        dialog->NameEdit().SetText(name);
        dialog->Command(CBuddyListDlg::kAdd);
    }
    EXPECT_EQ(Captions(), std::vector<std::string>{"Tip: buddy lists"});
    EXPECT_TRUE(GetSettingBool("addbuddyhelp"));
    EXPECT_EQ(game.Take({"N"}), (std::vector<std::string>{"184/N=Cleo", "184/N=Dora"}));
    EXPECT_EQ(dialog->NameEdit().Text(), "");
}

TEST_F(BuddyListTest, MenuWatchesATableViewsATourneyAndRemoves)
{
    Status("N=\"A&B\" S=1 T0=\"Local Hold'em\" I0=10001 T1=Side I1=7 O0=Cup Y0=44");
    dialog->ShowBuddyList(true);
    CBuddyListCtrl& list = dialog->List();
    ui::Rect row;
    ASSERT_TRUE(list.ItemRect(RowOf("A&B"), ui::ListPart::Bounds, row));
    std::vector<std::string> lines;
    // The choices are used up from the front, one per menu: watch the first table, view the first
    // tourney, then remove the buddy.
    std::vector<uint32_t> choices = {kBuddyFirstWatchCommand, kBuddyFirstTourneyCommand, kBuddyRemoveCommand};
    // The hook stands in for the popup. It notes the item texts and returns the command the user
    // would pick, so the handler carries on as after a real choice.
    ui::Menu::SetTrackHook([&](const ui::Menu& menu, ui::Point) {
        lines.clear();
        for (int i = 0; i < menu.ItemCount(); ++i)
            lines.push_back(menu.ItemText(i));
        const uint32_t choice = choices.front();
        choices.erase(choices.begin());
        return choice;
    });
    Answer({ui::Answer::Yes});
    // Removal has to come last, because all three clicks use the row rectangle measured before the
    // loop.
    for (int i = 0; i < 3; ++i)
        list.OnMouse(ui::MouseEvent{ui::MouseKind::RightDown, {row.left + 30, row.top + 3}, ui::kMouseRight, 0});
    // A single ampersand in a menu text marks the shortcut letter, so the one in the name is
    // doubled. The text list is refilled for each menu, so these lines come from the third.
    EXPECT_EQ(lines[0], "Remove 'A&&B' from buddy list");
    EXPECT_EQ(lines[3], "Watch table 'Local Hold'em' ($1/$2 NL)");
    EXPECT_EQ(lines[4], "Watch table 'Side'");
    // Watching passes on the table's id, not its name.
    EXPECT_EQ(watched, std::vector<std::string>{"10001"});
    // The local list control hides the fixture's sink of the same name, hence this->. The tourney
    // request uses that link, while the removal goes out on the game link.
    EXPECT_EQ(this->list.Take({"T"}), std::vector<std::string>{"198/T=44"});
    EXPECT_EQ(Captions(), std::vector<std::string>{"Delete buddy?"});
    EXPECT_EQ(game.Take({"N"}), std::vector<std::string>{"185/N=A&B"});
    EXPECT_FALSE(dialog->FindBuddy("a&b"));
}

TEST_F(BuddyListTest, PrivacyChecksAndSendsOnlyAChange)
{
    // This sets the choice without sending anything, as the single message expected at the end
    // shows.
    dialog->SetBuddyPrivacy(false);
    ui::Menu menu;
    dialog->FillOptionsMenu(menu);
    EXPECT_TRUE(menu.IsCommandChecked(CBuddyListDlg::kPrivacyList));
    EXPECT_FALSE(menu.IsCommandChecked(CBuddyListDlg::kPrivacyAll));
    // List is already in force, so this sends nothing; the first All is a change and goes out, the
    // second is not.
    dialog->Command(CBuddyListDlg::kPrivacyList);
    dialog->Command(CBuddyListDlg::kPrivacyAll);
    dialog->Command(CBuddyListDlg::kPrivacyAll);
    EXPECT_EQ(game.Take({"BA"}), std::vector<std::string>{"186/BA=ALL"});
}

} // namespace

namespace {

// Notes each show or hide request in order, so a test can check both the values and how many there
// were.
struct BuddyToolsRecorder : BasicCommunityTools {
    std::vector<bool> shown;
    void ShowBuddyList(bool show) override { shown.push_back(show); }
};

} // namespace

TEST(BuddyListTab, TheTabOpensTheWindowAndALogOutHidesIt)
{
    BuddyToolsRecorder tools;
    // The tab gets a function that returns the tools, not the tools themselves.
    CBuddyListTab tab([&tools] { return static_cast<CommunityBuddies*>(&tools); });
    EXPECT_TRUE(tab.OnPageCommand(0));
    EXPECT_FALSE(tab.OnPageCommand(1016));
    // Logging in adds no entry to the record: true comes from the page command and false from the
    // log-out.
    tab.OnLobbyEvent(LobbyEvent::kLoggedIn);
    tab.OnLobbyEvent(LobbyEvent::kLoggedOut);
    EXPECT_EQ(tools.shown, (std::vector<bool>{true, false}));
}
