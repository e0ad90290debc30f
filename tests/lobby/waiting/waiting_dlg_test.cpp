// The waiting-list window and the seat offers, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "lobby/waiting/seat_offer_windows.h"
#include "lobby/waiting/waiting_list_dlg.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/radio_button.h"
#include "tests/protocol/recording_sink.h"

namespace {

LobbyListRecord Ring(const char* id, const char* code, const char* stakes, int playMoney)
{
    LobbyListRecord r;
    r.tableId = id;
    r.tableName = TString(("Table " + std::string(id)).c_str());
    r.gameCode = code;
    r.typeText = "NL";
    r.stakes = stakes;
    r.playMoney = playMoney;
    return r;
}

class FakeHost final : public WaitingListHost, public SeatOfferHost {
public:
    bool HasRealMoneyAccount() const override { return realMoney; }
    std::vector<LobbyListRecord> RingRows(int) override { return rows; }
    std::optional<LobbyListRecord> FindRingRow(const std::string& id) override { return FindRingRow(id, 6); }
    std::optional<LobbyListRecord> FindRingRow(const std::string& id, int) override
    {
        for (const LobbyListRecord& r : rows)
            if (ToStd(r.tableId) == id)
                return r;
        return std::nullopt;
    }
    int OpenTables() const override { return tables; }
    int WaitingLists() const override { return 0; }
    void Notice(const std::string& text, const std::string&) override { boxes.push_back(text); }
    bool AcquireSlot(WaitingListView* d) override { return slot.Acquire(d); }
    void ReleaseSlot(const WaitingListView* d) override { slot.Release(d); }
    MessageSink& Game() override { return sink; }
    bool RunBuyIn(const LobbyListRecord& row, const std::string& offerName) override
    {
        buyIns.push_back(row);
        offerNames.push_back(offerName);
        return buyInOk;
    }
    void SetSeatOfferMark(bool open) override { marks.push_back(open); }

    bool realMoney = true;
    bool buyInOk = true;
    int tables = 0;
    std::vector<LobbyListRecord> rows{Ring("1", "HNL", "$1/$2", 0), Ring("2", "HST", "$2/$4", 0),
                                      Ring("3", "HNL", "$5/$10", 0), Ring("4", "OPL", "100/200", 1)};
    std::vector<std::string> boxes;
    std::vector<LobbyListRecord> buyIns;
    std::vector<std::string> offerNames;
    std::vector<bool> marks;
    DialogSlot<WaitingListView> slot;
    RecordingSink sink;
};

CQZMessage Offer(const char* table, const char* seconds)
{
    CQZMessage m(38, table);
    m.Set("N", "Table");
    m.Set("S", "$1/$2 Hold'em");
    m.Set("A", "40");
    m.Set("XS", "200");
    m.Set("T", seconds);
    return m;
}

} // namespace

TEST(WaitingListDlg, OpensWithChoicesAndAsksForTheStatus)
{
    FakeHost host;
    CWaitingListDlg dlg(host, {"1", "Table 1", "HNL", "NL", true, 0});
    ASSERT_TRUE(dlg.Open());
    EXPECT_EQ(dlg.GameTypes().Count(), 2);
    EXPECT_EQ(dlg.Stakes().Count(), 2);
    EXPECT_EQ(dlg.OneTable().Text(), "NL table 'Table 1'");
    EXPECT_TRUE(dlg.AnyTable().GetCheck());
    EXPECT_EQ(dlg.Lists().ItemText(0, 0), kRequestingText);
    EXPECT_EQ(host.sink.Take(), (std::vector<std::string>{"83"}));

    // A second window is refused while this one holds the slot.
    CWaitingListDlg second(host, {});
    EXPECT_FALSE(second.Open());
    EXPECT_EQ(host.boxes, (std::vector<std::string>{CWaitingListDlg::kAnotherOpenText}));
}

TEST(WaitingListDlg, RealMoneyTableWithoutAnAccountIsNotAvailable)
{
    FakeHost host;
    host.realMoney = false;
    CWaitingListDlg dlg(host, {"1", "Table 1", "HNL", "NL", true, 0});
    ASSERT_TRUE(dlg.Open());
    EXPECT_EQ(dlg.OneTable().Text(), "Not available");
    EXPECT_FALSE(dlg.OneTable().IsEnabled());
    EXPECT_EQ(dlg.GameTypes().ItemText(0), "Omaha Pot Limit");

    FakeHost empty;
    empty.rows.clear();
    CWaitingListDlg none(empty, {});
    EXPECT_FALSE(none.Open());
    EXPECT_EQ(empty.boxes, (std::vector<std::string>{CWaitingListDlg::kNoTablesText}));
}

TEST(WaitingListDlg, StatusAddAndRemove)
{
    FakeHost host;
    CWaitingListDlg dlg(host, {"1", "Table 1", "HNL", "NL", true, 0});
    ASSERT_TRUE(dlg.Open());
    host.sink.Take();
    // Only "Requesting..." selected: a removal of nothing.
    dlg.Lists().SetItemState(0, ui::kLvisSelected, ui::kLvisSelected);
    dlg.Command(CWaitingListDlg::kRemove);
    EXPECT_EQ(host.sink.Take({"R"}), (std::vector<std::string>{"84/R=0", "83"}));

    CQZMessage status(83);
    status.Set("R", "2");
    status.Set("W0_I", "3");
    status.Set("W0_T", "HNL");
    status.Set("W0_S", "$5/$10");
    status.Set("W1_T", "HNL");
    status.Set("W1_S", "$1/$2");
    dlg.OnStatus(status);
    ASSERT_EQ(dlg.Lists().ItemCount(), 2);
    EXPECT_EQ(dlg.Lists().ItemText(0, 0), "Table 3 (NL $5/$10)");
    EXPECT_EQ(dlg.Lists().ItemText(1, 3), "Any");
    dlg.Lists().SetItemState(1, ui::kLvisSelected, ui::kLvisSelected);
    dlg.Command(CWaitingListDlg::kRemove);
    EXPECT_EQ(host.sink.Take({"R", "W0_T"}), (std::vector<std::string>{"84/R=1/W0_T=HNL", "83"}));

    dlg.Command(CWaitingListDlg::kOneTable);
    EXPECT_FALSE(dlg.GameTypes().IsEnabled());
    dlg.Command(CWaitingListDlg::kAddMe);
    dlg.Command(CWaitingListDlg::kAnyTable);
    dlg.Command(CWaitingListDlg::kAddMe);
    dlg.Command(CWaitingListDlg::kRemoveAll);
    EXPECT_EQ(host.sink.Take({"M", "T"}),
              (std::vector<std::string>{"79/1/M=0", "83", "79/M=0/T=HNL", "83", "82", "83"}));
    host.tables = 4;
    dlg.Command(CWaitingListDlg::kAddMe);
    EXPECT_EQ(host.boxes, (std::vector<std::string>{kTooManyTablesText}));
    EXPECT_TRUE(host.sink.sent.empty());
}

// The player picks several lists with Control and Shift held: one removal names them all,
// in list order.
TEST(WaitingListDlg, RemoveSendsEverySelectedRowInOneMessage)
{
    FakeHost host;
    CWaitingListDlg dlg(host, {});
    ASSERT_TRUE(dlg.Open());
    dlg.show();
    host.sink.Take();
    CQZMessage status(83);
    status.Set("R", "4");
    const char* ids[] = {"1", "2", "3", "4"};
    for (int i = 0; i < 4; ++i) {
        const std::string k = "W" + std::to_string(i) + "_";
        status.Set(TString(k + "I"), ids[i]);
        status.Set(TString(k + "T"), "HNL");
        status.Set(TString(k + "S"), "$1/$2");
    }
    dlg.OnStatus(status);
    ASSERT_EQ(dlg.Lists().ItemCount(), 4);
    auto click = [&](int item, Qt::KeyboardModifiers keys) {
        ui::Rect r;
        ASSERT_TRUE(dlg.Lists().ItemRect(item, ui::ListPart::Bounds, r));
        QTest::mouseClick(&dlg.Lists(), Qt::LeftButton, keys, QPoint(r.left + 5, r.top + 2));
    };
    click(3, Qt::NoModifier);
    click(0, Qt::ControlModifier);
    click(1, Qt::ShiftModifier); // the run from the mark (0) to 1, the Control pick dropped
    EXPECT_EQ(dlg.Lists().SelectedItems(), (std::vector<int>{0, 1}));
    click(3, Qt::ControlModifier);
    EXPECT_EQ(dlg.Lists().SelectedItems(), (std::vector<int>{0, 1, 3}));
    dlg.Command(CWaitingListDlg::kRemove);
    EXPECT_EQ(host.sink.Take({"R", "W0_I", "W1_I", "W2_I", "W3_I"}),
              (std::vector<std::string>{"84/R=3/W0_I=1/W1_I=2/W2_I=4", "83"}));
}

TEST(SeatOfferDlg, AnswersAndTheCountdown)
{
    FakeHost host;
    {
        CWaitingListAcceptDlg dlg(host, *SeatOffer::FromMessage(Offer("1", "2")), 6);
        dlg.Open();
        EXPECT_NE(dlg.Question().find("You have 2 seconds"), std::string::npos);
        dlg.OnTimer(CWaitingListAcceptDlg::kCountdownTimer);
        EXPECT_TRUE(host.sink.sent.empty());
        dlg.OnTimer(CWaitingListAcceptDlg::kCountdownTimer);
        EXPECT_EQ(host.sink.Take(), (std::vector<std::string>{"80/1"}));
        EXPECT_TRUE(dlg.Answered());
    }
    {
        CWaitingListAcceptDlg dlg(host, *SeatOffer::FromMessage(Offer("1", "30")), 6);
        dlg.Open();
        dlg.Command(CWaitingListAcceptDlg::kLeaveAll);
        EXPECT_EQ(host.sink.Take(), (std::vector<std::string>{"82", "83"}));
    }
    {
        CWaitingListAcceptDlg dlg(host, *SeatOffer::FromMessage(Offer("9", "30")), 6);
        dlg.Open();
        dlg.Command(CWaitingListAcceptDlg::kYes); // no such table
        EXPECT_EQ(host.boxes.back(), kFailedToSitText);
        EXPECT_EQ(host.sink.Take(), (std::vector<std::string>{"80/9"}));
    }
    {
        host.buyInOk = false;
        CWaitingListAcceptDlg dlg(host, *SeatOffer::FromMessage(Offer("1", "30")), 6);
        dlg.Open();
        dlg.Command(CWaitingListAcceptDlg::kYes);
        ASSERT_EQ(host.buyIns.size(), 1u);
        EXPECT_EQ(host.buyIns[0].amount7, 4000);
        EXPECT_EQ(host.buyIns[0].amount8, 20000);
        EXPECT_EQ(host.offerNames, std::vector<std::string>{"1"});
        EXPECT_EQ(host.sink.Take(), (std::vector<std::string>{"80/1", "83"}));
    }
    EXPECT_FALSE(host.marks.back());
}

TEST(SeatOfferWindows, ASecondOfferWaitsForTheFirst)
{
    FakeHost host;
    SeatOfferWindows offers(host, [] { return 6; });
    std::vector<std::string> shown;
    int step = 0;
    // Each offer's modal loop: the first gets a second offer and then a No; the second a No.
    std::function<void()> drive = [&] {
        CWaitingListAcceptDlg* open = offers.Open();
        if (!open) {
            QTimer::singleShot(0, drive);
            return;
        }
        if (step == 0) {
            shown.push_back(open->Question());
            offers.OnSeatOffer(Offer("2", "30"));
            EXPECT_EQ(offers.Waiting(), 1u);
            EXPECT_EQ(offers.Open(), open);
            ++step;
            open->Command(CWaitingListAcceptDlg::kNo);
            QTimer::singleShot(0, drive);
        } else if (step == 1 && open->Question() != shown.front()) {
            shown.push_back(open->Question());
            ++step;
            open->Command(CWaitingListAcceptDlg::kNo);
        } else {
            QTimer::singleShot(0, drive);
        }
    };
    QTimer::singleShot(0, drive);
    offers.OnSeatOffer(Offer("1", "30"));
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_FALSE(offers.Busy());
    EXPECT_EQ(host.sink.Take(), (std::vector<std::string>{"80/1", "80/2"}));
}
