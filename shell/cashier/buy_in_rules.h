#pragma once
// What the buy-in dialog decides, without a window: the limits from the table and the
// balance, the proposed amount, the checks of an entered amount, the balance replies and the
// requests it sends. Amounts are cents; every amount text is read by the exact parser.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/tstring.h"
#include "protocol/message.h"
#include "shared/table_settings.h"

// A message box the dialog shows; with cancel set the dialog closes itself after it.
struct BuyInBox {
    std::string text;
    std::string title;
    bool cancel = false;
};

class BuyInRules {
public:
    static constexpr int32_t kUnknown = -100; // the amount text "-1": not known yet

    BuyInRules(const ZevozOettings& table, const TString& balanceText, const TString& limitText, bool sitDown,
               int32_t seat, int32_t chipsAtTable, bool declineOnCancel);

    const ZevozOettings& Table() const { return m_table; }
    bool IsRealMoneyRing() const { return m_table.tableType == 0; }
    bool WaitingForBalance() const { return m_available == kUnknown; }
    int32_t Available() const { return m_available; }
    int32_t Limit() const { return m_limit; }
    int32_t Minimum() const { return m_minimum; }
    int32_t Maximum() const { return m_maximum; }
    // Only "Max Avail " is offered when the two limits meet.
    bool OnlyMaximum() const { return m_minimum == m_maximum; }

    // 20 big bets of the table when they fit, else half the maximum; never below the minimum.
    int32_t Proposal() const;
    // "N/A" for a limit that is 0 or unknown, else the cents text.
    static std::string LimitText(int32_t cents);

    // OK: the box that keeps the dialog open, or nothing when the amount may go.
    std::optional<BuyInBox> CheckAmount(int32_t amount) const;
    // The buy-in (8, with the seat) or rebuy (70) request for the amount.
    std::unique_ptr<CQZMessage> AmountRequest(int32_t amount) const;
    // 68 for play chips, 85 for a real-money ring table.
    std::unique_ptr<CQZMessage> BalanceRequest() const;
    // Cancel: the waiting-list query (83) then the seat decline (80), or nothing.
    std::vector<std::unique_ptr<CQZMessage>> CancelRequests() const;

    // A balance reply of the dialog's money kind (173 play chips, 176 real money); others are
    // not taken.
    struct BalanceOutcome {
        bool taken = false; // the balance changed; the controls follow
        bool wasWaiting = false; // the first balance: the controls are set up
        std::optional<BuyInBox> box;
    };
    BalanceOutcome OnBalance(const CQZMessage& message);

    // The account's currency from a real-money reply.
    bool IsForeignCurrency() const { return m_foreign; }
    // The chosen amount in the base currency: code and cents text, "0" for no amount, "N/A"
    // without a usable exchange rate.
    std::string ConvertedAmount(int32_t amount) const;

private:
    void ComputeLimits();
    BalanceOutcome OnPlayChips(const CQZMessage& message);
    BalanceOutcome OnRealMoney(const CQZMessage& message);
    void ReadCurrency(const CQZMessage& message);

    ZevozOettings m_table;
    bool m_sitDown;
    bool m_declineOnCancel;
    int32_t m_seat;
    int32_t m_available;
    int32_t m_limit;
    int32_t m_chipsAtTable;
    int32_t m_minimum = 0;
    int32_t m_maximum = 0;
    std::string m_currency = "USD";
    bool m_foreign = false;
    double m_exchangeRate = 0;
};
