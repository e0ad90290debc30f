/*
 * Opens tourney information windows through TourneyInfoWindows, fills them from a hand-made
 * status, and checks their lists, timers and commands. A status finds its row by tourney id
 * through a callback, then creates a window or refills the one already open for that id. Clicks
 * and commands in the window end up at the host, which records messages, refreshes and the owners
 * of boxes. Closing a window calls back into the host, which removes it from the set.
 */
#include "lobby/tourney/tourney_info_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "lobby/tourney/tourney_info_windows.h"
#include "lobby/tourney/tourney_list.h"
#include "platform/ui/list_view.h"
#include "platform/ui/progress_bar.h"
#include "shell/web/progress_splash.h"
#include "tests/protocol/recording_sink.h"

namespace {

class FakeHost final : public TourneyInfoHost {
public:
    bool LoggedIn() const override { return loggedIn; }
    bool HasRealMoneyAccount() const override { return true; }
    bool BeginTourneyRegistration(int32_t) override { return true; }
    void EndTourneyRegistration(int32_t) override {}
    void Notice(const ui::Window* owner, const std::string&, const std::string&) override { owners.push_back(owner); }
    bool Ask(const ui::Window* owner, const std::string&, const std::string&) override
    {
        owners.push_back(owner);
        // Answers No, so a register command gets as far as the question and sends nothing.
        return false;
    }
    MessageSink& Game() override { return sink; }
    std::string ScreenName() const override { return "demo"; }
    void RefreshTourney(int32_t id) override { refreshed.push_back(id); }
    void OnInfoWindowClosed(int32_t id) override
    {
        if (windows)
            windows->Remove(id);
    }

    RecordingSink sink;
    bool loggedIn = true;
    std::vector<const ui::Window*> owners;
    std::vector<int32_t> refreshed;
    TourneyInfoWindows* windows = nullptr;
};

CLobbyRow Row(int32_t id)
{
    CLobbyRow row;
    row.kind = 2;
    row.tourneyId = id;
    // One more than the tourney id, so a test can see which of the two is sent: for tourney 7,
    // messages carry 8 and refreshes carry 7.
    row.entryId = id + 1;
    row.name = "Sunday Major";
    row.typeText = "NL";
    row.buyIn = "$10+$1";
    return row;
}

// Builds a status with two tables, three players and one payout entry. Table rows are T0I, T0N,
// T0C and so on; player rows start with P, and their T field holds the id of the table they sit
// at.
CQZMessage Status(int32_t id)
{
    CQZMessage m(198);
    m.Set("T", TString(std::to_string(id).c_str()));
    const char* tables[][3] = {{"1", "Table 1", "2"}, {"2", "Table 2", "1"}};
    for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i);
        m.Set(TString(("T" + n + "I").c_str()), tables[i][0]);
        m.Set(TString(("T" + n + "N").c_str()), tables[i][1]);
        m.Set(TString(("T" + n + "C").c_str()), tables[i][2]);
    }
    const char* players[][4] = {{"11", "Ann", "1", "3000"}, {"12", "demo", "1", "2000"}, {"13", "Bob", "2", "1000"}};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        m.Set(TString(("P" + n + "I").c_str()), players[i][0]);
        m.Set(TString(("P" + n + "N").c_str()), players[i][1]);
        m.Set(TString(("P" + n + "T").c_str()), players[i][2]);
        m.Set(TString(("P" + n + "B").c_str()), players[i][3]);
    }
    // One payout entry for places 1 to 2, which becomes two rows in the payout list.
    m.Set("O0S", "1");
    m.Set("O0E", "2");
    m.Set("O0A", "$50");
    return m;
}

class TourneyInfoTest : public ::testing::Test {
protected:
    TourneyInfoTest()
        : windows(host, [](int32_t id, bool) { return id == 7 ? std::optional<CLobbyRow>(Row(7)) : std::nullopt; })
    {
        host.windows = &windows;
    }
    // Qt carries out deleteLater only when its deferred events are delivered. The tests run no
    // event loop, so they deliver these by hand.
    static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    FakeHost host;
    TourneyInfoWindows windows;
};

int Find(ui::ListView& list, std::string_view text)
{
    for (int i = 0; i < list.ItemCount(); ++i)
        if (list.ItemText(i, 0) == text)
            return i;
    return -1;
}

} // namespace

TEST_F(TourneyInfoTest, AStatusRefillsTheSameWindowAndReopensItAfterClosing)
{
    windows.OnStatus(Status(99)); // no row holds it
    EXPECT_EQ(windows.Count(), 0u);
    windows.OnStatus(Status(7));
    CTourneyInfoDlg* first = windows.Find(7);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Title(), "Multi-Table Tourney: Sunday Major * NL * $10+$1");
    EXPECT_EQ(first->RankingList().ItemCount(), 3);
    // (3000 + 2000 + 1000) / 3 = 2000. The position is that of the player whose name equals the
    // host's ScreenName, "demo", second by chips.
    EXPECT_EQ(first->AverageText(), "Average chip count : 2000\nYour current position : 2 / 3");
    windows.OnStatus(Status(7));
    // The same pointer shows that the second status refilled the window and did not replace it.
    EXPECT_EQ(windows.Find(7), first);
    EXPECT_EQ(windows.Count(), 1u);

    first->Close();
    // Pending deletions run here, so first must not be used after this line.
    Settle();
    EXPECT_EQ(windows.Count(), 0u);
    windows.OnStatus(Status(7));
    EXPECT_TRUE(windows.Find(7));
    EXPECT_TRUE(windows.Find(7)->IsShown());
}

TEST_F(TourneyInfoTest, WaitBarCyclesUntilTheStatusComes)
{
    ASSERT_FALSE(windows.Open(8));
    ASSERT_TRUE(windows.Open(7));
    CTourneyInfoDlg& dlg = *windows.Find(7);
    EXPECT_TRUE(dlg.HasTimer(CTourneyInfoDlg::kWaitTimer));
    // Called directly, so the test does not have to wait. The first tick creates the wait window
    // and starts the timer that moves its bar.
    dlg.OnTimer(CTourneyInfoDlg::kWaitTimer);
    ASSERT_TRUE(dlg.WaitWindow());
    EXPECT_TRUE(dlg.HasTimer(CTourneyInfoDlg::kWaitStepTimer));
    for (int i = 0; i < 35; ++i)
        dlg.OnTimer(CTourneyInfoDlg::kWaitStepTimer);
    EXPECT_EQ(dlg.WaitWindow()->Bar()->Pos(), 2); // 34 steps of 3, wrapped once past 100
    // The status ends the wait: the window goes, and its step timer must stop with it or it would
    // keep ticking with no bar to move.
    dlg.FillFromMessage(Status(7), Row(7));
    EXPECT_FALSE(dlg.WaitWindow());
    EXPECT_FALSE(dlg.HasTimer(CTourneyInfoDlg::kWaitStepTimer));
}

TEST_F(TourneyInfoTest, ClicksPickTablesAndPlayersAndADoubleClickOpensTheTable)
{
    windows.OnStatus(Status(7));
    CTourneyInfoDlg& dlg = *windows.Find(7);
    dlg.show();
    // No table selected: the players of table 0, of whom there are none.
    EXPECT_EQ(dlg.PlayersList().ItemCount(), 0);

    CTourneyList& ranking = dlg.RankingList();
    ui::Rect row;
    ASSERT_TRUE(ranking.ItemRect(Find(ranking, "Bob"), ui::ListPart::Bounds, row));
    // A point just inside the row's top left corner. Bob sits at table 2, so one click in the
    // ranking selects that table in the tables list and then Bob among its players.
    QTest::mouseClick(&ranking, Qt::LeftButton, {}, QPoint(row.left + 5, row.top + 3));
    CTourneyList& tables = dlg.TablesList();
    ASSERT_GE(tables.Selected(), 0);
    EXPECT_EQ(tables.ItemData(tables.Selected()), 2);
    ASSERT_EQ(dlg.PlayersList().ItemCount(), 1);
    EXPECT_EQ(dlg.PlayersList().Selected(), 0);

    ASSERT_TRUE(tables.ItemRect(Find(tables, "Table 1"), ui::ListPart::Bounds, row));
    QTest::mouseClick(&tables, Qt::LeftButton, {}, QPoint(row.left + 5, row.top + 3));
    // Table 1 seats Ann and demo.
    EXPECT_EQ(dlg.PlayersList().ItemCount(), 2);
    QTest::mouseDClick(&tables, Qt::LeftButton, {}, QPoint(row.left + 5, row.top + 3));
    // The double click sends the table's own id, 1, and not the tourney's.
    EXPECT_EQ(host.sink.Take(), (std::vector<std::string>{"64/1"}));

    // The tables list keeps its choice over a refill.
    windows.OnStatus(Status(7));
    // The row is compared by its id and not by its position, since a refill may build the rows
    // anew.
    EXPECT_EQ(tables.ItemData(tables.Selected()), 1);
    EXPECT_EQ(dlg.PlayersList().ItemCount(), 2);
}

TEST_F(TourneyInfoTest, PagesAndButtons)
{
    windows.OnStatus(Status(7));
    CTourneyInfoDlg& dlg = *windows.Find(7);
    EXPECT_FALSE(dlg.PayoutPageShown());
    dlg.Command(CTourneyInfoDlg::kPayoutPage);
    EXPECT_TRUE(dlg.PayoutPageShown());
    // isVisibleTo asks whether the list would show if the dialog did, so the check does not depend
    // on the dialog being on screen.
    EXPECT_TRUE(dlg.PayoutList().isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.TablesList().isVisibleTo(&dlg));
    EXPECT_EQ(dlg.PayoutList().ItemCount(), 2);
    dlg.Command(CTourneyInfoDlg::kRefresh);
    dlg.Command(CTourneyInfoDlg::kUnregister);
    dlg.Command(CTourneyInfoDlg::kRegister); // answered No
    host.loggedIn = false;
    dlg.Command(CTourneyInfoDlg::kRegister); // told to log in
    EXPECT_EQ(host.refreshed, (std::vector<int32_t>{7}));
    // Only Unregister sent something: it asks no question, while both Register commands ended in a
    // box.
    EXPECT_EQ(host.sink.Take(), (std::vector<std::string>{"102/8"}));
    // The question and the refusal open over this window, not loose on the desktop.
    EXPECT_EQ(host.owners, (std::vector<const ui::Window*>{&dlg, &dlg}));
}
