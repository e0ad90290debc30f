#pragma once
// The lobby's cashier page: the player's play chips, real money (in the account's currency
// where that is not the dollar) and action points from the room's balance replies, the
// cashier's pages (account link, deposit, withdrawal, history, promotions), the points page,
// more play chips and a refresh. Its sub-views are the display modes of cashier_balance.h.
#include <array>
#include <functional>

#include "lobby/tabs/lobby_page_host.h"
#include "lobby/tabs/lobby_tab.h"

class CQZButton;
class CQZNotifyButton;
class CStaticLabel;

class CLobbyCashierTab : public CLobbyTab {
public:
    // The 23 labels: the heading, then each caption followed by its value.
    enum Label {
        kHeading,
        kChipsAvailableCaption,
        kChipsAvailable,
        kChipsInPlayCaption,
        kChipsInPlay,
        kChipsTotalCaption,
        kChipsTotal,
        kDollarsAvailableCaption,
        kDollarsAvailable,
        kDollarsInPlayCaption,
        kDollarsInPlay,
        kDollarsTotalCaption,
        kDollarsTotal,
        kCurrencyCaption,
        kCurrency,
        kNativeBalanceCaption,
        kNativeBalance,
        kExchangeRateCaption,
        kExchangeRate,
        kPointsCaption,
        kPoints,
        kPromoPointsCaption,
        kPromoPoints,
        kLabels
    };
    // The notify buttons: the cashier's five pages by token type, then the points page.
    enum Button { kAccountLink, kDeposit, kWithdraw, kHistory, kPromotions, kPointsPage, kButtons };

    // cashierAvailable: the frame's flag that the account has the cashier.
    CLobbyCashierTab(LobbyPageHost& host, std::function<bool()> cashierAvailable);
    ~CLobbyCashierTab() override;

    // Shows the page again in mode 0 when the account has the cashier.
    void RefreshIfLoggedIn();
    // "Retrieving..." in the dollar fields and the points field.
    void ShowRetrieving();
    void OnPlayMoneyBalance(CQZMessage& message);
    void OnCashierBalance(CQZMessage& message);

    bool OnServerMessage(CQZMessage& message) override;
    // The refresh button: the lobby asks for the balances, the real money shows "Retrieving...".
    bool OnPageCommand(uint32_t id) override;
    void OnLobbyEvent(LobbyEvent event) override;

    CStaticLabel* LabelAt(int n) const { return m_labels[size_t(n)]; }
    CQZNotifyButton* ButtonAt(int n) const { return m_buttons[size_t(n)]; }

private:
    void Layout();
    void SetValue(int label, const std::string& text);

    LobbyPageHost& m_host;
    std::function<bool()> m_cashierAvailable;
    std::array<CStaticLabel*, kLabels> m_labels{};
    std::array<CQZNotifyButton*, kButtons> m_buttons{};
    CQZButton* m_moreChips = nullptr;
    CQZButton* m_refresh = nullptr;
};

// Mounts the page as the lobby's tab 3.
LobbyPageFactory CashierPageFactory(std::function<bool()> cashierAvailable);
