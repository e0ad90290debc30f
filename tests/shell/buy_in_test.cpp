// The buy-in dialog: limits and proposal from the table and the balance, the checks of an
// amount, the balance replies of each money kind, and what goes to the server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gfx/float_edit.h"
#include "platform/ui/modal_dialog.h"
#include "platform/ui/radio_button.h"
#include "protocol/message_sink.h"
#include "protocol/message_types.h"
#include "shell/cashier/buy_in_dlg.h"
#include "tests/shell/field_look.h"
#include "tests/shell/shell_fixture.h"

namespace {

// Exercises the buy-in in two layers: BuyInRules alone, which works out limits, checks amounts and
// builds messages, and then the dialog with a host that records what is sent. Table amounts and
// message fields are decimal text while the rules count in cents, so "20" becomes 2000. A dialog
// opened without a balance asks for it, holds its host's one slot, can be reached through that
// slot for the reply, and frees it when it ends. Tests call its handlers directly instead of
// waiting for a user.
ZevozOettings Table(int32_t type, const char* minBuyIn, const char* maxBuyIn)
{
    ZevozOettings t;
    t.name = "Cedar";
    t.gameCode = "HNL";
    t.stakes = "$1/$2";
    t.smallBlind = 100;
    t.bigBlind = 200;
    t.tableType = type;
    t.minBuyIn = minBuyIn;
    t.maxBuyIn = maxBuyIn;
    t.minRebuy = "10";
    t.maxRebuy = "50";
    return t;
}

CQZMessage Balance(int32_t type, std::vector<std::pair<const char*, const char*>> fields)
{
    CQZMessage m(type);
    for (const auto& [key, value] : fields)
        m.Set(key, value);
    return m;
}

// A missing key gives "<absent>", so a test can tell a field that was left out from one sent
// empty.
std::string Key(const CQZMessage& m, const char* key)
{
    TString v;
    return m.Get(key, v) ? ToStd(v) : "<absent>";
}

TEST(BuyInRules, LimitsAndProposal)
{
    struct Case {
        const char* what;
        int32_t type;
        const char* minBuyIn;
        const char* maxBuyIn;
        bool sitDown;
        const char* balance;
        const char* limit;
        const char* rebuyLimit;
        // In cents, unlike the texts above. With a rebuy limit of 60 and 3000 already held, 6000 -
        // 3000 = 3000 is the most that can be added; at a limit of 30 the room would be 0, and the
        // table's maxRebuy of 50 stands instead.
        int32_t chips;
        // For a sit-down the maximum is the least of the table's maximum, the balance and, for
        // real money, the account's limit; a table maximum of 0 counts as none. The proposal is 20
        // small bets of 100, so 2000. If that exceeds the maximum, half the maximum is taken, 1500
        // / 2 = 750, and a proposal under the minimum is raised to it, as from 2000 to 2500.
        int32_t minimum, maximum, proposal;
    } cases[] = {
        {"play chips: 20 small bets fit", 1, "20", "200", true, "1000", "", "0", 0, 2000, 20000, 2000},
        {"balance below the table's maximum", 1, "20", "200", true, "150", "", "0", 0, 2000, 15000, 2000},
        {"half the maximum when 20 bets do not fit", 1, "0", "15", true, "1000", "", "0", 0, 0, 1500, 750},
        {"the proposal never under the minimum", 1, "25", "30", true, "1000", "", "0", 0, 2500, 3000, 2500},
        {"real money: the account's limit caps", 0, "20", "200", true, "1000", "50", "0", 0, 2000, 5000, 2000},
        {"real money: a limit with no table maximum", 0, "20", "0", true, "1000", "80", "0", 0, 2000, 8000, 2000},
        {"rebuy limits and the room left under the rebuy limit", 1, "20", "200", false, "1000", "", "60", 3000, 1000,
         3000, 2000},
        {"rebuy limit equal to the chips: not applied", 1, "20", "200", false, "1000", "", "30", 3000, 1000, 5000,
         2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZevozOettings table = Table(c.type, c.minBuyIn, c.maxBuyIn);
        table.rebuyLimit = c.rebuyLimit;
        const BuyInRules rules(table, c.balance, c.limit, c.sitDown, 3, c.chips, false);
        EXPECT_EQ(rules.Minimum(), c.minimum);
        EXPECT_EQ(rules.Maximum(), c.maximum);
        EXPECT_EQ(rules.Proposal(), c.proposal);
    }
}

TEST(BuyInRules, AmountChecksAndRequests)
{
    // No balance is known yet, so even 5000, which lies between the table's limits, is held back,
    // and the rules supply the request that fetches the balance for this kind of money.
    BuyInRules waiting(Table(1, "20", "200"), "", "", true, 4, 0, true);
    ASSERT_TRUE(waiting.WaitingForBalance());
    ASSERT_TRUE(waiting.CheckAmount(5000));
    EXPECT_EQ(waiting.CheckAmount(5000)->title, "Please wait");
    EXPECT_EQ(waiting.BalanceRequest()->Type(), msgtype::kPlayChipsBalanceRequest);

    const BuyInRules rules(Table(1, "20", "200"), "1000", "", true, 4, 0, true);
    EXPECT_FALSE(rules.CheckAmount(20000)) << "the maximum itself";
    EXPECT_FALSE(rules.CheckAmount(2000)) << "the minimum itself";
    ASSERT_TRUE(rules.CheckAmount(20001));
    EXPECT_EQ(rules.CheckAmount(20001)->text, "Please enter an amount less or equal to 200");
    ASSERT_TRUE(rules.CheckAmount(1999));
    EXPECT_EQ(rules.CheckAmount(1999)->text, "The amount you entered is not enough.\nYou need at least 20 chips");
    EXPECT_FALSE(BuyInRules(Table(1, "0", "200"), "1000", "", true, 4, 0, false).CheckAmount(1));

    const auto buyIn = rules.AmountRequest(2550);
    EXPECT_EQ(buyIn->Type(), msgtype::kBuyIn);
    EXPECT_EQ(ToStd(buyIn->Name()), "Cedar");
    EXPECT_EQ(Key(*buyIn, "D"), "4");
    // 2550 goes out as "25.50", while the whole amount 2000 below goes out as "20" without
    // decimals.
    EXPECT_EQ(Key(*buyIn, "A"), "25.50");
    // With sitDown false the same call builds a rebuy, which carries no "D"; in a sit-down that
    // field holds the fifth constructor argument, here 4.
    const auto rebuy = BuyInRules(Table(1, "20", "200"), "1000", "", false, 4, 0, false).AmountRequest(2000);
    EXPECT_EQ(rebuy->Type(), msgtype::kRebuy);
    EXPECT_EQ(Key(*rebuy, "D"), "<absent>");
    EXPECT_EQ(Key(*rebuy, "A"), "20");

    // The last constructor argument was true, so giving up sends two messages in this order; the
    // same rules with false send none.
    const auto cancel = rules.CancelRequests();
    ASSERT_EQ(cancel.size(), 2u);
    EXPECT_EQ(cancel[0]->Type(), msgtype::kWaitingListStatus);
    EXPECT_EQ(cancel[1]->Type(), msgtype::kSeatDecline);
    EXPECT_EQ(ToStd(cancel[1]->Name()), "Cedar");
    EXPECT_TRUE(BuyInRules(Table(1, "20", "200"), "1000", "", true, 4, 0, false).CancelRequests().empty());
}

TEST(BuyInRules, BalanceRepliesOfEachKind)
{
    // Only a reply of the table's own kind of money is taken, and only with its "AVAIL". A balance
    // under the minimum is taken too, but comes back with a box that cancels the dialog: 19.99 is
    // less than 20.
    BuyInRules chips(Table(1, "20", "200"), "", "", true, 0, 0, false);
    EXPECT_FALSE(chips.OnBalance(Balance(msgtype::kDepositResult, {{"DOLLARBALANCE", "5"}})).taken)
        << "a play-chip table takes no real-money balance";
    EXPECT_FALSE(chips.OnBalance(Balance(msgtype::kPlayMoneyBalance, {})).taken) << "no AVAIL";
    const auto low = chips.OnBalance(Balance(msgtype::kPlayMoneyBalance, {{"AVAIL", "19.99"}}));
    EXPECT_TRUE(low.taken);
    ASSERT_TRUE(low.box);
    EXPECT_TRUE(low.box->cancel);
    EXPECT_EQ(low.box->title, "Low funds");
    EXPECT_NE(low.box->text.find("You need at least 20 chips to sit down"), std::string::npos);

    BuyInRules cash(Table(0, "20", "200"), "", "", true, 0, 0, false);
    // The whole balance can be bought in: no binary rounding on the way to cents.
    const auto first = cash.OnBalance(Balance(msgtype::kDepositResult, {{"DOLLARBALANCE", "1,234.56"}}));
    EXPECT_TRUE(first.taken && first.wasWaiting && !first.box);
    EXPECT_EQ(cash.Available(), 123456);
    // As a double, 2.55 * 100 is just under 255, and cutting off the fraction would give 254. The
    // reply also replaces the earlier balance instead of adding to it.
    cash.OnBalance(Balance(msgtype::kDepositResult, {{"DOLLARBALANCE", "2.55"}, {"LIMIT", "100"}}));
    EXPECT_EQ(cash.Available(), 255);
    EXPECT_TRUE(cash.OnBalance(Balance(msgtype::kDepositResult, {{"DOLLARBALANCE", "1"}})).box) << "low funds";

    // The balance of 50 covers the minimum of 1, so the box comes from the limit of 0 alone.
    BuyInRules limited(Table(0, "1", "200"), "", "", true, 0, 0, false);
    const auto reached = limited.OnBalance(Balance(msgtype::kDepositResult, {{"DOLLARBALANCE", "50"}, {"LIMIT", "0"}}));
    ASSERT_TRUE(reached.box);
    EXPECT_EQ(reached.box->title, "Withdraw limit...");
    EXPECT_TRUE(reached.box->cancel);
    // The room's error is shown; without a balance yet no other answer follows, so the dialog
    // closes after it instead of waiting for ever.
    BuyInRules refused(Table(0, "1", "200"), "", "", true, 0, 0, false);
    const CQZMessage errorReply = Balance(msgtype::kDepositResult, {{"ERRORDESC", "Cashier closed"}});
    const auto waiting = refused.OnBalance(errorReply);
    ASSERT_TRUE(waiting.box);
    EXPECT_EQ(waiting.box->title, "Cashier error");
    EXPECT_EQ(waiting.box->text, "Cashier closed");
    EXPECT_TRUE(waiting.box->cancel);
    EXPECT_FALSE(waiting.taken);
    refused.OnBalance(Balance(msgtype::kDepositResult, {{"DOLLARBALANCE", "50"}}));
    const auto later = refused.OnBalance(errorReply);
    ASSERT_TRUE(later.box);
    EXPECT_FALSE(later.box->cancel) << "the balance already shown stays usable";
}

// The conversion divides by the rate: 1000 cents are 10, and 10 / 0.5 gives EUR20. A rate that is
// missing, 0, negative or not a number gives "N/A" instead, while an amount of 0 needs no rate and
// reads "0".
TEST(BuyInRules, AmountInTheBaseCurrency)
{
    BuyInRules rules(Table(0, "1", "200"), "", "", true, 0, 0, false);
    rules.OnBalance(Balance(msgtype::kDepositResult, {{"DOLLARBALANCE", "100"}, {"CURRENCYCODE", "EUR"}}));
    EXPECT_TRUE(rules.IsForeignCurrency());
    EXPECT_EQ(rules.ConvertedAmount(1000), "N/A") << "no exchange rate";
    EXPECT_EQ(rules.ConvertedAmount(0), "0");
    for (const char* bad : {"0", "-2", "x"}) {
        rules.OnBalance(Balance(msgtype::kDepositResult,
                                {{"DOLLARBALANCE", "100"}, {"CURRENCYCODE", "EUR"}, {"EXCHANGERATE", bad}}));
        EXPECT_EQ(rules.ConvertedAmount(1000), "N/A") << bad;
    }
    rules.OnBalance(
        Balance(msgtype::kDepositResult, {{"DOLLARBALANCE", "100"}, {"CURRENCYCODE", "EUR"}, {"EXCHANGERATE", "0.5"}}));
    EXPECT_EQ(rules.ConvertedAmount(1000), "EUR20");
}

// Takes ownership of the messages and keeps them in the order sent, so tests can read them by
// index. With up set to false it refuses, as a lost connection would, and the message is
// destroyed.
class RecordingSink : public MessageSink {
public:
    bool Send(std::unique_ptr<CQZMessage> message) override
    {
        if (!up)
            return false;
        sent.push_back(std::move(message));
        return true;
    }
    std::vector<std::unique_ptr<CQZMessage>> sent;
    bool up = true;
};

// The slot lives in FrameDialogs, so a test finds the dialog now open through
// dialogs.buyIn.Open(), which is null when none holds it.
class TestHost : public BuyInHost {
public:
    bool IsCashierAvailable() const override { return cashier; }
    bool AcquireBuyInSlot(BuyInView* dialog) override { return dialogs.buyIn.Acquire(dialog); }
    void ReleaseBuyInSlot(const BuyInView* dialog) override { dialogs.buyIn.Release(dialog); }
    MessageSink& GameSink() override { return sink; }
    bool cashier = true;
    FrameDialogs dialogs;
    RecordingSink sink;
};

// The window's timer is run by hand: tests do not wait for it.
class TestBuyInDlg : public CBuyInDlg {
public:
    using CBuyInDlg::CBuyInDlg;
    using CBuyInDlg::OnTimer;
};

class BuyInDlgTest : public shelltest::ProgramFolderTest {
protected:
    // Runs OnInitDialog by hand and keeps its result in opened, which the next Open overwrites.
    // The dialog is returned even when it refused to open, so a test has to look at opened. The
    // fixed arguments mean no balance yet, sitting down, and 2 for the "D" field.
    std::unique_ptr<TestBuyInDlg> Open(int32_t type, const char* minBuyIn, const char* maxBuyIn, bool decline = false)
    {
        auto dialog =
            std::make_unique<TestBuyInDlg>(nullptr, host, Table(type, minBuyIn, maxBuyIn), "", "", true, 2, 0, decline);
        opened = dialog->OnInitDialog();
        return dialog;
    }
    TestHost host;
    bool opened = false;
};

// The amount field is the skin's cream, greyed while the whole balance is picked, never the
// desktop's grey beside the skinned buttons.
TEST_F(BuyInDlgTest, TheAmountFieldWearsTheSkinsCreamEvenGreyed)
{
    auto dialog = Open(0, "1", "200");
    ASSERT_TRUE(opened);
    CQZMessage balance = Balance(msgtype::kDepositResult, {{"DOLLARBALANCE", "2.55"}});
    // The balance makes the dialog pick the whole of it and disable the amount field; the
    // assertion below keeps the colour check from passing on an enabled field.
    host.dialogs.buyIn.Open()->OnBalance(balance);
    ASSERT_FALSE(dialog->AmountEdit()->isEnabled());
    EXPECT_EQ(shelltest::PlainFields(*dialog), std::vector<std::string>{});
}

// Follows one sit-down through: opening requests the balance, OK is refused until the reply, and
// then the amount comes from the picked radio button and not from the disabled field. 2.55 is
// under the table's 200, so all of it goes out.
TEST_F(BuyInDlgTest, WaitsForTheBalanceThenBuysInTheWholeOfIt)
{
    auto dialog = Open(0, "1", "200");
    ASSERT_TRUE(opened);
    ASSERT_EQ(host.sink.sent.size(), 1u);
    EXPECT_EQ(host.sink.sent[0]->Type(), msgtype::kBalanceRequest);
    EXPECT_EQ(dialog->AvailableText(), "Requesting balance...");
    EXPECT_FALSE(dialog->Radio(CBuyInDlg::kMaxAvailRadio)->IsEnabled());

    dialog->OnOK();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Please wait");
    EXPECT_EQ(host.sink.sent.size(), 1u) << "no buy-in before the balance";

    CQZMessage balance = Balance(msgtype::kDepositResult, {{"DOLLARBALANCE", "2.55"}});
    host.dialogs.buyIn.Open()->OnBalance(balance);
    EXPECT_EQ(dialog->AvailableText(), "2.55");
    EXPECT_EQ(dialog->Radio(CBuyInDlg::kMaxAvailRadio)->GetCheck(), 1);
    EXPECT_FALSE(dialog->AmountEdit()->isEnabled());
    dialog->OnOK();
    ASSERT_EQ(host.sink.sent.size(), 2u);
    EXPECT_EQ(host.sink.sent[1]->Type(), msgtype::kBuyIn);
    EXPECT_EQ(Key(*host.sink.sent[1], "A"), "2.55");
    EXPECT_EQ(Key(*host.sink.sent[1], "D"), "2");
    EXPECT_EQ(host.dialogs.buyIn.Open(), nullptr) << "the slot is free once the dialog ended";
}

// "250" is above the table's maximum of 200: OK shows a box, sends nothing and leaves the dialog
// usable, so "35" can follow. In the second dialog minimum and maximum are both 50, which leaves
// no other amount to enter.
TEST_F(BuyInDlgTest, OtherAmountIsCheckedAndMeetingLimitsOfferOnlyTheMaximum)
{
    auto dialog = Open(1, "20", "200");
    CQZMessage balance = Balance(msgtype::kPlayMoneyBalance, {{"AVAIL", "1,000"}});
    dialog->OnBalance(balance);
    dialog->Radio(CBuyInDlg::kOtherAmtRadio)->SetCheck(1);
    dialog->AmountEdit()->SetText("250");
    dialog->OnOK();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Enter another amount...");
    dialog->AmountEdit()->SetText("35");
    dialog->OnOK();
    ASSERT_EQ(host.sink.sent.size(), 2u);
    EXPECT_EQ(Key(*host.sink.sent[1], "A"), "35");

    auto fixed = Open(1, "50", "50");
    CQZMessage again = Balance(msgtype::kPlayMoneyBalance, {{"AVAIL", "1000"}});
    fixed->OnBalance(again);
    EXPECT_TRUE(fixed->Radio(CBuyInDlg::kOtherAmtRadio)->isHidden());
    EXPECT_TRUE(fixed->AmountEdit()->isHidden());
}

TEST_F(BuyInDlgTest, RefusalsAndTheOfferedSeatsDecline)
{
    // A real-money table without a cashier is refused before the balance is requested, so nothing
    // goes out.
    host.cashier = false;
    auto noAccount = Open(0, "1", "200");
    EXPECT_FALSE(opened);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Need real money account");
    EXPECT_TRUE(host.sink.sent.empty());

    host.cashier = true;
    auto first = Open(1, "20", "200", true);
    ASSERT_TRUE(opened);
    // The slot is still held by first, so second cannot open. It sends no request either: the
    // three messages below are the balance request of first and the two of its decline.
    auto second = Open(1, "20", "200");
    EXPECT_FALSE(opened);
    EXPECT_EQ(boxes.back().caption, "Error");

    CQZMessage low = Balance(msgtype::kPlayMoneyBalance, {{"AVAIL", "5"}});
    first->OnBalance(low);
    EXPECT_EQ(boxes.back().caption, "Low funds");
    // Cancelling itself declines the offered seat: the waiting-list query, then the decline.
    ASSERT_EQ(host.sink.sent.size(), 3u);
    EXPECT_EQ(host.sink.sent[1]->Type(), msgtype::kWaitingListStatus);
    EXPECT_EQ(host.sink.sent[2]->Type(), msgtype::kSeatDecline);
    EXPECT_EQ(host.dialogs.buyIn.Open(), nullptr);
}

TEST_F(BuyInDlgTest, ABalanceThatCannotBeAskedForOrNeverComesEndsInABox)
{
    // A request that cannot be sent refuses the dialog at once and leaves the slot free, which the
    // next Open needs.
    host.sink.up = false;
    auto unsent = Open(0, "1", "200");
    EXPECT_FALSE(opened);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Buy-in");
    EXPECT_EQ(host.dialogs.buyIn.Open(), nullptr);

    host.sink.up = true;
    auto silent = Open(0, "1", "200");
    ASSERT_TRUE(opened);
    EXPECT_TRUE(silent->HasTimer(CBuyInDlg::kBalanceTimer));
    EXPECT_EQ(boxes.size(), 1u);
    silent->OnTimer(CBuyInDlg::kBalanceTimer);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].caption, "Buy-in");
    EXPECT_EQ(host.dialogs.buyIn.Open(), nullptr) << "the dialog cancelled itself";

    auto answered = Open(1, "20", "200");
    CQZMessage chips = Balance(msgtype::kPlayMoneyBalance, {{"AVAIL", "100"}});
    answered->OnBalance(chips);
    EXPECT_FALSE(answered->HasTimer(CBuyInDlg::kBalanceTimer)) << "the balance came: no box later";
}

} // namespace
