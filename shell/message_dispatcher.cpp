/*
 * Routes each server message to whoever must act on it, one step at a time: two table prompts, the
 * lobby's lists, the route table of the frame's own handlers, the table window the message names,
 * the news strips, and last the general handlers. A step that uses a message up ends its route,
 * and the list steps also take ownership of it. Handlers may open a modal box, whose event loop
 * can dispatch further messages or see the dispatcher destroyed, so code that runs after one first
 * checks a weak pointer to the shared dispatch state. What the replies say about the player is
 * kept in the account, which later handlers and the windows read.
 */
#include "shell/message_dispatcher.h"

#include <QThread>
#include <algorithm>
#include <array>
#include <climits>
#include <cassert>
#include <unistd.h>
#include <utility>

#include "gfx/ticker_controller.h"
#include "platform/ui/message_box.h"
#include "protocol/message_field.h"
#include "protocol/message_handlers.h"
#include "shell/brand_texts.h"
#include "shell/cashier/currency_names.h"
#include "shell/community_tools.h"
#include "shell/lobby_view.h"
#include "shell/player_folder.h"
#include "shared/table_view.h"
#include "shell/settings_save.h"

namespace {

constexpr const char* kAvatarSavedText =
    "Your avatar selection was successfully saved.\r\nClick 'Zevozo' to start playing poker.\r\n"
    "Click 'Cashier' for all your real money transactions\r\n\r\nIf you have any questions, "
    "please click 'Manager' for live chat with our staff.";
constexpr const char* kHandHistoryErrorText =
    "There was a problem reading the hand history log file.\n\nYour hand history has been "
    "archived out to disk for future reference, however.\nIn order to view your archived hand "
    "histories, select Hand History from the\nOptions menu and click the \"View Archive\" "
    "button at the bottom of the dialog.";

// For keys whose mere presence counts, such as "P" of an approved deposit; the value read is
// thrown away.
bool Has(const CQZMessage& message, const char* key)
{
    TString ignored;
    return message.Get(key, ignored);
}

// A key's value; empty when absent.
TString Value(const CQZMessage& message, const char* key)
{
    TString value;
    message.Get(key, value);
    return value;
}

// A field's decimal number alone, as every handler reads one: a garbled or overflowing value
// counts as absent rather than as whatever its leading digits say.
bool ReadNumber(const CQZMessage& message, const char* key, long& out)
{
    // The whole range of long is let through, so a caller that needs a narrower one checks it
    // itself, as the rebuy prompt does with "T".
    return ReadInt<long>(message, key, LONG_MIN, LONG_MAX, out);
}

// The list types of one kind in the lobby's family order.
constexpr std::array<int32_t, kListFamilyCount> FamilyTypes(ListKind kind)
{
    std::array<int32_t, kListFamilyCount> types{};
    for (int i = 0; i < kListFamilyCount; ++i)
        types[i] = ListTypeOf(kind, i);
    return types;
}

// Entry i of each of these arrays is the type for family i, so the position FamilyIndex finds goes
// straight into ListFamily.
constexpr auto kRingLists = FamilyTypes(ListKind::kRingList);
constexpr auto kPlayerLists = FamilyTypes(ListKind::kTablePlayers);
constexpr auto kWaitingLists = FamilyTypes(ListKind::kTableWaiting);
// These types share one lobby handler, which gets the message alone and no family, so their order
// here does not matter to the lookup. Tourney details are taken for family 0 only.
constexpr int32_t kTourneyLists[] = {msgtype::kLegacyTourneyList1,
                                     msgtype::kLegacyTourneyList2,
                                     msgtype::kLegacyTourneyList3,
                                     ListTypeOf(ListKind::kSttList, 0),
                                     ListTypeOf(ListKind::kSttPlayers, 0),
                                     ListTypeOf(ListKind::kMttList, 0),
                                     ListTypeOf(ListKind::kTourneyDetails, 0),
                                     msgtype::kRegisteredTourneys,
                                     ListTypeOf(ListKind::kSttList, 1),
                                     ListTypeOf(ListKind::kSttPlayers, 1),
                                     ListTypeOf(ListKind::kMttList, 1),
                                     ListTypeOf(ListKind::kSttList, 2),
                                     ListTypeOf(ListKind::kSttPlayers, 2),
                                     ListTypeOf(ListKind::kMttList, 2)};

// 0 is a valid family, so callers must test for i >= 0 and not for a non-zero result; -1 means the
// type is not in this array.
int FamilyIndex(int32_t type, const std::array<int32_t, kListFamilyCount>& types)
{
    for (int i = 0; i < kListFamilyCount; ++i)
        if (types[i] == type)
            return i;
    return -1;
}

// Wraps a LobbyView member as a plain function, one instance per handler, because the lobby field
// of a FrameRoute is an ordinary function pointer.
template <auto handler>
void ToLobby(LobbyView& lobby, CQZMessage& message)
{
    (lobby.*handler)(message);
}

std::unique_ptr<CQZMessage> NewMessage(int32_t type, const TString& name, const char* key, const char* value)
{
    auto message = std::make_unique<CQZMessage>(type, name);
    // Without a key the message goes out with no field set here; a key with a null value is sent
    // with an empty string.
    if (key)
        message->Set(key, value ? value : "");
    return message;
}

// Counts one dispatch under way for as long as it runs. It holds the dispatcher's state only
// weakly, so it also tells whether the dispatcher was destroyed inside a handler.
class DispatchScope {
public:
    explicit DispatchScope(const std::shared_ptr<MessageDispatcher::DispatchState>& state) : m_state(state)
    {
        // Messages are dispatched again only from a modal loop that a handler started (a box, a
        // dialog), never by a handler calling back in: each nested dispatch runs a loop deeper.
        const int level = QThread::currentThread()->loopLevel();
        // For example, a handler running at loop level 1 opens a box whose loop runs at level 2: a
        // message dispatched there passes, as 2 > 1. A handler calling OnServerMessage directly
        // would still be at level 1 and fail.
        assert(state->depth == 0 || level > state->loopLevel);
        ++state->depth;
        // The enclosing dispatch's level is kept so that the destructor can put it back, which
        // leaves the levels right for the next message the outer loop brings.
        m_outerLevel = std::exchange(state->loopLevel, level);
    }
    ~DispatchScope()
    {
        // When a handler destroyed the dispatcher its state went too, and there is nothing left to
        // restore.
        if (const auto state = m_state.lock()) {
            --state->depth;
            state->loopLevel = m_outerLevel;
        }
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

    bool Gone() const { return m_state.expired(); }

private:
    // This must stay weak: a shared pointer here would keep the state alive for the whole
    // dispatch, and Gone() could not report the dispatcher's end.
    std::weak_ptr<MessageDispatcher::DispatchState> m_state;
    int m_outerLevel = 0;
};

} // namespace

// One entry per type of the frame's own chain. Exactly one of own and lobby is set, except
// for the keep-alive, which ends the route with neither.
struct MessageDispatcher::FrameRoute {
    int32_t type;
    bool everyName; // else taken only from a message without a name
    void (MessageDispatcher::*own)(CQZMessage&);
    void (*lobby)(LobbyView&, CQZMessage&); // skipped while there is no lobby
};

// In the chain's order; the named-table step and the tests read the same table.
const MessageDispatcher::FrameRoute MessageDispatcher::kFrameRoutes[] = {
    {msgtype::kLogin, true, &MessageDispatcher::OnLoginReply, nullptr},
    {msgtype::kLoggedOut, true, &MessageDispatcher::OnServerLogout, nullptr},
    {msgtype::kLogout, true, &MessageDispatcher::OnServerLogout, nullptr},
    {msgtype::kListPollInterval, true, nullptr, &ToLobby<&LobbyView::OnListPollInterval>},
    {msgtype::kLobbyChat, true, nullptr, &ToLobby<&LobbyView::OnLobbyChat>},
    {msgtype::kPlayMoneyBalance, true, &MessageDispatcher::OnPlayMoneyBalance, nullptr},
    {msgtype::kDepositResult, true, &MessageDispatcher::OnDepositResult, nullptr},
    {msgtype::kGameLinkUp, true, &MessageDispatcher::OnGameLinkUp, nullptr},
    {msgtype::kListLinkUp, true, &MessageDispatcher::OnListLinkUp, nullptr},
    {msgtype::kWaitingListStatus, true, &MessageDispatcher::OnWaitingListStatus, nullptr},
    {msgtype::kAllInsText, true, &MessageDispatcher::OnAllInsText, nullptr},
    {msgtype::kSeatOffer, true, &MessageDispatcher::OnSeatOffer, nullptr},
    {msgtype::kOpenTable, true, &MessageDispatcher::OnOpenTable, nullptr},
    {msgtype::kWatchRefused, true, &MessageDispatcher::OnWatchRefused, nullptr},
    {msgtype::kServerTimeAndMessage, true, nullptr, &ToLobby<&LobbyView::OnServerTimeAndMessage>},
    {msgtype::kProfileItems, true, nullptr, &ToLobby<&LobbyView::OnProfileItems>},
    {msgtype::kProfileSaveResult, true, nullptr, &ToLobby<&LobbyView::OnProfileSaveResult>},
    {msgtype::kAvatarIndex, true, nullptr, &ToLobby<&LobbyView::OnAvatarIndex>},
    {msgtype::kServerKeepAlive, true, nullptr, nullptr},
    {msgtype::kServerNotice, false, &MessageDispatcher::OnServerNotice, nullptr},
    {msgtype::kPingTime, false, nullptr, &ToLobby<&LobbyView::OnPingTime>},
    {msgtype::kPlayerInfo, false, &MessageDispatcher::OnPlayerInfo, nullptr},
    {msgtype::kPlayersOnline, false, nullptr, &ToLobby<&LobbyView::OnPlayersOnline>},
    {msgtype::kManagerChat, false, &MessageDispatcher::OnManagerChat, nullptr},
    {msgtype::kCashierAvailable, false, &MessageDispatcher::OnCashierAvailable, nullptr},
    {msgtype::kDepositApproved, false, &MessageDispatcher::OnDepositApproved, nullptr},
    {msgtype::kDepositFailed, false, &MessageDispatcher::OnDepositFailed, nullptr},
    {msgtype::kAvatarSaved, false, &MessageDispatcher::OnAvatarSaved, nullptr},
    {msgtype::kCashierToken, false, &MessageDispatcher::OnCashierToken, nullptr},
};

// Null means the frame has no entry for the type; the message then simply continues along the
// route.
const MessageDispatcher::FrameRoute* MessageDispatcher::FindFrameRoute(int32_t type)
{
    for (const FrameRoute& route : kFrameRoutes)
        if (route.type == type)
            return &route;
    return nullptr;
}

// Such messages belong to the frame even when they carry a table's name, so OnServerMessage does
// not offer them to that table as well. A named kOpenTable runs OnOpenTable and skips the table; a
// named kServerNotice skips the frame's entry and goes to the table.
bool MessageDispatcher::TakesEveryName(int32_t type)
{
    const FrameRoute* route = FindFrameRoute(type);
    return route && route->everyName;
}

// For callers that have no dispatcher at hand: it sends through GameLinkSink(), while SendGame
// uses the sink the dispatcher was constructed with. The result is the sink's answer.
bool SendGameMessage(int32_t type, const TString& name, const char* key, const char* value)
{
    return GameLinkSink().Send(NewMessage(type, name, key, value));
}

MessageDispatcher::MessageDispatcher(DispatchHost& host, TableWindowMap& tables, MessageSink& game, MessageSink& list)
    : m_host(host), m_tables(tables), m_game(game), m_list(list)
{}

MessageDispatcher::~MessageDispatcher() = default;

bool MessageDispatcher::SendGame(int32_t type, const TString& name, const char* key, const char* value)
{
    return m_game.Send(NewMessage(type, name, key, value));
}

// The result does not tell which button was pressed: false means the dispatcher was destroyed
// while the box was open. A caller that touches any member afterwards must return on false.
bool MessageDispatcher::Box(std::string_view text, std::string_view caption, ui::Buttons buttons, ui::Icon icon)
{
    const std::weak_ptr<DispatchState> life = m_state;
    ui::MessageBox(m_host.BoxOwner(), text, caption, buttons, icon);
    return !life.expired();
}

// A visit may end in the destruction of the dispatcher. The remaining visits then do nothing, and
// false tells the caller to leave without touching a member.
bool MessageDispatcher::ForEachOpenTable(const std::function<void(const TString& name, TableView& table)>& visit)
{
    const std::weak_ptr<DispatchState> life = m_state;
    m_tables.ForEach([&](const TString& name, TableView& table) {
        if (!life.expired())
            visit(name, table);
    });
    return !life.expired();
}

void MessageDispatcher::OnServerMessage(std::unique_ptr<CQZMessage> message)
{
    const DispatchScope scope(m_state);
    if (!message || message->Type() == -1)
        return;
    if (RouteTableMessage(*message))
        return;
    // Both steps take the pointer by reference and move from it only when they return true. After
    // a false the message is still whole for the next step; after a true it is gone, so the route
    // has to end here.
    if (RouteLobbyMessage(message) || RouteLobbyListMessage(message))
        return;
    // The chain returns false for the keep-alive and when one of the dispatcher's own handlers
    // destroyed it. The lobby's handlers report no such end, so the scope is asked as well.
    if (!RunFrameChain(*message) || scope.Gone())
        return;

    // A name with no open table is no error: the message goes on to the later steps. A table ends
    // the route by returning false from OnTableMessage.
    if (!message->Name().empty() && !TakesEveryName(message->Type())) {
        if (TableView* table = m_tables.Find(message->Name())) {
            if (!table->OnTableMessage(*message) || scope.Gone())
                return;
        }
    }
    // News and alerts go to every news strip, the tables' among them.
    if (message->Type() == msgtype::kNews)
        CTickerController::Instance().OnNews(message->Fields());
    else if (message->Type() == msgtype::kAlert)
        CTickerController::Instance().OnAlert(message->Fields());
    // A table or the frame's chain may have closed the lobby meanwhile: ask again.
    if (LobbyView* lobby = m_host.Lobby())
        lobby->OnTickerMessage(*message);
    // The strips and the lobby have just run code of their own. The message itself outlives the
    // dispatcher, as this function's parameter owns it.
    if (scope.Gone())
        return;
    // Messages that the frame's chain has already handled arrive here too: a log-in reply, for
    // instance, runs OnLoginReply first and then reaches these handlers.
    DispatchMessageToHandlers(*message);
}
bool MessageDispatcher::RouteTableMessage(CQZMessage& message)
{
    long value = 0;
    if (message.Type() == msgtype::kChipButtons) {
        TableView* table = m_tables.Find(message.Name());
        // A prompt with an unreadable number or for a table that is not open is not used up, so it
        // stays on the route.
        if (!ReadNumber(message, "RB", value) || !table)
            return false;
        table->SetChipButtons(value != 0);
        return true;
    }
    if (message.Type() == msgtype::kRebuyPrompt) {
        TableView* table = m_tables.Find(message.Name());
        if (!ReadNumber(message, "T", value) || !table)
            return false;
        // Values outside 0 to 9999 become 60: -1 and 10000 both do, while 0 and 9999 stay. This
        // also makes the cast to int below lossless.
        if (value < 0 || value > 9999)
            value = 60;
        // "AO" is optional, unlike "T": the prompt is shown whether or not it can be read.
        long addOn = 0;
        ReadNumber(message, "AO", addOn);
        table->ShowRebuyPrompt(addOn != 0, int(value));
        return true;
    }
    return false;
}

bool MessageDispatcher::RouteLobbyMessage(std::unique_ptr<CQZMessage>& message)
{
    LobbyView* lobby = m_host.Lobby();
    // Without a lobby the lists are not used up here, and the message goes on as any other would.
    if (!lobby)
        return false;
    const int32_t type = message->Type();
    if (const int i = FamilyIndex(type, kRingLists); i >= 0) {
        lobby->OnRingGameList(ListFamily(i), std::move(message));
        return true;
    }
    if (const int i = FamilyIndex(type, kPlayerLists); i >= 0) {
        lobby->OnTablePlayerList(ListFamily(i), std::move(message));
        return true;
    }
    if (const int i = FamilyIndex(type, kWaitingLists); i >= 0) {
        lobby->OnTableWaitingList(ListFamily(i), std::move(message));
        return true;
    }
    return false;
}

bool MessageDispatcher::RouteLobbyListMessage(std::unique_ptr<CQZMessage>& message)
{
    LobbyView* lobby = m_host.Lobby();
    if (!lobby)
        return false;
    for (const int32_t type : kTourneyLists) {
        if (message->Type() == type) {
            // The message is null after the move, so the loop must not go round again and read its
            // type.
            lobby->OnTourneyListMessage(std::move(message));
            return true;
        }
    }
    return false;
}

// True lets the message go on to the later steps, also after a handler has run; false ends the
// route.
bool MessageDispatcher::RunFrameChain(CQZMessage& message)
{
    const FrameRoute* route = FindFrameRoute(message.Type());
    // A message with a name whose type is taken only without one is left for the table of that
    // name.
    if (!route || (!route->everyName && !message.Name().empty()))
        return true;
    if (route->own) {
        // The pointer is a local copy, so it can still be asked after the handler has destroyed
        // the dispatcher and its members.
        const std::weak_ptr<DispatchState> life = m_state;
        (this->*route->own)(message);
        return !life.expired();
    }
    if (!route->lobby)
        return false; // the keep-alive ends here
    if (LobbyView* lobby = m_host.Lobby())
        route->lobby(*lobby, message);
    return true;
}

void MessageDispatcher::OnServerLogout(CQZMessage& message)
{
    // Serves both log-out types. A message without "REASON" reaches the host with an empty text.
    m_account.loginFlag = false;
    m_host.OnServerLogout(Value(message, "REASON"));
}

void MessageDispatcher::OnPlayMoneyBalance(CQZMessage& message)
{
    if (LobbyView* lobby = m_host.Lobby())
        lobby->OnPlayMoneyBalance(message);
    m_host.OnBuyInBalance(message);
}

void MessageDispatcher::OnWaitingListStatus(CQZMessage& message)
{
    long count = 0;
    // A garbled count leaves the last known one in place, but the host still gets the message for
    // its dialog.
    if (ReadNumber(message, "R", count))
        m_tables.SetWaitingListCount(count);
    m_host.OnWaitingListStatus(message);
}

void MessageDispatcher::OnOpenTable(CQZMessage& message)
{
    // Releases the request that CanJoinAnotherTable counted. This comes before the name is looked
    // at, because an answer without a table is an answer too.
    m_tables.DropRequestInFlight();
    if (!message.Name().empty())
        m_host.OpenTableWindow(message);
    else
        m_host.SetProgress(100); // no window comes: the progress must not stay up
}

void MessageDispatcher::OnWatchRefused(CQZMessage&)
{
    m_tables.DropRequestInFlight();
    // The progress is finished before the box, which blocks until the player dismisses it.
    m_host.SetProgress(100);
    Box("Please wait until the current hand is over before trying to watch this table", "Please wait", ui::Buttons::Ok,
        ui::Icon::Exclamation);
}

void MessageDispatcher::OnServerNotice(CQZMessage& message)
{
    TString caption;
    if (!message.Get("C", caption))
        caption = "Attention";
    m_host.ShowServerNotice(Value(message, "T"), caption);
}

void MessageDispatcher::OnPlayerInfo(CQZMessage& message)
{
    // The reply carries no name when it gets here, so nothing tells which table it is for, and
    // each open table is offered it.
    ForEachOpenTable([&](const TString&, TableView& table) { table.OnPlayerInfoReply(message); });
}

void MessageDispatcher::OnManagerChat(CQZMessage& message)
{
    m_host.Tools().ManagerChat().OnManagerChatMessage(message);
}

void MessageDispatcher::OnAvatarSaved(CQZMessage&)
{
    Box(kAvatarSavedText, "Avatar saved");
}

void MessageDispatcher::OnCashierToken(CQZMessage& message)
{
    m_host.OnCashierTokenReply(message);
}

void MessageDispatcher::OnSeatOffer(CQZMessage& message)
{
    LobbyView* lobby = m_host.Lobby();
    if (!lobby)
        return;
    // Below the limit the lobby deals with the offer. At the limit the player is told first, and
    // the seat is declined once the box is closed.
    if (m_tables.Count() < TableWindowMap::kMaxTables) {
        lobby->OnSeatOffer(message);
        return;
    }
    if (!Box("You already have the maximum number of tables open.\nPlease close one of the "
             "tables if you would like to be put on a waiting list.",
             "Table limit reached..."))
        return;
    SendGame(msgtype::kSeatDecline, message.Name());
}

void MessageDispatcher::OnCashierAvailable(CQZMessage& message)
{
    // "C" may be missing: the cashier counts as available because the message came, with or
    // without an id.
    message.Get("C", m_account.cashierId);
    m_account.cashierAvailable = true;
    if (LobbyView* lobby = m_host.Lobby())
        lobby->UpdateMenuLoginState(true);
    SendGame(msgtype::kBalanceRequest);
}

void MessageDispatcher::OnDepositApproved(CQZMessage& message)
{
    // Asked for before the box, so that the new balance does not wait for the player to close it.
    SendGame(msgtype::kBalanceRequest);
    // With "A" as 50 and "R" as 123 the box reads "Your deposit request for 50 has been approved."
    // and, on the next line, "Reference number: 123". Without them it is the plain sentence.
    std::string text = "Your deposit request";
    if (const TString a = Value(message, "A"); !a.empty())
        text += " for " + ToStd(a);
    text += " has been approved.";
    if (const TString r = Value(message, "R"); !r.empty())
        text += "\r\nReference number: " + ToStd(r);
    if (Has(message, "P"))
        text += "\r\n\r\nThank you for participating in our promotion!";
    Box(text, "Money deposited");
}

void MessageDispatcher::OnDepositFailed(CQZMessage& message)
{
    std::string text = "There was a problem with your deposit request.";
    if (const TString e = Value(message, "E"); !e.empty())
        text += " Error message:\r\n\r\n" + ToStd(e);
    text += ToStd(Brand().cashierErrorTail);
    Box(text, "Deposit failed");
}

void MessageDispatcher::OnDepositResult(CQZMessage& message)
{
    // A failed deposit goes to the buy-in dialog only; the lobby's balance and the account's rate
    // and currency are left alone.
    if (!Value(message, "ERRORDESC").empty()) {
        m_host.OnBuyInBalance(message);
        return;
    }
    if (LobbyView* lobby = m_host.Lobby())
        lobby->OnCashierBalance(message);
    m_host.OnBuyInBalance(message);
    message.Get("EXCHANGERATE", m_account.exchangeRate);
    TString code;
    // The account keeps the symbol, not the code. A result without a code leaves the last symbol
    // in place.
    if (message.Get("CURRENCYCODE", code))
        m_account.currency = TString(GetCurrencySymbol(ToStd(code)).c_str());
}

void MessageDispatcher::OnAllInsText(CQZMessage& message)
{
    // The text goes into the account before any table is visited, since ShowAllInsLine is passed
    // only the flag.
    if (!message.Get("C", m_account.allInsText))
        return;
    ForEachOpenTable([](const TString&, TableView& table) {
        if (table.IsSeated())
            table.ShowAllInsLine(true);
    });
}

void MessageDispatcher::OnGameLinkUp(CQZMessage&)
{
    // The lobby chat is subscribed to again on each new game link, but only while tab 1 is the
    // current one.
    if (LobbyView* lobby = m_host.Lobby(); lobby && lobby->GetCurrentTab() == 1)
        SendGame(msgtype::kLobbyChatSubscription, TString(), "LC", "1");
    m_host.StopLinkLossTimer();
    // Table requests in flight died with the old link; their answers will never come.
    m_tables.Places().requestsInFlight = 0;
    m_host.OnMainLinkUp();
    m_host.StartKeepAliveTimer();
    // The splash goes when both links are up. They may come up in either order, so each link's
    // handler checks the other, and the later one hides it.
    if (m_host.IsListLinkConnected())
        m_host.HideSplash();
}

void MessageDispatcher::OnListLinkUp(CQZMessage&)
{
    // The hello and the request for all lists go out once, as long as the flag is not set again; a
    // list link that comes back does not repeat them here. The flag is cleared even when there is
    // no lobby yet.
    if (m_account.firstListLink) {
        m_list.Send(std::make_unique<CQZMessage>(msgtype::kListHello));
        if (LobbyView* lobby = m_host.Lobby())
            lobby->RequestAllLists();
        m_account.firstListLink = false;
    }
    if (m_host.IsGameLinkConnected())
        m_host.HideSplash();
}
void MessageDispatcher::OnLoginReply(CQZMessage& message)
{
    // Sent for every log-in reply, before the result is looked at, so a refused log-in sends it
    // too.
    m_host.SendSystemInfo();
    TString result;
    if (!message.Get("R", result))
        return;

    message.Get("A", m_account.allInsText);
    CommunityTools& tools = m_host.Tools();
    tools.Buddies().MuteBuddyNoticesAfterLogin();
    // Only "ALL" turns the setting on and any other value turns it off; a reply without "BA"
    // leaves it unchanged.
    if (TString ba; message.Get("BA", ba))
        tools.Buddies().SetBuddyPrivacy(ba == TString("ALL"));

    // Any result but "O" is a refusal. Its text goes to a box over the log-in dialog or into the
    // sign-up form, whichever is visible. The account's screen name is not touched, so the log
    // opened below is still that of the last name.
    if (!(result == TString("O"))) {
        const TString text = Value(message, "M");
        if (m_host.IsLoginDialogVisible()) {
            if (!Box(ToStd(text), "Login", ui::Buttons::Ok, ui::Icon::Stop))
                return;
        } else if (m_host.IsSignUpVisible())
            m_host.ShowSignUpFieldError(text);
        OpenHandHistoryLog();
        return;
    }

    // Another account than the last one: nothing the last one was told carries over (its
    // cashier, its buddies and their alerts); the same account keeps its buddies across log-ins.
    if (TString name; message.Get("N", name) && !m_account.screenName.empty() && !(name == m_account.screenName)) {
        // This has to run before "C" and "VIP" are read below, or it would wipe what the new
        // account was just given.
        m_account.cashierId = TString();
        m_account.cashierAvailable = false;
        m_account.vip = false;
        m_account.exchangeRate = TString();
        m_account.currency = TString();
        tools.Buddies().ForgetBuddies();
        CTickerController::Instance().ClearAlerts();
        if (LobbyView* lobby = m_host.Lobby())
            lobby->ForgetLastAccount();
    }
    if (message.Get("C", m_account.cashierId)) {
        // An id in which "BIN" is found is dropped, and so does not make the cashier available
        // below.
        if (m_account.cashierId.Find("BIN", 0, 3) != TString::npos)
            m_account.cashierId = TString();
    }
    // The flag is only ever turned on here: for the same account, a cashier announced earlier
    // stays available when this reply brings no id.
    if (!m_account.cashierId.empty())
        m_account.cashierAvailable = true;
    if (TString vip; message.Get("VIP", vip))
        m_account.vip = vip == TString("1");
    m_account.loggedIn = true;
    // Stored only now, because the test for another account above needs the previous name. The
    // statistics, the lobby and the hand-history log below all use the new one.
    message.Get("N", m_account.screenName);
    // The news strips of the lobby and the tables take the server's news from the log-in on.
    CTickerController::Instance().StartTickerController();

    tools.Stats().LoadGameStats(m_account.screenName);
    tools.Stats().RestoreStatsSelections();
    if (LobbyView* lobby = m_host.Lobby())
        lobby->OnLoginWelcome(m_account.screenName);

    const bool stillHere = ForEachOpenTable([this](const TString& name, TableView& table) {
        table.ShowWaitingListButton();
        table.OnLogin();
        if (!table.IsSeated())
            return;
        // Tables can still be open from before the log-in. For each one with a seat the rejoin
        // goes out first, then the state of its sit-out box.
        SendGame(msgtype::kRejoin, name);
        const char* sitOut = table.IsSitOutNextHandTicked() ? "1" : "0";
        // The two kinds differ in both type and key: a ticked box at a table of type 2 or 3 sends
        // kSitOutTourney with "A" as 1, at any other table kSitOut with "S" as 1.
        if (table.TableType() == 2 || table.TableType() == 3)
            SendGame(msgtype::kSitOutTourney, name, "A", sitOut);
        else
            SendGame(msgtype::kSitOut, name, "S", sitOut);
    });
    if (!stillHere)
        return;

    // Item 4 depends on the cashier, item 6 on the log-in alone. The lobby is asked for again
    // rather than kept from above, since the tables have run code in between.
    if (LobbyView* lobby = m_host.Lobby()) {
        if (m_account.cashierAvailable)
            lobby->EnableMenuItem(4, true);
        lobby->EnableMenuItem(6, true);
    }
    tools.Chat().EnableChatInput();

    // Only a log-in that came through the sign-up dialog goes on to the profile set-up.
    if (m_host.IsLoginDialogVisible()) {
        m_host.HideLoginDialog();
    } else if (m_host.IsSignUpVisible()) {
        m_host.HideSignUp();
        if (LobbyView* lobby = m_host.Lobby())
            lobby->PromptProfileSetup();
    }

    // A seat that waits for a table not (yet) open keeps waiting; the rest of the reply still
    // runs, so the blocked flag and the hand-history log are never left stale.
    if (!m_account.seatRequestTable.empty()) {
        if (TableView* table = m_tables.Find(m_account.seatRequestTable)) {
            // The request is answered before the sit-down, which may open the buy-in dialog.
            const int seat = m_account.seatRequestSeat;
            // Cleared before SitDown, whose dialog runs an event loop: another log-in reply
            // handled in there would otherwise find the same request and act on it again.
            m_account.seatRequestTable = TString();
            const std::weak_ptr<DispatchState> life = m_state;
            table->SitDown(seat);
            if (life.expired())
                return;
        }
    }

    TString rs;
    // Set anew by each accepted log-in: only "RS" as 1 blocks, and a reply without it lifts an
    // earlier block.
    m_account.realMoneyBlocked = message.Get("RS", rs) && rs == TString("1");
    OpenHandHistoryLog();
    const std::weak_ptr<DispatchState> life = m_state;
    TellSettingsDamage(m_host.BoxOwner());
    if (life.expired())
        return;
    // Last, as its dialog is modal: the account is whole by then.
    if (!m_account.waitingListTable.empty())
        m_host.OnTableWaitingList(std::exchange(m_account.waitingListTable, TString()));
}

void MessageDispatcher::OpenHandHistoryLog()
{
    // Does nothing when no path can be had for the screen name.
    std::string path;
    if (!PlayerHandHistoryPath(m_account.screenName, path))
        return;
    CommunityHandHistory& history = m_host.Tools().HandHistoryPage();
    // The check fails for a missing file as well as for an unreadable one. Creating an empty log
    // gives a player's first log-in a file to load.
    if (::access(path.c_str(), R_OK) != 0)
        history.CreateEmptyLog(path);
    if (!history.LoadLog(path))
        Box(kHandHistoryErrorText, "Hand History Error");
}

// True only when a request for the table has actually been sent. A table that is already open is
// brought forward and still gives false, since there is nothing to wait for.
bool MessageDispatcher::CanJoinAnotherTable(const TString& tableName)
{
    switch (m_tables.CheckJoin(tableName)) {
    case TableJoin::kAlreadyOpen:
        if (TableView* table = m_tables.Find(tableName))
            table->BringForward();
        return false;
    case TableJoin::kRequest:
        // A request that never left counts for nothing: no answer will come to release it.
        if (!SendGame(msgtype::kTableRequest, tableName))
            return false;
        // Given back when kOpenTable or kWatchRefused answers, or set to 0 when a new game link
        // comes up. Each request sent must be counted exactly once for that to balance.
        ++m_tables.Places().requestsInFlight;
        // The same answers take the progress from 25 on: a refusal, or a reply that names no
        // table, sets it to 100.
        m_host.SetProgress(25);
        return true;
    case TableJoin::kWaitingListFull:
        Box("Please either close a table or remove one of the items from the waiting list before "
            "opening another table.",
            "Table limit reached...", ui::Buttons::Ok, ui::Icon::Stop);
        return false;
    case TableJoin::kTooManyTables:
        Box("Please close at least one table window before joining another.", "Too many tables", ui::Buttons::Ok,
            ui::Icon::Stop);
        return false;
    }
    return false;
}

// Only builds the message; the caller owns it and has to send it. "R" tells a reconnect (1) from a
// first connection (0).
std::unique_ptr<CQZMessage> CreateType254Request(const TString& skinId, bool reconnect)
{
    auto message = std::make_unique<CQZMessage>(msgtype::kSkinHello);
    message->Set("S", skinId);
    message->Set("R", reconnect ? "1" : "0");
    return message;
}
