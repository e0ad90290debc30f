#pragma once
// The lobby window: the client's main visible window, at the top left of the screen with its
// menu bar and a client area of 790 x 554 under it. The client area holds the header with the
// log-in area and the server clock, the row of eight tab buttons and their pages (web welcome,
// lobby chat, tables, cashier, profile, buddy list, avatars, manager chat), and the news strip.
// The frame's server-message routing reaches the lobby here; the lobby runs the list polls,
// the refresh deadlines, the list link's keep-alive and the lobby-chat subscription.
//
// Pages are mounted through LobbyPageFactories (lobby/tabs/lobby_page_host.h); the tables page
// is the lobby's own, and its tourney side is mounted with SetTourneyDetails.
#include <array>
#include <chrono>
#include <memory>
#include <string>

#include "lobby/background/lobby_background.h"
#include "lobby/background/server_clock.h"
#include "lobby/tables/table_tab.h"
#include "lobby/tables/tourney_details.h"
#include "lobby/tabs/lobby_page_host.h"
#include "lobby/tabs/lobby_tab_strip.h"
#include "lobby/window/chat_subscription.h"
#include "lobby/window/lobby_frame.h"
#include "lobby/window/poll_state.h"
#include "platform/ui/menu.h"
#include "platform/ui/window.h"
#include "shell/lobby_view.h"

class CLobbyBtnTab;
class CQZButton;
class CQZTicker;
class CStaticBmp;
class CStaticLabel;
class LobbyClientArea;

namespace ui {
class ListView;
class MenuBar;
} // namespace ui

class CLobbyDlg : public ui::Window,
                  public LobbyView,
                  private LobbyTabHost,
                  private LobbyPageHost,
                  private TableTabHost {
public:
    // The user-data mark that a second instance looks for.
    static constexpr intptr_t kLobbyMark = 0x3ADE68B1;
    static constexpr int kClientWidth = 790;
    static constexpr int kClientHeight = 554;

    // Control ids of the lobby itself.
    static constexpr uint32_t kLoginButton = 1007;
    static constexpr uint32_t kRegisterButton = 1083;
    static constexpr uint32_t kLoginLabel = 1018;
    static constexpr uint32_t kAvatarPicker = 1082;
    static constexpr uint32_t kChatSendButton = 1013;
    static constexpr uint32_t kChatHelpButton = 1014;
    static constexpr uint32_t kProfileSaveButton = 1016;
    static constexpr uint32_t kChangePasswordButton = 1017;
    static constexpr uint32_t kCashierRefreshButton = 1021;
    static constexpr uint32_t kCashier77Button = 1019;

    // Window messages (WM_APP + n).
    static constexpr uint32_t kSelectAvatarMessage = ui::AppMessage(0x0D);
    static constexpr uint32_t kSignUpMessage = ui::AppMessage(0x11);
    static constexpr uint32_t kPointsPageMessage = ui::AppMessage(0x17);
    static constexpr uint32_t kCashierMessage = ui::AppMessage(0x20);
    static constexpr uint32_t kInfoPageMessage = ui::AppMessage(0x31);
    static constexpr uint32_t kReplayMessage = ui::AppMessage(0x32);
    static constexpr uint32_t kGameTreeMessage = ui::AppMessage(0x47);
    static constexpr uint32_t kContactingHostMessage = ui::AppMessage(0x49);

    // Requests the lobby sends that the protocol's table does not name.
    static constexpr int32_t kPlayMoneyBalanceRequest = 68;
    static constexpr int32_t kProfileRequest = 71;
    static constexpr int32_t kAvatarChoice = 73;
    static constexpr int32_t kCashierRequest77 = 77;
    static constexpr int32_t kLeaveAllWaitingListsRequest = 82;

    // Timers.
    static constexpr uint32_t kPollTimer = 140;
    static constexpr uint32_t kRefreshTimer = 142;
    static constexpr uint32_t kKeepAliveTimer = 145;
    static constexpr uint32_t kMinimiseTimer = 206;
    static constexpr uint32_t kChatGraceTimer = 1029;
    static constexpr uint32_t kMinimiseAfterMs = 210000;

    // Menu commands the lobby handles itself.
    static constexpr uint32_t kCmdLogOut = 32788;
    static constexpr uint32_t kCmdExit = 32793;
    static constexpr uint32_t kCmdJoinWaitingLists = 211;
    static constexpr uint32_t kCmdLeaveAllWaitingLists = 119;
    static constexpr uint32_t kCmdIgnoreList = 32803;
    // The Options menu's player tools, which the frame carries out.
    static constexpr uint32_t kCmdHandHistory = 32901, kCmdPlayerNotes = 32808, kCmdPlayerStats = 32816;
    static constexpr uint32_t kCmdAbout = 57664;
    static constexpr uint32_t kCmdFourColorDeck = 32839;

    CLobbyDlg(LobbyFrame& frame, LobbyPageFactories pages = {}, std::unique_ptr<TourneyDetails> tourney = nullptr);
    ~CLobbyDlg() override;

    // --- LobbyView.
    ui::Window* Window() override { return this; }
    void OnRingGameList(ListFamily family, std::unique_ptr<CQZMessage> message) override;
    void OnTablePlayerList(ListFamily family, std::unique_ptr<CQZMessage> message) override;
    void OnTableWaitingList(ListFamily family, std::unique_ptr<CQZMessage> message) override;
    void OnTourneyListMessage(std::unique_ptr<CQZMessage> message) override;
    void OnListPollInterval(CQZMessage& message) override;
    void OnPlayersOnline(CQZMessage& message) override;
    void OnSeatOffer(CQZMessage& message) override;
    void RequestAllLists() override;
    void RequestTourneyStatus(const TString& id) override;
    void RestoreTreeSelection() override;
    void PollCurrentView() override;
    bool FindWaitingListRow(const TString& name, WaitingListRequest& request) override;
    void RunWaitingListDialog(const WaitingListRequest& request) override;
    bool FindRingStakes(int32_t tableId, std::string& stakes, std::string& type) override;
    void OnPlayMoneyBalance(CQZMessage& message) override;
    void OnCashierBalance(CQZMessage& message) override;
    void OnProfileItems(CQZMessage& message) override;
    void OnProfileSaveResult(CQZMessage& message) override;
    void OnAvatarIndex(CQZMessage& message) override;
    void OnLoginWelcome(const TString& screenName) override;
    void PromptProfileSetup() override;
    void OnTickerMessage(CQZMessage& message) override;
    void OnPingTime(CQZMessage& message) override;
    void DrawPingTime() override;
    // The refresh timer, for the clock's next second.
    void ArmRefresh();
    int GetCurrentTab() override { return m_strip.Current(); }
    void UpdateMenuLoginState(bool loggedIn) override;
    void EnableMenuItem(int item, bool enable) override;
    void OnConnected() override;
    void BringToFront() override;
    void ResetTabs() override;
    void ForgetLastAccount() override;
    void OnLinkState(bool gameUp, bool listUp) override;
    void OnReplayHandOver(const std::string& path) override;
    void OnLobbyChat(CQZMessage& message) override;
    void OnServerTimeAndMessage(CQZMessage& message) override;

    // --- The lobby's own operations.
    void SelectTab(int tab) override { m_strip.SelectTab(tab); }
    void ShowView(int entry) override;
    void OnJoinWaitingList();
    void OnWaitingListMenu(int view);
    void OpenTourneyInfo(int32_t tourneyId);
    // The quit sequence as the close box runs it; false when it stopped.
    bool Quit();

    // --- What tests and the frame read.
    CLobbyTableTab& Tables() { return *m_tables; }
    CLobbyTab* Page(int tab) const { return tab >= 0 && tab < lobbytab::kTabs ? m_pages[size_t(tab)] : nullptr; }
    ui::Window* ClientArea() const;
    ui::Menu& MenuModel() { return m_menu; }
    ui::MenuBar* MenuBar() const { return m_menuBar.get(); }
    PollState& Poll() { return m_poll; }
    ui::ListView* AvatarPicker() const { return m_avatarPicker; }
    CQZTicker* Ticker() const { return m_ticker; }
    CStaticBmp* AvatarPicture() const { return m_avatarPicture; }
    int MarkedAvatarItem() const { return m_markedAvatar; }
    std::string LoginLabelText() const;
    // Injects the clock of the polling rules (tests).
    void SetClock(PollState::Clock clock);

    // Called by the client area.
    intptr_t ClientMessage(ui::Message& message);
    void ClientCommand(uint32_t id);
    void ClientNotify(uint32_t id, uint32_t code);
    void PaintClient(ui::Dc& dc, const ui::Rect& invalid);

protected:
    intptr_t OnMessage(ui::Message& message) override { return ClientMessage(message); }
    void OnCommand(uint32_t id) override;
    void OnTimer(uint32_t id) override;
    bool OnKey(const ui::KeyEvent& event) override;
    bool OnClose() override;
    void OnActivate(bool active) override;
    bool event(QEvent* event) override;

private:
    // LobbyTabHost.
    bool IsLoggedIn() const override { return m_frame.IsLoggedIn(); }
    void AskLoginForTab(int tab) override;
    bool ShowContactingHost(int tab) override;
    bool OnTabSelected(int tab) override;
    void RepaintBackground() override;
    // LobbyPageHost.
    ui::Window* PageParent() override;
    int CurrentTab() const override { return m_strip.Current(); }
    // TableTabHost.
    void ShowLoginDialog() override { m_frame.ShowLoginDialog(); }
    void OpenTable(const TString& tableId) override;

    void CreateTabs(const LobbyPageFactories& pages);
    void BuildLoginArea();
    void BuildMenus();
    void SetupAvatarPicker();
    void SelectAvatarItem(int item);
    void OnAvatarPicked();
    void OnMenuOpen(int index, ui::Menu& popup);
    void OnGameTypeTab();
    void OnPaneMessage(int pane);
    void OnMyTourneys();
    void OnCashierCommand(int kind);
    void OnAppAbout();
    void ShowChatHelpMenu();
    void OnSizeChange(bool minimisedOrHidden);
    void OfferToPages(CQZMessage& message);
    void TellPages(LobbyEvent event);
    void RequestDueRefresh();
    void UpdateCaption();
    void SendBalanceRequests();

    LobbyFrame& m_frame;
    ui::Menu m_menu;
    std::unique_ptr<ui::MenuBar> m_menuBar;
    LobbyClientArea* m_client = nullptr;
    LobbyBackgroundSet m_backgrounds;
    lobby::ServerClock m_clock;
    bool m_clockDrawn = false;
    int64_t m_clockShown = 0; // the server time the clock panel was last drawn with
    PollState m_poll;
    ChatSubscription m_chat;
    LobbyTabStrip m_strip;
    std::array<std::unique_ptr<CLobbyTab>, lobbytab::kTabs> m_ownedPages;
    std::array<CLobbyTab*, lobbytab::kTabs> m_pages{};
    CLobbyTableTab* m_tables = nullptr;
    std::array<CLobbyBtnTab*, lobbytab::kTabs> m_tabButtons{};

    CQZButton* m_loginButton = nullptr;
    CQZButton* m_registerButton = nullptr;
    CStaticLabel* m_loginLabel = nullptr;
    CStaticLabel* m_registerLabel = nullptr;
    CStaticBmp* m_separator = nullptr;
    CStaticBmp* m_leftPicture = nullptr;
    CStaticBmp* m_rightPicture = nullptr;
    CStaticBmp* m_avatarPicture = nullptr;
    ui::ListView* m_avatarPicker = nullptr;
    CQZTicker* m_ticker = nullptr;
    int m_markedAvatar = 0;
    std::string m_pingText;
    bool m_shownLoggedIn = false;
    bool m_quitting = false;
    bool m_wasMinimised = false;
};
