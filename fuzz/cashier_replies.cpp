// The cashier's readers of the room's balance replies (173 play chips, 176 real money) and of
// its token reply (253), and the buy-in dialog's rules over a table description and such a
// reply. The first byte picks the reply's type and the dialog's case; the rest is the message
// in its text form, read both as the table and as the reply.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "protocol/message_types.h"
#include "shell/cashier/buy_in_rules.h"
#include "shell/cashier/cashier_balance.h"
#include "shell/cashier/cashier_token_reply.h"
#include "shared/table_settings.h"

namespace {

bool IsPoints(const std::string& text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if ((c < '0' || c > '9') && c != '.')
            return false;
    return true;
}

// The token reader, on the reply with its own type and as a token reply.
void CheckTokenReply(CQZMessage& reply)
{
    TString error, token;
    const bool hasError = reply.Get("E", error) && !error.empty();
    for (const int32_t type : {reply.Type(), msgtype::kCashierToken}) {
        reply.SetType(type);
        const cashier::TokenReply read = cashier::ReadTokenReply(reply);
        Check((read.kind == cashier::TokenReply::kError) == hasError);
        Check(read.kind != cashier::TokenReply::kNotForUs || type != msgtype::kCashierToken);
        if (read.kind == cashier::TokenReply::kError)
            Check(read.text.find(ToStd(error)) != std::string::npos);
        if (read.kind == cashier::TokenReply::kToken)
            Check(read.text == (reply.Get("ST", token) ? ToStd(token) : std::string()));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t options = data[0];
    CQZMessage reply;
    reply.ParseText(TString(reinterpret_cast<const char*>(data + 1), static_cast<uint32_t>(size - 1)));
    reply.SetType((options & 1) ? msgtype::kDepositResult : msgtype::kPlayMoneyBalance);
    CheckTokenReply(reply);
    reply.SetType((options & 1) ? msgtype::kDepositResult : msgtype::kPlayMoneyBalance);

    if (const auto chips = cashier::ReadPlayChips(reply)) {
        TString available;
        Check(reply.Get("AVAIL", available));
    }
    const cashier::RealMoney money = cashier::ReadRealMoney(reply);
    Check(!money.error.empty() || IsPoints(money.points)); // an error reply carries nothing else
    Check(money.mode >= cashier::kModeBaseCurrency && money.mode <= cashier::kModeAccountCurrency);

    ZevozOettings table;
    (void)ParseZevozOettings(reply, table); // a reply without a table still goes through the rules
    TString balance, limit;
    reply.Get("FZBAL", balance);
    reply.Get("FZLIM", limit);
    BuyInRules rules(table, balance, limit, (options & 2) != 0, options >> 4, int32_t(options & 4) * 1000,
                     (options & 8) != 0);
    const bool waited = rules.WaitingForBalance();
    const BuyInRules::BalanceOutcome outcome = rules.OnBalance(reply);
    // Only the first balance sets the controls up.
    Check(!outcome.wasWaiting || waited);
    Check(!outcome.taken || outcome.box || !rules.WaitingForBalance());
    // No more than the balance is ever offered.
    Check(rules.WaitingForBalance() || rules.Maximum() <= rules.Available());
    const int32_t proposal = rules.Proposal();
    rules.CheckAmount(proposal);
    rules.CheckAmount(rules.Maximum());
    Check(!rules.ConvertedAmount(proposal).empty());
    Check(!BuyInRules::LimitText(rules.Minimum()).empty());
    rules.AmountRequest(proposal);
    rules.BalanceRequest();
    return 0;
}
