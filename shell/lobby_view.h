#pragma once
// What the main frame asks of the lobby window. The lobby subsystem fills it; until then a
// small window (basic_lobby.h) shows who is logged in and the state of both links.
#include <cstdint>
#include <memory>

#include "framework/tstring.h"
#include "protocol/message.h"

namespace ui {
class Window;
}

// Family order of the per-game list types (147, 208, 215, ... and their companions).
enum class ListFamily : int { kHoldem, kOmaha, kOmahaHiLo, kBadugi, kSevenCard, kSevenCardHiLo };
inline constexpr int kListFamilyCount = 6;

class LobbyView {
 public:
  virtual ~LobbyView() = default;

  virtual ui::Window* Window() = 0;

  // The list routers hand over the message: the lobby owns it from here.
  virtual void OnRingGameList(ListFamily family, std::unique_ptr<CQZMessage> message) = 0;
  virtual void OnTablePlayerList(ListFamily family, std::unique_ptr<CQZMessage> message) = 0;
  virtual void OnTableWaitingList(ListFamily family, std::unique_ptr<CQZMessage> message) = 0;
  virtual void OnTourneyListMessage(std::unique_ptr<CQZMessage> message) = 0;

  // The caller keeps these messages.
  virtual void OnTickerMessage(CQZMessage& message) = 0;
  virtual void OnListPollInterval(CQZMessage& message) = 0;
  virtual void OnLobbyChat(CQZMessage& message) = 0;
  virtual void OnPlayMoneyBalance(CQZMessage& message) = 0;
  virtual void OnCashierBalance(CQZMessage& message) = 0;
  virtual void OnWelcomeMessage(CQZMessage& message) = 0;
  virtual void OnServerCounters(CQZMessage& message) = 0;
  virtual void OnProfileItems(CQZMessage& message) = 0;
  virtual void OnProfileSaved(CQZMessage& message) = 0;
  virtual void OnAvatarIndex(CQZMessage& message) = 0;
  virtual void OnPingTime(CQZMessage& message) = 0;
  virtual void OnSeatOffer(CQZMessage& message) = 0;

  virtual void RequestAllLists() = 0;
  // 1 when the lobby wants the lobby-chat subscription at game link-up; -1 when it has none.
  virtual int GetLcFlag() = 0;
  virtual void UpdateMenuLoginState(bool loggedIn) = 0;
  virtual void OnLoginWelcome(const TString& screenName) = 0;
  virtual void PromptProfileSetup() = 0;
  virtual void OnConnected() = 0;
  virtual void BringToFront() = 0;
  virtual void ResetTabs() = 0;
  // Enables a menu-bar entry by lobby menu item number (0 to 8).
  virtual void EnableMenuItem(int item, bool enable) = 0;
  // Either link went up or down.
  virtual void OnLinkState(bool gameUp, bool listUp) = 0;
  // Asks the list server for one table's or tourney's details (type 198).
  virtual void RequestTourneyStatus(const TString& id) = 0;
  virtual void RestoreTreeSelection() = 0;
  // The connection-time indicator and the current view, after "Local Time" changed.
  virtual void DrawPingTime() = 0;
  virtual void PollCurrentView() = 0;
  // A replay file handed over by a second instance.
  virtual void OnReplayHandOver(const std::string& path) = 0;
};
