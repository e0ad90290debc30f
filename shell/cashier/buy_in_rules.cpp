/*
 * Holds one buy-in's balance, limits and currency in cents and turns them into texts, boxes and
 * messages; sending and showing are left to the caller. Minimum and maximum are worked out again
 * from the table's texts whenever a new balance is stored, so earlier cuts do not pile up. An
 * unknown balance is kUnknown, which must stay distinct from a real balance of 0. A reply passes
 * through OnBalance to the reader for the table's kind of money, and the outcome tells the dialog
 * what to refresh or whether to close.
 */
#include "shell/cashier/buy_in_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "framework/amount.h"
#include "protocol/message_types.h"
#include "protocol/message_field.h"
#include "shell/cashier/currency_names.h"

namespace {

// Exact cents, not the double product truncated: that reading takes a cent off "2.55".
int32_t Cents(const std::string& text)
{
    return ParseAmountStr(TString(text));
}

std::string CentsText(int32_t cents)
{
    return ToStd(FormatCents(cents));
}

} // namespace

BuyInRules::BuyInRules(const ZevozOettings& table, const TString& balanceText, const TString& limitText, bool sitDown,
                       int32_t seat, int32_t chipsAtTable, bool declineOnCancel)
    : m_table(table), m_sitDown(sitDown), m_declineOnCancel(declineOnCancel), m_seat(seat), m_chipsAtTable(chipsAtTable)
{
    const int32_t balance = ParseAmountStr(balanceText);
    // A starting balance of 0 counts as unknown, so the server is asked before the player is
    // turned away. In a reply, 0 is taken as a real balance.
    m_available = balance == 0 || balance < 0 ? kUnknown : balance;
    // No limit text is no limit known, not a limit of nothing.
    m_limit = limitText.empty() ? kUnknown : ParseAmountStr(limitText);
    if (m_limit < 0)
        m_limit = kUnknown;
    ComputeLimits();
}

// Lowers the table's maximum step by step. Sitting down with a maximum of 10000, a real-money
// limit of 6000 and a balance of 4500 gives 6000, then 4500. The minimum is never lowered, so it
// can end up above the maximum.
void BuyInRules::ComputeLimits()
{
    m_minimum = ParseAmountStr(m_sitDown ? m_table.minBuyIn : m_table.minRebuy);
    m_maximum = ParseAmountStr(m_sitDown ? m_table.maxBuyIn : m_table.maxRebuy);
    // A table maximum of 0 means none is set, so the account's limit takes its place instead of
    // being compared with it.
    if (IsRealMoneyRing() && m_limit != kUnknown && (m_maximum == 0 || m_maximum > m_limit))
        m_maximum = m_limit;
    // No cut to the unknown balance's -1: the table's maximum shows until the balance comes.
    if (!WaitingForBalance() && m_maximum > m_available)
        m_maximum = m_available;
    // Applies to adding chips only, and 0 means no such limit. With a limit of 20000 and 15000 at
    // the table, at most 5000 may be added.
    const int32_t rebuyLimit = ParseAmountStr(m_table.rebuyLimit);
    if (!m_sitDown && rebuyLimit != 0 && rebuyLimit != m_chipsAtTable) {
        // A player already over the rebuy limit may add nothing, not a negative amount.
        const int32_t room = std::max(0, rebuyLimit - m_chipsAtTable);
        if (room < m_maximum)
            m_maximum = room;
    }
}

int32_t BuyInRules::Proposal() const
{
    const std::string code = ToStd(m_table.gameCode);
    // Multiplied in 64 bits, because 20 times a large blind can pass the 32-bit range.
    const int64_t twentyBig = 20LL * m_table.bigBlind;
    const int64_t twentySmall = 20LL * m_table.smallBlind;
    int64_t proposal;
    // These two codes count in big blinds, the others in small blinds. A big blind of 100 proposes
    // 2000 under a maximum of 10000, but 750 under a maximum of 1500.
    if (code == "HST" || code == "HOLDEM")
        proposal = twentyBig < m_maximum ? twentyBig : m_maximum / 2;
    else
        proposal = twentySmall < m_maximum || m_maximum == 0 ? twentySmall : m_maximum / 2;
    // The minimum wins last: with a minimum of 1000, the 750 above becomes 1000.
    return int32_t(std::max<int64_t>(proposal, m_minimum));
}

std::string BuyInRules::LimitText(int32_t cents)
{
    return cents <= 0 ? "N/A" : CentsText(cents);
}

std::optional<BuyInBox> BuyInRules::CheckAmount(int32_t amount) const
{
    // Comes first because the maximum has not yet been cut to the balance while that is unknown,
    // so the tests below would compare with the wrong figure.
    if (WaitingForBalance())
        return BuyInBox{"Please wait while we are querying your balance.", "Please wait"};
    if (amount > m_maximum)
        return BuyInBox{"Please enter an amount less or equal to " + CentsText(m_maximum), "Enter another amount..."};
    if (m_minimum != 0 && amount < m_minimum)
        return BuyInBox{"The amount you entered is not enough.\nYou need at least " + CentsText(m_minimum) + " chips",
                        "Enter another amount..."};
    return std::nullopt;
}

std::unique_ptr<CQZMessage> BuyInRules::AmountRequest(int32_t amount) const
{
    auto request = std::make_unique<CQZMessage>(m_sitDown ? msgtype::kBuyIn : msgtype::kRebuy, m_table.name);
    // Only sitting down names a seat; a rebuy is identified by the table alone.
    if (m_sitDown)
        request->Set("D", TString(std::to_string(m_seat)));
    request->Set("A", FormatCents(amount));
    return request;
}

std::unique_ptr<CQZMessage> BuyInRules::BalanceRequest() const
{
    return std::make_unique<CQZMessage>(IsRealMoneyRing() ? msgtype::kBalanceRequest
                                                          : msgtype::kPlayChipsBalanceRequest);
}

std::vector<std::unique_ptr<CQZMessage>> BuyInRules::CancelRequests() const
{
    std::vector<std::unique_ptr<CQZMessage>> requests;
    if (m_declineOnCancel) {
        requests.push_back(std::make_unique<CQZMessage>(msgtype::kWaitingListStatus));
        requests.push_back(std::make_unique<CQZMessage>(msgtype::kSeatDecline, m_table.name));
    }
    return requests;
}

// A reply for the other kind of money gives an empty outcome, so a waiting dialog keeps waiting
// for its own.
BuyInRules::BalanceOutcome BuyInRules::OnBalance(const CQZMessage& message)
{
    if (IsRealMoneyRing())
        return message.Type() == msgtype::kDepositResult ? OnRealMoney(message) : BalanceOutcome{};
    return message.Type() == msgtype::kPlayMoneyBalance ? OnPlayChips(message) : BalanceOutcome{};
}

BuyInRules::BalanceOutcome BuyInRules::OnPlayChips(const CQZMessage& message)
{
    BalanceOutcome outcome;
    if (!FindField(message, "AVAIL"))
        return outcome;
    outcome.taken = true;
    // Read before the balance is stored, since storing it ends the waiting state.
    outcome.wasWaiting = WaitingForBalance();
    // Clamped to 0 so that a sent "-1", which is -100 cents, is not mistaken for kUnknown and the
    // dialog does not go back to waiting.
    m_available = std::max(0, Cents(FindField(message, "AVAIL").value_or("")));
    ComputeLimits();
    if (m_minimum > m_available) {
        const std::string tail =
            outcome.wasWaiting
                ? " chips to sit down and start playing at this table. Please click 'Give me more play "
                  "chips' in the 'Cashier' tab in the lobby or select a table with lower stakes."
                : " chips\t to sit down and start playing at this table. Please click 'Give me more play "
                  "chips' in the 'Cashier' tab in the lobby or select a table with lower stakes.";
        outcome.box = BuyInBox{"Unfortunately, you do not have enough play chips to meet the minimum buy-in "
                               "requirement. You need at least " +
                                   CentsText(m_minimum) + tail,
                               "Low funds", true};
    }
    return outcome;
}

// The order matters: an error ends the reading before anything is stored, then come the currency,
// the limit and the balance. The limits are computed last, from both new values.
BuyInRules::BalanceOutcome BuyInRules::OnRealMoney(const CQZMessage& message)
{
    BalanceOutcome outcome;
    const std::string error = FindField(message, "ERRORDESC").value_or("");
    if (!error.empty()) {
        // Without a balance yet, none will follow this answer: the dialog closes after it.
        outcome.box = BuyInBox{error, "Cashier error", WaitingForBalance()};
        return outcome;
    }
    // Stored even when the reply has no balance; the outcome is then not taken, so the dialog does
    // not redraw for it.
    ReadCurrency(message);
    if (!FindField(message, "DOLLARBALANCE"))
        return outcome;
    outcome.taken = true;
    outcome.wasWaiting = WaitingForBalance();
    // A reply without "LIMIT" leaves the limit as it was; only a sent 0 refuses.
    if (FindField(message, "LIMIT")) {
        // A negative limit becomes 0 and refuses as well, rather than turning into kUnknown and
        // lifting the limit.
        m_limit = std::max(0, Cents(FindField(message, "LIMIT").value_or("")));
        if (m_limit == 0) {
            outcome.box =
                BuyInBox{"You have reached your withdraw limit. Please try again tomorrow.", "Withdraw limit...", true};
            // Returns with the old balance and limits still in place, which is enough because the
            // box closes the dialog.
            return outcome;
        }
    }
    m_available = std::max(0, Cents(FindField(message, "DOLLARBALANCE").value_or("")));
    ComputeLimits();
    if (m_minimum > m_available) {
        const std::string tail =
            outcome.wasWaiting
                ? " to sit down and start playing at this table. Please click 'Cashier' in the lobby and "
                  "deposit more money or select a table with lower stakes."
                : " to sit down and start playing at this table. Please click 'Cashier' in the lobby and "
                  "deposit more money or select a lower stakes table.";
        outcome.box = BuyInBox{"Unfortunately, you do not have enough money in your account to meet the minimum "
                               "buy-in requirement. You need at least $" +
                                   CentsText(m_minimum) + tail,
                               "Low funds", true};
    }
    return outcome;
}

// A reply without a currency code goes back to USD, while one without a rate keeps the earlier
// rate.
void BuyInRules::ReadCurrency(const CQZMessage& message)
{
    const std::string code = FindField(message, "CURRENCYCODE").value_or("");
    m_currency = code.empty() ? "USD" : code;
    m_foreign = !IsBaseCurrency(m_currency);
    if (FindField(message, "EXCHANGERATE")) {
        const std::string text = FindField(message, "EXCHANGERATE").value_or("");
        double rate = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rate);
        // from_chars also accepts "inf" and "nan", hence the finite test. A rate of 0 marks it
        // unusable, and ConvertedAmount then answers "N/A".
        m_exchangeRate = error == std::errc() && std::isfinite(rate) ? rate : 0;
    }
}

std::string BuyInRules::ConvertedAmount(int32_t amount) const
{
    if (amount == 0)
        return "0";
    if (!(m_exchangeRate > 0))
        return "N/A";
    // Divides by the rate and drops the fraction of a cent: 1000 at a rate of 1.5 gives 666.
    const double converted = std::trunc(double(amount) / m_exchangeRate);
    // Tested before the cast, because converting a double beyond the int32_t range is undefined; a
    // tiny rate can produce one.
    if (!(converted < double(std::numeric_limits<int32_t>::max())))
        return "N/A";
    return m_currency + CentsText(int32_t(converted));
}
