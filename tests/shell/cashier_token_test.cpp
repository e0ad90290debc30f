// The cashier's token request: one at a time, replies taken inside the progress dialog's
// loop, the page address, and what closes the request. Also the currency tables.
#include <gtest/gtest.h>

#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/message_box.h"
#include "platform/ui/progress_bar.h"
#include "protocol/message_sink.h"
#include "shell/brand_texts.h"
#include "shell/cashier/cashier_token.h"
#include "shell/cashier/currency_names.h"
#include "shell/settings.h"

namespace {

// Keeps each request and reports success. The messages stay owned here, so a test can count them
// and read their fields after the request has ended.
class RecordingSink : public MessageSink {
public:
    bool Send(std::unique_ptr<CQZMessage> message) override
    {
        sent.push_back(std::move(message));
        return true;
    }
    std::vector<std::unique_ptr<CQZMessage>> sent;
};

// Plays the application around the cashier. Opened addresses are collected instead of shown, and a
// step may flip loggedIn while a request is still waiting.
class FakeHost : public CashierHost {
public:
    MessageSink& GameSink() override { return sink; }
    bool IsLoggedIn() override { return loggedIn; }
    void OpenCashierPage(const std::string& address) override { opened.push_back(address); }
    ui::Window* ProgressParent() override { return nullptr; }

    RecordingSink sink;
    bool loggedIn = true;
    std::vector<std::string> opened;
};

// Builds a server reply from key and value pairs. The default type 253 is the one the first test
// expects on the request itself. Leaving out a pair, such as ST, makes the incomplete replies that
// the failure tests need.
std::unique_ptr<CQZMessage> Reply(std::vector<std::pair<const char*, const char*>> fields, int32_t type = 253)
{
    auto m = std::make_unique<CQZMessage>(type);
    for (const auto& [k, v] : fields)
        m->Set(k, v);
    return m;
}

// Connects the cashier code to the fake host and collects every message box. Each test starts with
// fresh settings and nothing sent, opened or shown.
class CashierTokenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSettingsForTesting();
        // The address ends in "token=", so the token goes straight behind it and the skin id
        // follows as a further parameter. This must come after the reset, which would otherwise
        // discard it.
        SetSettingString("Cashier", "https://cashier.local/poker/action.php?token=");
        SetCashierHost(&host);
        // Answering at once keeps a box from waiting for a user. The hook captures this fixture,
        // so it must not stay set after the test.
        ui::SetMessageBoxHook([this](const ui::MessageBoxRequest& r) {
            boxes.push_back(r);
            return ui::Answer::Ok;
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture and the host pointer refers to one of its members. Both
        // are global, so they are cleared before the fixture is destroyed.
        ui::SetMessageBoxHook({});
        SetCashierHost(nullptr);
        ResetSettingsForTesting();
    }

    // Runs the steps one after the other inside the request's modal loop, then asks.
    bool RequestWith(int type, std::vector<std::function<void()>> steps, ui::Window* owner = nullptr)
    {
        // Step i is due after i milliseconds, which keeps the steps in order. They can't run
        // before the next line, because a timer fires only once an event loop is running.
        for (size_t i = 0; i < steps.size(); ++i)
            QTimer::singleShot(int(i), [step = steps[i]] { step(); });
        // Blocks in the progress dialog's loop, where the queued steps run. Some step has to end
        // the request, or the test waits until the dialog gives up.
        return RequestCashierSessionToken(type, owner);
    }
    // The reply is passed by reference and freed right after the call, so the text of the token
    // must have been copied if it is needed later.
    static void Deliver(std::unique_ptr<CQZMessage> m) { OnCashierTokenReply(*m); }

    FakeHost host;
    std::vector<ui::MessageBoxRequest> boxes;
};

// The token holds '+', '/' and '%', which URL escaping would change. Finding "a+b/c%20" unaltered
// in the opened address shows that the token is not encoded a second time.
TEST_F(CashierTokenTest, ATokenOpensThePageWithTheTokenAsReceived)
{
    EXPECT_TRUE(RequestWith(1, {[] {
                                // This runs inside the waiting request, so the pending type is the
                                // 1 that was passed in.
                                EXPECT_EQ(PendingCashierTokenType(), 1);
                                Deliver(Reply({{"CMDTYPE", "GETSESSIONTOKEN"}, {"ST", "a+b/c%20"}}));
                            }}));
    ASSERT_EQ(host.sink.sent.size(), 1u);
    const CQZMessage& request = *host.sink.sent[0];
    EXPECT_EQ(request.Type(), 253);
    TString value;
    EXPECT_TRUE(request.Get("CMDTYPE", value) && value == "GETSESSIONTOKEN");
    EXPECT_TRUE(request.Get("TOKENTYPE", value) && value == "DEP");
    EXPECT_EQ(host.opened, std::vector<std::string>{"https://cashier.local/poker/action.php?token=a+b/c%20&SkinID=" +
                                                    ToStd(Brand().skinId)});
    // -1 stands for no pending request. Type 0 is a real page, so zero could not serve here.
    EXPECT_EQ(PendingCashierTokenType(), -1);
    EXPECT_TRUE(boxes.empty());
}

// Only the pair of type 0 and a blocked account is refused. The refusal comes before a request is
// made, so the sink stays empty and no loop has to be ended by a step.
TEST_F(CashierTokenTest, ABlockedAccountGetsTheRefusalForTheLinkPageAndNoToken)
{
    EXPECT_FALSE(OpenCashier(0, true));
    EXPECT_TRUE(host.sink.sent.empty());
    EXPECT_EQ(PendingCashierTokenType(), -1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Real money account creation error");
    EXPECT_EQ(boxes[0].icon, ui::Icon::Stop);
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with check.
    EXPECT_EQ(boxes[0].text.rfind("We are not able to create a real money account at this time.", 0), 0u);
    EXPECT_EQ(boxes[0].text, RealMoneyRefusalText(Brand()));
    EXPECT_NE(boxes[0].text.find("\r\n\r\n" + ToStd(Brand().supportPhone)), std::string::npos);

    // The other pages, and an account that is not blocked, ask for a token as before.
    for (const auto& [type, blocked] : {std::pair{1, true}, std::pair{0, false}}) {
        // The reply must be queued before OpenCashier, since that call returns only after its
        // request has ended.
        QTimer::singleShot(0, [] { Deliver(Reply({{"CMDTYPE", "GETSESSIONTOKEN"}, {"ST", "T"}})); });
        EXPECT_TRUE(OpenCashier(type, blocked));
        // The count stays at the one box from the refusal above, so neither pass added another.
        EXPECT_EQ(boxes.size(), 1u);
    }
    EXPECT_EQ(host.sink.sent.size(), 2u);
    EXPECT_EQ(host.opened.size(), 2u);
}

TEST(BrandTexts, SupportPhoneLinesAreTrimmedAndJoined)
{
    BrandTexts b;
    b.supportPhone = " 1-800 ";
    b.supportPhone2 = " 2-900";
    EXPECT_EQ(SupportPhoneLines(b), "1-800\r\n2-900");
    // A phone of blanks trims to nothing and takes its line break with it, so the second number
    // stands alone without a leading empty line.
    b.supportPhone = "  ";
    EXPECT_EQ(SupportPhoneLines(b), "2-900");
    b.supportPhone2 = "";
    b.realMoneyErrorText = "No.";
    // With both phones blank the refusal is the bare error text, without the empty line that
    // otherwise separates it from the numbers.
    EXPECT_EQ(RealMoneyRefusalText(b), "No.");
}

TEST_F(CashierTokenTest, TypeTexts)
{
    const char* const expected[] = {"LINK", "DEP", "WTD", "HIST", "PROMO"};
    for (int t = 0; t < 5; ++t)
        EXPECT_STREQ(CashierTokenTypeText(t), expected[t]);
    EXPECT_EQ(CashierTokenTypeText(5), nullptr);
    EXPECT_EQ(CashierTokenTypeText(-1), nullptr);
    // Type 5 has no text, so the call fails before anything is sent. No step is queued because no
    // loop is entered.
    EXPECT_FALSE(RequestCashierSessionToken(5));
    EXPECT_TRUE(host.sink.sent.empty());
}

TEST_F(CashierTokenTest, ASecondRequestWhileTheFirstWaitsDoesNothing)
{
    // Starts as true, so the later check for false also proves that the nested call really ran.
    bool second = true;
    // The first step asks again from inside the first request's loop. That nested call must return
    // at once without sending, and the second step then answers the original request.
    RequestWith(1, {[&] { second = RequestCashierSessionToken(2); },
                    [] {
                        Deliver(Reply({{"CMDTYPE", "GETSESSIONTOKEN"}, {"ST", "T1"}}));
                    }});
    EXPECT_FALSE(second);
    EXPECT_EQ(host.sink.sent.size(), 1u);
    EXPECT_EQ(host.opened.size(), 1u);
}

// A reply whose CMDTYPE is not GETSESSIONTOKEN must neither end the request nor have its token
// used. The middle step reads the pending type between the two replies; its start value 0 differs
// from both 3 and -1.
TEST_F(CashierTokenTest, AForeignCommandKeepsTheRequestWaiting)
{
    int pendingAfter = 0;
    RequestWith(3, {[] {
                        Deliver(Reply({{"CMDTYPE", "OTHER"}, {"ST", "WRONG"}}));
                    },
                    [&] { pendingAfter = PendingCashierTokenType(); },
                    [] {
                        Deliver(Reply({{"CMDTYPE", "GETSESSIONTOKEN"}, {"ST", "RIGHT"}}));
                    }});
    EXPECT_EQ(pendingAfter, 3);
    ASSERT_EQ(host.opened.size(), 1u);
    // The trailing '&' makes sure the whole token is RIGHT and not merely a text that begins so.
    EXPECT_NE(host.opened[0].find("token=RIGHT&"), std::string::npos);
}

TEST_F(CashierTokenTest, AnErrorClosesTheDialogWithABoxAndAllowsANewRequest)
{
    // The reply carries only E and no CMDTYPE, yet it ends the request. The server's text is
    // placed between a fixed opening and a closing hint.
    EXPECT_FALSE(RequestWith(4, {[] { Deliver(Reply({{"E", "There are no promotions at the local room."}})); }}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Failed to submit your request");
    EXPECT_EQ(boxes[0].text, "Failed to submit your request.  Error message:\r\n\r\nThere are no promotions at the "
                             "local room.\r\n\r\nIf you have any questions, please click 'Manager' for live chat.");
    EXPECT_EQ(boxes[0].owner, nullptr);
    EXPECT_TRUE(host.opened.empty());
    EXPECT_EQ(PendingCashierTokenType(), -1);

    // A pending type left over from the failure would make this second request return false at
    // once.
    EXPECT_TRUE(RequestWith(4, {[] { Deliver(Reply({{"CMDTYPE", "GETSESSIONTOKEN"}, {"ST", "T2"}})); }}));
}

TEST_F(CashierTokenTest, NothingOpensWithoutATokenOrWhenLoggedOutMeanwhile)
{
    // No "ST": an empty token.
    EXPECT_FALSE(RequestWith(0, {[] { Deliver(Reply({{"CMDTYPE", "GETSESSIONTOKEN"}})); }}));
    // The log-out closes the progress; nothing opens.
    EXPECT_FALSE(RequestWith(0, {[&] {
                                 // The flag stays false for the rest of the test, and the next
                                 // request depends on that.
                                 host.loggedIn = false;
                                 CloseCashierProgress();
                             }}));
    // A token that arrives while logged out opens nothing either.
    EXPECT_FALSE(RequestWith(0, {[] { Deliver(Reply({{"CMDTYPE", "GETSESSIONTOKEN"}, {"ST", "T"}})); }}));
    EXPECT_TRUE(host.opened.empty());
    EXPECT_EQ(PendingCashierTokenType(), -1);
    // A reply with nothing pending is ignored.
    Deliver(Reply({{"CMDTYPE", "GETSESSIONTOKEN"}, {"ST", "LATE"}}));
    EXPECT_TRUE(host.opened.empty());
}

TEST_F(CashierTokenTest, NothingOpensWhenTheOwnerWentAway)
{
    // The first step deletes the owner while the request still runs, so nothing else frees it. The
    // token then arrives for a window that no longer exists, and the request must notice this
    // without touching the pointer.
    auto* owner = new ui::Window;
    EXPECT_FALSE(RequestWith(1,
                             {[&] { delete owner; },
                              [] {
                                  Deliver(Reply({{"CMDTYPE", "GETSESSIONTOKEN"}, {"ST", "T"}}));
                              }},
                             owner));
    EXPECT_TRUE(host.opened.empty());
}

// The timers are driven by calling OnTimer directly, so the test doesn't depend on elapsed time.
TEST(CashierProgress, SweepsEndlesslyAndGivesUp)
{
    CDevavizProgress progress(nullptr);
    ui::ProgressBar* bar = progress.Bar();
    EXPECT_EQ(bar->Lower(), 0);
    EXPECT_EQ(bar->Upper(), 100);
    EXPECT_TRUE(progress.HasTimer(CDevavizProgress::kSweepTimer));
    EXPECT_TRUE(progress.HasTimer(CDevavizProgress::kGiveUpTimer));
    int wrapped = 0;
    for (int i = 0; i < 40; ++i) {
        const int before = bar->Pos();
        progress.OnTimer(CDevavizProgress::kSweepTimer);
        // A position lower than before, or at 0, counts as a wrap. Forty ticks must produce at
        // least one, and the bar may never rest on its upper limit of 100.
        if (bar->Pos() < before || bar->Pos() == 0)
            ++wrapped;
        EXPECT_LT(bar->Pos(), 100);
    }
    EXPECT_GE(wrapped, 1);
    // Giving up has to stop both timers, or the sweep would go on for a dialog that has ended.
    progress.OnTimer(CDevavizProgress::kGiveUpTimer);
    EXPECT_FALSE(progress.HasTimer(CDevavizProgress::kSweepTimer));
    EXPECT_FALSE(progress.HasTimer(CDevavizProgress::kGiveUpTimer));
}

TEST(CurrencyNames, SymbolsNamesAndTheBaseCurrency)
{
    InitCurrencyNames();
    // The pound sign is the single byte A3, as in Latin-1. In UTF-8 it would be two bytes, so this
    // text must be converted before it is shown as UTF-8.
    EXPECT_EQ(GetCurrencySymbol("GBP"), "\xA3");
    EXPECT_EQ(GetCurrencySymbol("CYP"), "\xA3");
    EXPECT_EQ(GetCurrencySymbol("HKD"), "HK$");
    EXPECT_EQ(GetCurrencySymbol("EUR"), "EUR"); // no symbol: the code stands in
    EXPECT_EQ(GetCurrencyName("EUR"), "Euro");
    EXPECT_EQ(GetCurrencyName("KelP"), "KelPoints");
    // The lookup of names minds the case: "KelP" is known, while "kelp" comes back unchanged just
    // like the unknown XYZ.
    EXPECT_EQ(GetCurrencyName("kelp"), "kelp");
    EXPECT_EQ(GetCurrencyName("XYZ"), "XYZ");
    EXPECT_TRUE(IsBaseCurrency("USD"));
    // Unlike the names, the base currency is recognised in lower case too, and an empty code
    // counts as the base currency.
    EXPECT_TRUE(IsBaseCurrency("usd"));
    EXPECT_TRUE(IsBaseCurrency(""));
    EXPECT_FALSE(IsBaseCurrency("EUR"));
}

} // namespace
