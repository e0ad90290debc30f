#include "shell/message_dispatcher.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>

#include "platform/ui/message_box.h"
#include "protocol/connection_link.h"
#include "protocol/message_handlers.h"
#include "shell/brand_texts.h"
#include "shell/community_tools.h"
#include "shell/lobby_view.h"
#include "shell/player_folder.h"
#include "shell/table_view.h"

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

std::string S(const TString& t) { return std::string(t.c_str(), t.length()); }

bool Has(const CQZMessage& message, const char* key) {
  TString ignored;
  return message.Get(key, ignored);
}

// A key's value; empty when absent.
TString Value(const CQZMessage& message, const char* key) {
  TString value;
  message.Get(key, value);
  return value;
}

bool ReadInt(const CQZMessage& message, const char* key, long& out) {
  TString value;
  if (!message.Get(key, value)) return false;
  out = std::strtol(value.c_str(), nullptr, 10);
  return true;
}

// The list types of one kind in the lobby's family order.
constexpr std::array<int32_t, kListFamilyCount> FamilyTypes(ListKind kind) {
  std::array<int32_t, kListFamilyCount> types{};
  for (int i = 0; i < kListFamilyCount; ++i) types[i] = ListTypeOf(kind, i);
  return types;
}

constexpr auto kRingLists = FamilyTypes(ListKind::kRingList);
constexpr auto kPlayerLists = FamilyTypes(ListKind::kTablePlayers);
constexpr auto kWaitingLists = FamilyTypes(ListKind::kTableWaiting);
constexpr int32_t kTourneyLists[] = {
    msgtype::kLegacyTourneyList1,           msgtype::kLegacyTourneyList2,
    msgtype::kLegacyTourneyList3,           ListTypeOf(ListKind::kSttList, 0),
    ListTypeOf(ListKind::kSttPlayers, 0),   ListTypeOf(ListKind::kMttList, 0),
    ListTypeOf(ListKind::kTourneyDetails, 0), msgtype::kRegisteredTourneys,
    ListTypeOf(ListKind::kSttList, 1),      ListTypeOf(ListKind::kSttPlayers, 1),
    ListTypeOf(ListKind::kMttList, 1),      ListTypeOf(ListKind::kSttList, 2),
    ListTypeOf(ListKind::kSttPlayers, 2),   ListTypeOf(ListKind::kMttList, 2)};

int FamilyIndex(int32_t type, const std::array<int32_t, kListFamilyCount>& types) {
  for (int i = 0; i < kListFamilyCount; ++i)
    if (types[i] == type) return i;
  return -1;
}

}  // namespace

bool SendGameMessage(int32_t type, const TString& name, const char* key, const char* value) {
  auto message = std::make_unique<CQZMessage>(type, name);
  if (key) message->Set(key, value ? value : "");
  return SendToCommThread(std::move(message), false);
}

void MessageDispatcher::OnServerMessage(std::unique_ptr<CQZMessage> message) {
  if (!message || message->Type() == -1) return;
  if (RouteTableMessage(*message)) return;
  if (RouteLobbyMessage(message) || RouteLobbyListMessage(message)) return;
  if (!RunFrameChain(*message)) return;

  if (!message->Name().empty()) {
    const int32_t t = message->Type();
    using namespace msgtype;
    const bool frameType = t == kLogin || t == kLoggedOut || t == kLogout || t == kListPollInterval ||
                           t == kLobbyChat || t == kPlayMoneyBalance || t == kDepositResult ||
                           t == kGameLinkUp || t == kListLinkUp || t == kWaitingListStatus ||
                           t == kAllInsText || t == kSeatOffer || t == kOpenTable || t == kWatchRefused ||
                           t == kServerTimeAndMessage || t == kProfileItems || t == kProfileSaveResult ||
                           t == kAvatarIndex;
    if (!frameType) {
      if (TableView* table = m_tables.Find(message->Name())) {
        if (!table->OnTableMessage(*message)) return;
      }
    }
  }
  // A table or the frame's chain may have closed the lobby meanwhile: ask again.
  if (LobbyView* lobby = m_host.Lobby()) lobby->OnTickerMessage(*message);
  DispatchMessageToHandlers(*message);
}

bool MessageDispatcher::RouteTableMessage(CQZMessage& message) {
  long value = 0;
  if (message.Type() == msgtype::kChipButtons) {
    TableView* table = m_tables.Find(message.Name());
    if (!ReadInt(message, "RB", value) || !table) return false;
    table->SetChipButtons(value != 0);
    return true;
  }
  if (message.Type() == msgtype::kRebuyPrompt) {
    TableView* table = m_tables.Find(message.Name());
    if (!ReadInt(message, "T", value) || !table) return false;
    if (value < 0 || value > 9999) value = 60;
    long addOn = 0;
    ReadInt(message, "AO", addOn);
    table->ShowRebuyPrompt(addOn != 0, int(value));
    return true;
  }
  return false;
}

bool MessageDispatcher::RouteLobbyMessage(std::unique_ptr<CQZMessage>& message) {
  LobbyView* lobby = m_host.Lobby();
  if (!lobby) return false;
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

bool MessageDispatcher::RouteLobbyListMessage(std::unique_ptr<CQZMessage>& message) {
  LobbyView* lobby = m_host.Lobby();
  if (!lobby) return false;
  for (const int32_t type : kTourneyLists) {
    if (message->Type() == type) {
      lobby->OnTourneyListMessage(std::move(message));
      return true;
    }
  }
  return false;
}

bool MessageDispatcher::RunFrameChain(CQZMessage& message) {
  LobbyView* lobby = m_host.Lobby();
  switch (message.Type()) {
  case msgtype::kLogin:
    OnLoginReply(message);
    return true;
  case msgtype::kLoggedOut:
  case msgtype::kLogout:
    m_account.loginFlag = false;
    m_host.OnServerLogout(Value(message, "REASON"));
    return true;
  case msgtype::kListPollInterval:
    if (lobby) lobby->OnListPollInterval(message);
    return true;
  case msgtype::kLobbyChat:
    if (lobby) lobby->OnLobbyChat(message);
    return true;
  case msgtype::kPlayMoneyBalance:
    if (lobby) lobby->OnPlayMoneyBalance(message);
    m_host.OnBuyInBalance(message);
    return true;
  case msgtype::kDepositResult:
    OnDepositResult(message);
    return true;
  case msgtype::kGameLinkUp:
    OnGameLinkUp();
    return true;
  case msgtype::kListLinkUp:
    OnListLinkUp();
    return true;
  case msgtype::kWaitingListStatus: {
    long count = 0;
    if (ReadInt(message, "R", count)) m_tables.SetWaitingListCount(count);
    m_host.OnWaitingListStatus(message);
    return true;
  }
  case msgtype::kAllInsText:
    OnAllInsText(message);
    return true;
  case msgtype::kSeatOffer:
    if (lobby) OnSeatOffer(message);
    return true;
  case msgtype::kOpenTable:
    m_tables.DropRequestInFlight();
    if (!message.Name().empty()) m_host.OpenTableWindow(message);
    return true;
  case msgtype::kWatchRefused:
    m_tables.DropRequestInFlight();
    m_host.SetProgress(100);
    ui::MessageBox(m_host.BoxOwner(),
                   "Please wait until the current hand is over before trying to watch this table",
                   "Please wait", ui::Buttons::Ok, ui::Icon::Exclamation);
    return true;
  case msgtype::kServerTimeAndMessage:
    if (lobby) lobby->OnWelcomeMessage(message);
    return true;
  case msgtype::kProfileItems:
    if (lobby) lobby->OnProfileItems(message);
    return true;
  case msgtype::kProfileSaveResult:
    if (lobby) lobby->OnProfileSaved(message);
    return true;
  case msgtype::kAvatarIndex:
    if (lobby) lobby->OnAvatarIndex(message);
    return true;
  case msgtype::kServerKeepAlive:
    return false;
  default:
    break;
  }
  if (!message.Name().empty()) return true;
  switch (message.Type()) {
  case msgtype::kServerNotice: {
    TString caption;
    if (!message.Get("C", caption)) caption = "Attention";
    m_host.ShowServerNotice(Value(message, "T"), caption);
    break;
  }
  case msgtype::kPingTime:
    if (lobby) lobby->OnPingTime(message);
    break;
  case msgtype::kPlayerInfo:
    m_tables.ForEach([&](const TString&, TableView& table) { table.OnPlayerInfoReply(message); });
    break;
  case msgtype::kPlayersOnline:
    if (lobby) lobby->OnServerCounters(message);
    break;
  case msgtype::kManagerChat:
    m_host.Tools().OnManagerChatMessage(message);
    break;
  case msgtype::kCashierAvailable:
    OnCashierAvailable(message);
    break;
  case msgtype::kDepositApproved:
    OnDepositApproved(message);
    break;
  case msgtype::kDepositFailed:
    OnDepositFailed(message);
    break;
  case msgtype::kAvatarSaved:
    ui::MessageBox(m_host.BoxOwner(), kAvatarSavedText, "Avatar saved");
    break;
  case msgtype::kCashierToken:
    m_host.OnCashierTokenReply(message);
    break;
  default:
    break;
  }
  return true;
}

void MessageDispatcher::OnSeatOffer(CQZMessage& message) {
  if (m_tables.Count() < TableWindowMap::kMaxTables) {
    m_host.Lobby()->OnSeatOffer(message);
    return;
  }
  ui::MessageBox(m_host.BoxOwner(),
                 "You already have the maximum number of tables open.\nPlease close one of the "
                 "tables if you would like to be put on a waiting list.",
                 "Table limit reached...");
  SendGameMessage(msgtype::kSeatDecline, message.Name());
}

void MessageDispatcher::OnCashierAvailable(CQZMessage& message) {
  message.Get("C", m_account.cashierId);
  m_account.cashierAvailable = true;
  if (LobbyView* lobby = m_host.Lobby()) lobby->UpdateMenuLoginState(true);
  SendGameMessage(msgtype::kBalanceRequest);
}

void MessageDispatcher::OnDepositApproved(CQZMessage& message) {
  SendGameMessage(msgtype::kBalanceRequest);
  std::string text = "Your deposit request";
  if (const TString a = Value(message, "A"); !a.empty()) text += " for " + S(a);
  text += " has been approved.";
  if (const TString r = Value(message, "R"); !r.empty()) text += "\r\nReference number: " + S(r);
  if (Has(message, "P")) text += "\r\n\r\nThank you for participating in our promotion!";
  ui::MessageBox(m_host.BoxOwner(), text, "Money deposited");
}

void MessageDispatcher::OnDepositFailed(CQZMessage& message) {
  std::string text = "There was a problem with your deposit request.";
  if (const TString e = Value(message, "E"); !e.empty()) text += " Error message:\r\n\r\n" + S(e);
  text += S(Brand().cashierErrorTail);
  ui::MessageBox(m_host.BoxOwner(), text, "Deposit failed");
}

void MessageDispatcher::OnDepositResult(CQZMessage& message) {
  if (!Value(message, "ERRORDESC").empty()) {
    m_host.OnBuyInBalance(message);
    return;
  }
  if (LobbyView* lobby = m_host.Lobby()) lobby->OnCashierBalance(message);
  m_host.OnBuyInBalance(message);
  message.Get("EXCHANGERATE", m_account.exchangeRate);
  // The currency symbol table belongs to the cashier; until it lands the code stands for it.
  message.Get("CURRENCYCODE", m_account.currency);
}

void MessageDispatcher::OnAllInsText(CQZMessage& message) {
  if (!message.Get("C", m_account.allInsText)) return;
  m_tables.ForEach([](const TString&, TableView& table) {
    if (table.IsSeated()) table.ShowAllInsText(true);
  });
}

void MessageDispatcher::OnGameLinkUp() {
  if (LobbyView* lobby = m_host.Lobby(); lobby && lobby->GetLcFlag() == 1)
    SendGameMessage(msgtype::kLobbyChatSubscription, TString(), "LC", "1");
  m_host.StopLinkLossTimer();
  // Table requests in flight died with the old link; their answers will never come.
  m_tables.Places().requestsInFlight = 0;
  m_host.OnMainLinkUp();
  m_host.StartKeepAliveTimer();
  if (m_host.IsListLinkConnected()) m_host.HideSplash();
}

void MessageDispatcher::OnListLinkUp() {
  if (m_account.firstListLink) {
    SendToDataCommThread(std::make_unique<CQZMessage>(msgtype::kListHello), false);
    if (LobbyView* lobby = m_host.Lobby()) lobby->RequestAllLists();
    m_account.firstListLink = false;
  }
  if (m_host.IsGameLinkConnected()) m_host.HideSplash();
}

void MessageDispatcher::OnLoginReply(CQZMessage& message) {
  m_host.SendSystemInfo();
  TString result;
  if (!message.Get("R", result)) return;

  message.Get("A", m_account.allInsText);
  CommunityTools& tools = m_host.Tools();
  tools.MuteBuddyNoticesAfterLogin();
  if (TString ba; message.Get("BA", ba)) tools.SetBuddyPrivacy(ba == TString("ALL"));

  if (!(result == TString("O"))) {
    const TString text = Value(message, "M");
    if (m_host.IsLoginDialogVisible())
      ui::MessageBox(m_host.BoxOwner(), S(text), "Login", ui::Buttons::Ok, ui::Icon::Stop);
    else if (m_host.IsSignUpVisible())
      m_host.ShowSignUpFieldError(text);
    OpenHandHistoryLog();
    return;
  }

  if (message.Get("C", m_account.cashierId)) {
    if (m_account.cashierId.Find("BIN", 0, 3) != TString::npos) m_account.cashierId = TString();
  }
  if (!m_account.cashierId.empty()) m_account.cashierAvailable = true;
  if (TString vip; message.Get("VIP", vip)) m_account.vip = vip == TString("1");
  m_account.loggedIn = true;
  message.Get("N", m_account.screenName);

  tools.LoadGameStats(m_account.screenName);
  tools.RestoreStatsSelections();
  if (LobbyView* lobby = m_host.Lobby()) lobby->OnLoginWelcome(m_account.screenName);

  m_tables.ForEach([](const TString& name, TableView& table) {
    table.ShowWaitingListButton();
    table.OnLogin();
    if (!table.IsSeated()) return;
    SendGameMessage(msgtype::kRejoin, name);
    const char* sitOut = table.IsSitOutNextHandTicked() ? "1" : "0";
    if (table.TableType() == 2 || table.TableType() == 3)
      SendGameMessage(msgtype::kSitOutTourney, name, "A", sitOut);
    else
      SendGameMessage(msgtype::kSitOut, name, "S", sitOut);
  });

  if (LobbyView* lobby = m_host.Lobby()) {
    if (m_account.cashierAvailable) lobby->EnableMenuItem(4, true);
    lobby->EnableMenuItem(6, true);
  }
  tools.EnableChatInput();

  if (m_host.IsLoginDialogVisible()) {
    m_host.HideLoginDialog();
  } else if (m_host.IsSignUpVisible()) {
    m_host.HideSignUp();
    if (LobbyView* lobby = m_host.Lobby()) lobby->PromptProfileSetup();
  }

  // A seat that waits for a table not (yet) open keeps waiting; the rest of the reply still
  // runs, so the blocked flag and the hand-history log are never left stale.
  if (!m_account.seatRequestTable.empty()) {
    if (TableView* table = m_tables.Find(m_account.seatRequestTable)) {
      table->SitDown(m_account.seatRequestSeat);
      m_account.seatRequestTable = TString();
    }
  }

  TString rs;
  m_account.realMoneyBlocked = message.Get("RS", rs) && rs == TString("1");
  OpenHandHistoryLog();
}

void MessageDispatcher::OpenHandHistoryLog() {
  std::string path;
  if (!PlayerHandHistoryPath(m_account.screenName, path)) return;
  CommunityTools& tools = m_host.Tools();
  if (!std::ifstream(path, std::ios::binary)) tools.CreateEmptyLog(path);
  if (!tools.LoadLog(path)) ui::MessageBox(m_host.BoxOwner(), kHandHistoryErrorText, "Hand History Error");
}

bool MessageDispatcher::CanJoinAnotherTable(const TString& tableName) {
  switch (m_tables.CheckJoin(tableName)) {
  case TableJoin::kAlreadyOpen:
    if (TableView* table = m_tables.Find(tableName)) table->BringForward();
    return false;
  case TableJoin::kRequest:
    // A request that never left counts for nothing: no answer will come to release it.
    if (!SendGameMessage(msgtype::kTableRequest, tableName)) return false;
    ++m_tables.Places().requestsInFlight;
    m_host.SetProgress(25);
    return true;
  case TableJoin::kWaitingListFull:
    ui::MessageBox(m_host.BoxOwner(),
                   "Please either close a table or remove one of the items from the waiting list "
                   "before opening another table.",
                   "Table limit reached...", ui::Buttons::Ok, ui::Icon::Stop);
    return false;
  case TableJoin::kTooManyTables:
    ui::MessageBox(m_host.BoxOwner(), "Please close at least one table window before joining another.",
                   "Too many tables", ui::Buttons::Ok, ui::Icon::Stop);
    return false;
  }
  return false;
}
