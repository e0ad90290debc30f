// The lobby's cashier page offscreen on the generated skin: what each mode shows, the balance
// replies, the error box and the messages its buttons post to the lobby.
#include "lobby/pages/cashier_tab.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "gfx/image_set.h"
#include "gfx/main_images.h"
#include "gfx/qz_button.h"
#include "gfx/shared_fonts.h"
#include "gfx/sheet_table.h"
#include "gfx/static_label.h"
#include "lobby/lobby_dlg.h"
#include "platform/sys/folders.h"
#include "platform/ui/message_box.h"
#include "protocol/message_types.h"

namespace {

using L = CLobbyCashierTab;

// The lobby's client area as the page sees it: it records what the page's buttons post.
struct Area : ui::Window {
    // Message id and wparam in order of arrival; lparam is not kept, so no test can check it.
    std::vector<std::pair<uint32_t, uintptr_t>> posted;
    intptr_t OnMessage(ui::Message& m) override
    {
        posted.emplace_back(m.id, m.wparam);
        return 0;
    }
};

// Gives the page a parent window and a logged-in lobby. SelectTab does nothing, so a tab change
// asked for by the page would go unnoticed here.
struct Host : LobbyPageHost {
    Area area;
    ui::Window* PageParent() override { return &area; }
    int CurrentTab() const override { return lobbytab::kCashier; }
    void SelectTab(int) override {}
    bool IsLoggedIn() const override { return true; }
};

class CashierTabTest : public ::testing::Test {
protected:
    // The skin folder is set before the images load from it, and the images are made current
    // before the page that draws with them is built. If the load fails, the ASSERT leaves page
    // null and the test body is skipped, but TearDown still runs.
    void SetUp() override
    {
        platform::SetProgramFolder(FP_SKIN_DIR);
        std::string failures;
        ASSERT_EQ(images.Load(failures, "CageVosk", g_gfxSheetTable, kGfxSheetCount), 0) << failures;
        SetGfxMainImages(&images);
        SharedFonts::Create();
        // Answers each box with Ok at once, so no test waits for a user, and keeps "caption: text"
        // for checking.
        ui::SetMessageBoxHook([this](const ui::MessageBoxRequest& r) {
            boxes.push_back(r.caption + ": " + r.text);
            return ui::Answer::Ok;
        });
        // The area must be shown too: isVisible is false for a child whose parent is hidden, which
        // would fail the checks made through Shown.
        host.area.resize(790, 554);
        host.area.show();
        // The lambda reads the flag on each call, so a test can switch the cashier on or off after
        // the page exists.
        page = std::make_unique<CLobbyCashierTab>(host, [this] { return cashierAvailable; });
        page->Show();
    }
    // The hook holds this, so it is removed before the fixture goes. The page is destroyed while
    // its images are still current.
    void TearDown() override
    {
        ui::SetMessageBoxHook({});
        page.reset();
        SetGfxMainImages(nullptr);
    }
    bool Shown(int label) const { return page->LabelAt(label)->isVisible(); }
    std::string Text(int label) const { return page->LabelAt(label)->LabelText(); }
    // Sends a deposit result holding just the given fields, so a test can leave keys out, and
    // expects the page to claim the message.
    void Balance(std::initializer_list<std::pair<const char*, const char*>> fields)
    {
        CQZMessage m(msgtype::kDepositResult);
        for (const auto& [key, value] : fields)
            m.Set(key, value);
        EXPECT_TRUE(page->OnServerMessage(m));
    }

    GfxImageSet images;
    Host host;
    bool cashierAvailable = true;
    std::unique_ptr<CLobbyCashierTab> page;
    std::vector<std::string> boxes;
};

TEST_F(CashierTabTest, EachModeShowsItsRows)
{
    // Without a cashier account: the heading and the link, beside the play chips.
    EXPECT_EQ(page->SubView(), 2);
    EXPECT_TRUE(Shown(L::kHeading));
    EXPECT_TRUE(page->ButtonAt(L::kAccountLink)->isVisible());
    EXPECT_TRUE(Shown(L::kChipsAvailable));
    EXPECT_FALSE(Shown(L::kDollarsAvailable));
    EXPECT_FALSE(page->ButtonAt(L::kDeposit)->isVisible());

    Balance({{"CURRENCYCODE", "usd"}, {"DOLLARBALANCE", "1250"}, {"INPLAY", "0"}, {"TOTAL", "1250"}});
    EXPECT_EQ(page->SubView(), 0);
    EXPECT_FALSE(Shown(L::kHeading));
    EXPECT_FALSE(page->ButtonAt(L::kAccountLink)->isVisible());
    // The loop relies on the enum order: the buttons from kDeposit up to kButtons belong to this
    // mode, while kAccountLink, hidden here, lies outside that range.
    for (int button = L::kDeposit; button < L::kButtons; ++button)
        EXPECT_TRUE(page->ButtonAt(button)->isVisible()) << button;
    EXPECT_TRUE(Shown(L::kDollarsAvailable));
    EXPECT_EQ(Text(L::kDollarsAvailable), "$1250");
    EXPECT_EQ(Text(L::kPointsCaption), "Action Points:");
    EXPECT_TRUE(Shown(L::kPoints));
    EXPECT_FALSE(Shown(L::kCurrency));
    // No promotional points told: their caption stays hidden.
    EXPECT_FALSE(Shown(L::kPromoPointsCaption));

    // A currency other than dollars selects mode 3, which adds the native rows: 80.10 is shown
    // with its code in front, as EUR80.10. Points that are not a number, here abc, show as 0.
    Balance({{"CURRENCYCODE", "EUR"},
             {"DOLLARBALANCE", "100"},
             {"NATIVEBALANCE", "80.10"},
             {"EXCHANGERATE", "1.25"},
             {"PCPGLOBAL", "abc"},
             {"PCPPROMO", "25"}});
    EXPECT_EQ(page->SubView(), 3);
    EXPECT_TRUE(Shown(L::kCurrency));
    EXPECT_EQ(Text(L::kCurrency), "Euro");
    EXPECT_EQ(Text(L::kNativeBalance), "EUR80.10");
    EXPECT_EQ(Text(L::kExchangeRate), "1.25");
    EXPECT_EQ(Text(L::kPoints), "0");
    EXPECT_TRUE(Shown(L::kPromoPointsCaption));
    EXPECT_EQ(Text(L::kPromoPoints), "25");
    EXPECT_TRUE(Shown(L::kDollarsAvailable));

    // Log-out: the lobby turns the page to mode 2, where nothing of the account shows.
    page->SetSubView(2);
    EXPECT_FALSE(Shown(L::kPromoPointsCaption));
    EXPECT_FALSE(Shown(L::kCurrency));
    EXPECT_TRUE(Shown(L::kChipsTotal));
}

TEST_F(CashierTabTest, BalancesErrorsAndRetrieving)
{
    CQZMessage chips(msgtype::kPlayMoneyBalance);
    chips.Set("AVAIL", "4,990");
    chips.Set("INPLAY", "10");
    chips.Set("TOTAL", "5,000");
    EXPECT_TRUE(page->OnServerMessage(chips));
    EXPECT_EQ(Text(L::kChipsAvailable), "4,990");
    EXPECT_EQ(Text(L::kChipsTotal), "5,000");
    // A chips reply without AVAIL does not touch the total: it carries TOTAL 1, yet 5,000 stays.
    CQZMessage noAvail(msgtype::kPlayMoneyBalance);
    noAvail.Set("TOTAL", "1");
    page->OnServerMessage(noAvail);
    EXPECT_EQ(Text(L::kChipsTotal), "5,000");

    Balance({{"DOLLARBALANCE", "12.50"}});
    // The refresh button: the lobby asks, the page shows it is retrieving the real money.
    cashierAvailable = false;
    // Without a cashier the refresh is still claimed, but the old balance stays on show instead of
    // the waiting text.
    EXPECT_TRUE(page->OnPageCommand(CLobbyDlg::kCashierRefreshButton));
    EXPECT_EQ(Text(L::kDollarsAvailable), "$12.50");
    cashierAvailable = true;
    EXPECT_TRUE(page->OnPageCommand(CLobbyDlg::kCashierRefreshButton));
    EXPECT_FALSE(page->OnPageCommand(CLobbyDlg::kCashier77Button));
    EXPECT_EQ(Text(L::kDollarsAvailable), "Retrieving...");
    EXPECT_EQ(Text(L::kPoints), "Retrieving...");
    // An error takes precedence over the balance sent with it: the 99 is not shown, and the label
    // keeps its waiting text.
    Balance({{"ERRORDESC", "Cage closed"}, {"DOLLARBALANCE", "99"}});
    ASSERT_EQ(boxes.size(), 1u);
    // rfind with position 0 tests the beginning only, so the text after "questions" is left
    // unchecked.
    EXPECT_EQ(boxes[0].rfind("Cashier error: An error occured while trying to retrieve your balance.\r\nError "
                             "message:\r\n\r\nCage closed\r\n\r\nIf you have any questions",
                             0),
              0u)
        << boxes[0];
    EXPECT_EQ(Text(L::kDollarsAvailable), "Retrieving...");

    CQZMessage other(msgtype::kLobbyChat);
    EXPECT_FALSE(page->OnServerMessage(other));
}

TEST_F(CashierTabTest, TheLogInShowsModeZeroOnlyWithTheCashier)
{
    // A new page is already in mode 2, so the first log-in must leave it there; the second reaches
    // mode 0 without any balance reply.
    cashierAvailable = false;
    page->OnLobbyEvent(LobbyEvent::kLoggedIn);
    EXPECT_EQ(page->SubView(), 2);
    cashierAvailable = true;
    page->OnLobbyEvent(LobbyEvent::kLoggedIn);
    EXPECT_EQ(page->SubView(), 0);
}

TEST_F(CashierTabTest, ButtonsPostTheirPageToTheLobby)
{
    // The modes are switched between the clicks because the account link is hidden in mode 0 and
    // the other buttons in mode 2.
    page->SetSubView(0);
    for (int button = L::kDeposit; button < L::kButtons; ++button) {
        CQZNotifyButton* b = page->ButtonAt(button);
        ASSERT_TRUE(b->isVisible());
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() / 2, b->height() / 2));
    }
    page->SetSubView(2);
    CQZNotifyButton* link = page->ButtonAt(L::kAccountLink);
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(link->width() / 2, link->height() / 2));
    // Lets queued messages reach the area before the comparison.
    QCoreApplication::processEvents();
    // In click order: four cashier pages numbered 1 to 4, the points page with its own message id,
    // and last the account link with 0.
    const std::vector<std::pair<uint32_t, uintptr_t>> expected = {
        {CLobbyDlg::kCashierMessage, 1}, {CLobbyDlg::kCashierMessage, 2},    {CLobbyDlg::kCashierMessage, 3},
        {CLobbyDlg::kCashierMessage, 4}, {CLobbyDlg::kPointsPageMessage, 5}, {CLobbyDlg::kCashierMessage, 0},
    };
    EXPECT_EQ(host.area.posted, expected);
}

} // namespace
