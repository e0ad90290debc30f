#pragma once
// Routes every server message that reaches the main frame, in a fixed order: the two
// table-control types, the lobby's list routers, the frame's own types, the table the
// message names, and last the lobby's ticker and the registered handlers. Keeps the account
// state that the log-in reply and its neighbours fill. GUI thread only.
#include <functional>
#include <memory>
#include <string_view>

#include "framework/tstring.h"
#include "platform/ui/message_box.h"
#include "protocol/message.h"
#include "protocol/message_sink.h"
#include "protocol/message_types.h"
#include "shell/table_windows.h"

class CommunityTools;
class LobbyView;
class TableView;
namespace ui {
class Window;
}

// What the dispatcher needs of the frame that owns it.
class DispatchHost {
public:
    virtual ~DispatchHost() = default;

    virtual LobbyView* Lobby() = 0;
    virtual CommunityTools& Tools() = 0;
    // Owner of the boxes the dispatcher shows.
    virtual ui::Window* BoxOwner() = 0;

    virtual bool IsLoginDialogVisible() = 0;
    virtual void HideLoginDialog() = 0;
    virtual bool IsSignUpVisible() = 0;
    virtual void HideSignUp() = 0;
    virtual void ShowSignUpFieldError(const TString& text) = 0;

    // Types 167 and 69: log-out entry greyed, the frame's log-out and the notice.
    virtual void OnServerLogout(const TString& reason) = 0;
    // 254, the table re-requests and the connected step.
    virtual void OnMainLinkUp() = 0;
    virtual void StopLinkLossTimer() = 0;
    virtual void StartKeepAliveTimer() = 0;
    virtual bool IsGameLinkConnected() = 0;
    virtual bool IsListLinkConnected() = 0;
    virtual void HideSplash() = 0;
    virtual void SetProgress(int percent) = 0;
    virtual void OpenTableWindow(CQZMessage& message) = 0;
    // Type 36, in the countdown box.
    virtual void ShowServerNotice(const TString& text, const TString& caption) = 0;
    // The open buy-in dialog's balance handlers (none open: nothing).
    virtual void OnBuyInBalance(CQZMessage& message) = 0;
    virtual void OnWaitingListStatus(CQZMessage& message) = 0;
    // A table's "Waiting list" asked for before the log-in: its dialog, for that table's row.
    virtual void OnTableWaitingList(const TString& table) = 0;
    virtual void OnCashierTokenReply(CQZMessage& message) = 0;
    // The machine description sent before the log-in reply is read.
    virtual void SendSystemInfo() = 0;
};

// The account state the dispatcher keeps; the frame reads and writes it.
struct FrameAccount {
    bool loginFlag = true;
    bool loggedIn = false;
    bool vip = false;
    bool cashierAvailable = false;
    bool realMoneyBlocked = false;
    bool firstListLink = true;
    TString screenName;
    TString allInsText;
    TString cashierId;
    TString exchangeRate;
    TString currency;
    TString seatRequestTable; // empty: no seat waits for the log-in
    int seatRequestSeat = -1;
    TString waitingListTable; // empty: no table's waiting list waits for the log-in
};

class MessageDispatcher {
public:
    // game and list: where the frame's own messages go (the live links unless a test records).
    MessageDispatcher(DispatchHost& host, TableWindowMap& tables, MessageSink& game = GameLinkSink(),
                      MessageSink& list = ListLinkSink());
    ~MessageDispatcher();

    // The frame's WM_APP+2 handler: takes the message and frees it unless a lobby router keeps it.
    // A box that a handler shows runs a modal loop in which further messages are dispatched;
    // whatever a handler uses after such a loop it finds again, and it stops when the
    // dispatcher itself is gone.
    void OnServerMessage(std::unique_ptr<CQZMessage> message);

    [[nodiscard]] bool RouteTableMessage(CQZMessage& message);
    // Hand the message to the lobby (which then owns it) and return true for their types;
    // otherwise leave it with the caller.
    [[nodiscard]] bool RouteLobbyMessage(std::unique_ptr<CQZMessage>& message);
    [[nodiscard]] bool RouteLobbyListMessage(std::unique_ptr<CQZMessage>& message);
    void OnLoginReply(CQZMessage& message);
    void OnDepositResult(CQZMessage& message);
    void OnAllInsText(CQZMessage& message);

    // The table-limit gate: brings an open table forward, or asks for the table when a place is
    // free, or says why not. True when a request was queued.
    bool CanJoinAnotherTable(const TString& tableName);

    // True for the types the frame's chain takes whatever the message's name: a named message
    // of these never reaches its table.
    static bool TakesEveryName(int32_t type);

    FrameAccount& Account() { return m_account; }
    const FrameAccount& Account() const { return m_account; }
    // How many OnServerMessage calls are under way (more than one inside a handler's box).
    int DispatchDepth() const { return m_state->depth; }

    // Dispatches under way, and the event-loop level of the innermost one.
    struct DispatchState {
        int depth = 0;
        int loopLevel = 0;
    };

private:
    struct FrameRoute;
    static const FrameRoute kFrameRoutes[];
    static const FrameRoute* FindFrameRoute(int32_t type);

    // The frame's own chain; false when the message ends there (type 11) or the dispatcher was
    // destroyed inside a handler.
    [[nodiscard]] bool RunFrameChain(CQZMessage& message);
    void OnServerLogout(CQZMessage& message);
    void OnPlayMoneyBalance(CQZMessage& message);
    void OnGameLinkUp(CQZMessage& message);
    void OnListLinkUp(CQZMessage& message);
    void OnWaitingListStatus(CQZMessage& message);
    void OnSeatOffer(CQZMessage& message);
    void OnOpenTable(CQZMessage& message);
    void OnWatchRefused(CQZMessage& message);
    void OnServerNotice(CQZMessage& message);
    void OnPlayerInfo(CQZMessage& message);
    void OnManagerChat(CQZMessage& message);
    void OnCashierAvailable(CQZMessage& message);
    void OnDepositApproved(CQZMessage& message);
    void OnDepositFailed(CQZMessage& message);
    void OnAvatarSaved(CQZMessage& message);
    void OnCashierToken(CQZMessage& message);
    void OpenHandHistoryLog();
    // Sends a new message on the game link; false when it was not queued.
    bool SendGame(int32_t type, const TString& name = TString(), const char* key = nullptr,
                  const char* value = nullptr);
    // The open tables in name order; none after the dispatcher went inside a visit, and then
    // false.
    bool ForEachOpenTable(const std::function<void(const TString& name, TableView& table)>& visit);
    // A box over the frame's box owner. False when the dispatcher was destroyed while it was
    // open: the caller returns at once.
    bool Box(std::string_view text, std::string_view caption, ui::Buttons buttons = ui::Buttons::Ok,
             ui::Icon icon = ui::Icon::None);

    DispatchHost& m_host;
    TableWindowMap& m_tables;
    MessageSink& m_game;
    MessageSink& m_list;
    FrameAccount m_account;
    std::shared_ptr<DispatchState> m_state = std::make_shared<DispatchState>();
};

// Sends a new message on the game link; false when it was not queued.
bool SendGameMessage(int32_t type, const TString& name = TString(), const char* key = nullptr,
                     const char* value = nullptr);

// Type 254 with "S" = the skin id and "R" = "1" on a reconnection, else "0".
std::unique_ptr<CQZMessage> CreateType254Request(const TString& skinId, bool reconnect);
