#pragma once
// The client's hub: a hidden window that owns the lobby, the log-in dialog and the table
// windows, runs the start-up with the start-up worker, receives every server message, keeps
// both links alive, and tears everything down in order at exit.
//
// The connection threads and the start-up worker reach it only through its start-up
// sequence, which posts to the GUI thread or blocks on a queued call there.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/sys/clock.h"
#include "platform/ui/window.h"
#include "protocol/connection_frame.h"
#include "shell/cashier/cashier_token.h"
#include "shell/community_tools.h"
#include "shell/frame_dialogs.h"
#include "shell/frame_graphics.h"
#include "shell/frame_menus.h"
#include "shell/frame_session.h"
#include "shell/frame_sign_up.h"
#include "shell/frame_table_factory.h"
#include "shell/link_supervisor.h"
#include "shell/lobby_view.h"
#include "shell/login_dialog.h"
#include "shell/message_dispatcher.h"
#include "shell/open_address.h"
#include "shell/system_info.h"
#include "shell/table_registry.h"
#include "shared/table_settings.h"
#include "shared/table_view.h"
#include "shell/tourney_registrations.h"
#include "shell/upgrader_launch.h"
#include "shell/table_factory_rules.h"
#include "shell/table_window.h"

class CMainFrame;
class CWebDialog;
class FrameCashierHost;
class StartupSequence;

// What the frame is built from. Tests replace what would reach the servers or the skin.
struct FrameParts {
    std::function<std::unique_ptr<LobbyView>(CMainFrame&)> makeLobby; // default: the basic lobby
    std::function<std::unique_ptr<CommunityTools>()> makeTools; // default: the basic tools
    std::function<bool()> checkForUpgrade; // default: the deployment's check
    std::function<bool()> checkNetworkStatus; // default: the deployment's check
    std::function<LinkSettings(bool game)> linkSettings; // default: settings and command line
    // Constructs the table window of a class for a prepared description (replay: a recorded
    // table); null when its pictures cannot be had. None: no table window opens.
    std::function<std::unique_ptr<TableWindow>(CMainFrame&, TableWindowClass, const ZevozOettings&, bool replay)>
        makeTable;
    // Drops the felts the tables share: they are composed from the skin's pictures, which the
    // frame loads at its start and frees at its end.
    std::function<void()> dropTablePictures;
    // The what's-new step, at creation and at the first connection; default: the what's-new
    // window shown without taking the keyboard, except off screen (tests), where it would only
    // start the web engine.
    std::function<void(CMainFrame&)> showWhatsNew;
    // The ".replay" type's desktop entry and MIME package for the user, at creation.
    bool registerFileType = false;
    bool loadSkin = true;
    bool loadSettings = true;
    // An upgrade the servers demand is the package manager's: the player is told, no upgrader.
    bool packageManaged = IsPackageManagedBuild();
    // Runs once the frame has torn down after a close or an exit request.
    std::function<void()> onClosed;
    // How long the close waits for a start-up worker that is still checking.
    uint32_t startupStopBoundMs = 15000;
};

// The dispatcher and the log-in dialog reach the frame only through their host interfaces,
// which it implements privately.
class CMainFrame : public ui::Window, private DispatchHost, private LoginHost {
public:
    static constexpr uint32_t kConnectedMessage = ui::AppMessage(1);
    static constexpr uint32_t kServerMessage = ui::AppMessage(2);
    static constexpr uint32_t kBringLobbyMessage = ui::AppMessage(6);
    // A table opened or showed its side panel: the chat window shows on small screens.
    static constexpr uint32_t kShowChatMessage = ui::AppMessage(9);
    static constexpr uint32_t kTableClosedMessage = ui::AppMessage(0xB);
    static constexpr uint32_t kSignUpMessage = ui::AppMessage(0x11);
    static constexpr uint32_t kCommExitMessage = ui::AppMessage(0x12);
    static constexpr uint32_t kStartupMessage = ui::AppMessage(0x18);
    // A table's waiting-list button (payload: the table's name).
    static constexpr uint32_t kWaitingListMessage = ui::AppMessage(0x14);
    // Our own: a worker's requests marshalled onto the GUI thread.
    static constexpr uint32_t kLinkLostMessage = ui::AppMessage(0x60);
    static constexpr uint32_t kErrorBoxMessage = ui::AppMessage(0x61);

    static constexpr uint32_t kRegistrationTimer = 218;

    explicit CMainFrame(FrameParts parts = {});
    ~CMainFrame() override;

    // The frame's creation: skin, colour depth, splash, start-up worker. False when the client
    // cannot start at all (the skin did not load); other failures post the exit request.
    bool Create();
    // A replay file from the command line, opened once the lobby exists.
    void SetReplayPath(const std::string& path) { m_replayPath = path; }
    // Loads a ".replay" file and opens its table in a replay window (once the lobby exists).
    void OpenReplay(const std::string& path)
    {
        if (m_lobby)
            m_tableFactory.OpenReplay(path);
        else
            m_replayPath = path;
    }

    int LookupMenuCommand(int item) const { return m_menuCommands.Lookup(item); }
    // The leaderboard and other-products pages behind the lobby's menu entries.
    FrameWebLinks& WebLinks() { return m_webLinks; }
    // Years since 1900 and months 0 to 11, as the lobby last painted the server clock.
    bool GetServerYearMonth(int& year, int& month) const
    {
        if (m_serverYear == -1 || m_serverMonth == -1)
            return false;
        year = m_serverYear;
        month = m_serverMonth;
        return true;
    }
    void SetServerYearMonth(int year, int month)
    {
        m_serverYear = year;
        m_serverMonth = month;
    }

    void PlayYourTurnSound(TableView* table, bool bringForward, bool repeat);

    void ShowLoginDialog();
    void HideLoginDialog() override;
    // "Hand History" (32901) of the lobby's and the tables' Options menus.
    void ShowHandHistoryWindow() { m_session.ShowHandHistoryWindow(); }
    void ConfirmLogout() { m_session.ConfirmLogout(); }
    void Logout() { m_session.Logout(); }
    // The lobby menu's "Player Notes" and "Player Stats": logged in only.
    void OpenPlayerNotes() { m_session.OpenPlayerNotes(); }
    void ShowPlayerStats() { m_session.ShowPlayerStats(); }
    bool CloseAllZevozo() { return m_session.CloseAllZevozo(); }
    bool ApplyOptions(uint32_t command);
    bool BeginTourneyRegistration(int32_t id);
    void EndTourneyRegistration(int32_t id) { m_registrations.End(id); }
    // The buy-in dialog, modal over the owner: 1 sent, 2 cancelled, -1 when the owner went away.
    int RunBuyInDialog(ui::Window* owner, const ZevozOettings& table, const TString& balance, const TString& limit,
                       bool sitDown, int32_t seat, int32_t chipsAtTable, bool declineOnCancel);
    // The one-at-a-time dialogs (buy-in, waiting list, sign-up) and the seat offer.
    FrameDialogs& Dialogs() { return m_dialogs; }
    // A new table window of that name; the frame owns it. A closing window posts
    // kTableClosedMessage with itself as lparam; it is destroyed from the top-level loop.
    // tableClass: the table's type as ParseTableClass reads it (its chat conversation's class).
    void AddTableWindow(const TString& name, std::unique_ptr<TableView> window, int tableClass = 0);

    // The ordered teardown: settings saved, routing stopped, tables closed, threads stopped
    // with a bounded wait that keeps handling events, then what they used is freed. Runs once.
    void Teardown();
    bool IsTornDown() const { return m_tornDown; }

    // What waits for the log-in: the lobby tab to select (-1 none, 0-99 a tab, 100 the
    // registered tourneys) and the lobby's own waiting-list request (a table's waits in the
    // account); and the cashier notice.
    struct LobbyRequests {
        static constexpr int kNoTab = -1;
        static constexpr int kRegisteredTourneys = 100;
        int tabAfterLogin = kNoTab;
        bool joinWaitingListAfterLogin = false;
        bool cashierNotice = false;
        TString noticeTitle;
        TString noticeText;
        TString noticeLine1;
        TString noticeLine2;
    };
    LobbyRequests& LobbyAsks() { return m_lobbyAsks; }

    MessageDispatcher& Dispatcher() { return m_dispatcher; }
    FrameAccount& Account() { return m_dispatcher.Account(); }
    // The build runs on the beta channel (the start-up's version check said so).
    bool IsBeta() const;
    TableWindowMap& Tables() { return m_tables.Map(); }
    CLoginDlg* LoginDialog() { return m_login.get(); }
    bool IsStartupDone() const { return m_startupDone; }

    // The exit request (WM_APP+0x12); also sets the process-wide exiting flag. Any thread.
    void PostCommExit(CommExitReason reason);
    // What the workers reach the frame through.
    StartupFrame& Workers();

    LobbyView* Lobby() override { return m_lobby.get(); }
    CommunityTools& Tools() override { return *m_tools; }
    // The owner of boxes that belong to no window: the log-in dialog or the lobby as shown.
    ui::Window* BoxOwner() override;

    // The cashier and help pages' dialog, made at first use; hidden when not in use.
    CWebDialog& WebDialog();

    // The frame's timers: 218 registrations; the link supervisor's 208, 209 and 220.
    void OnTimer(uint32_t id) override;

protected:
    intptr_t OnMessage(ui::Message& message) override;
    bool OnClose() override;

private:
    // DispatchHost (GUI thread).
    bool IsLoginDialogVisible() override { return m_login && m_login->IsShown(); }
    void HideSplash() override;
    bool IsSignUpVisible() override { return m_signUp.IsVisible(); }
    void HideSignUp() override { m_signUp.Hide(); }
    void ShowSignUpFieldError(const TString& text) override { m_signUp.ShowFieldError(text); }
    void OnServerLogout(const TString& reason) override { m_session.OnServerLogout(reason); }
    void OnMainLinkUp() override;
    void StopLinkLossTimer() override { m_links.StopLinkLossTimer(); }
    void StartKeepAliveTimer() override { m_links.StartKeepAlive(); }
    bool IsGameLinkConnected() override { return LinkSupervisor::IsGameLinkConnected(); }
    bool IsListLinkConnected() override { return LinkSupervisor::IsListLinkConnected(); }
    void SetProgress(int percent) override { m_tableFactory.SetProgress(percent); }
    void OpenTableWindow(CQZMessage& message) override { m_tableFactory.OpenTableWindow(message); }
    void ShowServerNotice(const TString& text, const TString& caption) override;
    void OnBuyInBalance(CQZMessage& message) override
    {
        if (BuyInView* buyIn = m_dialogs.buyIn.Open())
            buyIn->OnBalance(message);
    }
    void OnWaitingListStatus(CQZMessage& message) override
    {
        if (WaitingListView* waitingList = m_dialogs.waitingList.Open())
            waitingList->OnStatus(message);
    }
    // The waiting list of a table, from its row of the lobby's lists.
    void OnTableWaitingList(const TString& table) override { m_session.OnTableWaitingList(table); }
    void OnCashierTokenReply(CQZMessage& message) override { ::OnCashierTokenReply(message); }
    void SendSystemInfo() override { SendSystemInfoItems(); }

    // LoginHost.
    bool LoginFlag() const override { return m_dispatcher.Account().loginFlag; }
    void SetLoginFlag(bool on) override { m_dispatcher.Account().loginFlag = on; }
    TString CageId() const override { return m_dispatcher.Account().cashierId; }
    void OnLoginCancelled() override { m_session.OnLoginCancelled(); }

    void OnStartup();
    // loggedInBefore: a log-in was answered before this link came up.
    void OnConnected(bool loggedInBefore);
    void CloseFrame();
    void OnUpgradeRequired(CommExitReason reason);
    // WM_APP+0x11: the sign-up dialog in place of the log-in dialog.
    void ShowRegistrationDialog();
    // WM_APP+9 from a table: the chat window on screens of at most 800 x 600.
    void ShowChatOnSmallScreen(ui::Window* table);
    void OnTableClosed(const TableView* window);
    // Runs the step once no modal loop (a box, a dialog) is running: the windows such a loop
    // runs for still sit on the stack.
    void RunAtTopLevel(std::function<void()> step);
    // Both links' state for the lobby and the log-in dialog.
    void ShowLinkState(bool gameUp, bool listUp);
    // The game link was lost: the reconnect notice and the tables' note.
    void StartNotifyTimer() { m_links.OnLinkLost(); }

    FrameParts m_parts;
    TableRegistry m_tables;
    FrameTableFactory m_tableFactory{*this, m_parts, m_tables};
    LinkSupervisor m_links;
    MessageDispatcher m_dispatcher;
    std::unique_ptr<CommunityTools> m_tools;
    std::unique_ptr<LobbyView> m_lobby;
    std::unique_ptr<CLoginDlg> m_login;
    std::shared_ptr<StartupSequence> m_startup;
    FrameGraphics m_graphics;
    TourneyRegistrations m_registrations;
    MenuCommandMap m_menuCommands;
    FrameWebLinks m_webLinks;
    TString m_referral; // the web site's "refer" cookie, for the sign-up
    int m_serverYear = -1;
    int m_serverMonth = -1;
    FrameDialogs m_dialogs;
    std::unique_ptr<CWebDialog> m_webDialog;
    FrameSignUp m_signUp{m_dialogs.signUp};
    FrameSession m_session{*this};
    std::unique_ptr<FrameCashierHost> m_cashier;
    std::string m_replayPath;
    bool m_connectedBefore = false;
    bool m_whatsNewShown = false;
    bool m_startupDone = false;
    bool m_routing = true;
    bool m_tornDown = false;
    bool m_closing = false;
    LobbyRequests m_lobbyAsks;
};

// The frame of the running client; null before it exists and after it is gone.
CMainFrame* GetMainFrame();
