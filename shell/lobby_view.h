#pragma once
// What the main frame asks of the lobby window, by role: its lists, its account pane, its
// chrome and its chat. The lobby subsystem fills them; until then a small window
// (basic_lobby.h) shows who is logged in and the state of both links.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/tstring.h"
#include "protocol/message.h"

struct ZevozOettings;
namespace ui {
class Window;
}

// A waiting-list window to open (the tourney side of the tables page builds it): the table
// preselected (empty texts for none), its game and the money kind.
struct WaitingListRequest {
    TString tableId;
    TString tableName;
    TString gameCode;
    TString gameText;
    bool realMoney = true;
    int game = 6; // 0-5, or 6 for every game
};

// Family order of the per-game list types (147, 208, 215, ... and their companions).
enum class ListFamily : int { kHoldem, kOmaha, kOmahaHiLo, kBadugi, kSevenCard, kSevenCardHiLo };
inline constexpr int kListFamilyCount = 6;

// The table and tourney lists and what asks the list server for them.
class LobbyLists {
public:
    virtual ~LobbyLists() = default;

    // The list routers hand over the message: the lobby owns it from here.
    virtual void OnRingGameList(ListFamily family, std::unique_ptr<CQZMessage> message) = 0;
    virtual void OnTablePlayerList(ListFamily family, std::unique_ptr<CQZMessage> message) = 0;
    virtual void OnTableWaitingList(ListFamily family, std::unique_ptr<CQZMessage> message) = 0;
    virtual void OnTourneyListMessage(std::unique_ptr<CQZMessage> message) = 0;

    // The caller keeps these messages.
    virtual void OnListPollInterval(CQZMessage& message) = 0;
    virtual void OnPlayersOnline(CQZMessage& message) = 0;
    // A seat from a waiting list.
    virtual void OnSeatOffer(CQZMessage& message) = 0;

    virtual void RequestAllLists() = 0;
    // Asks the list server for one table's or tourney's details (type 198).
    virtual void RequestTourneyStatus(const TString& id) = 0;
    virtual void RestoreTreeSelection() = 0;
    virtual void PollCurrentView() = 0;
    // The description of a table by its name from the lists' row, for a table message that
    // carries none; false when the lists hold no such row.
    virtual bool FindTableSettings(const TString& name, ZevozOettings& settings)
    {
        (void)name;
        (void)settings;
        return false;
    }
    // A copy of the waiting-list values of the ring row of a table by its name, taken under
    // the lists' lock; false when the lists hold no such row.
    virtual bool FindWaitingListRow(const TString& name, WaitingListRequest& request)
    {
        (void)name;
        (void)request;
        return false;
    }
    // The lobby's waiting-list dialog, modal, for the request's table.
    virtual void RunWaitingListDialog(const WaitingListRequest& request) { (void)request; }
    // The stakes and type texts of the ring row of a table id in the current game's list;
    // false when the lists hold no such row.
    virtual bool FindRingStakes(int32_t tableId, std::string& stakes, std::string& type)
    {
        (void)tableId;
        (void)stakes;
        (void)type;
        return false;
    }
};

// Balances, profile and avatar of the logged-in player.
class LobbyAccountPane {
public:
    virtual ~LobbyAccountPane() = default;

    virtual void OnPlayMoneyBalance(CQZMessage& message) = 0;
    virtual void OnCashierBalance(CQZMessage& message) = 0;
    virtual void OnProfileItems(CQZMessage& message) = 0;
    virtual void OnProfileSaveResult(CQZMessage& message) = 0;
    virtual void OnAvatarIndex(CQZMessage& message) = 0;
    virtual void OnLoginWelcome(const TString& screenName) = 0;
    virtual void PromptProfileSetup() = 0;
    // Another account than the last one logged in: what the last one picked is dropped.
    virtual void ForgetLastAccount() {}
};

// The window itself: caption, menu, tabs, news strip and link state.
class LobbyChrome {
public:
    virtual ~LobbyChrome() = default;

    virtual ui::Window* Window() = 0;
    virtual void OnTickerMessage(CQZMessage& message) = 0;
    virtual void OnPingTime(CQZMessage& message) = 0;
    // The connection-time indicator, after "Local Time" changed.
    virtual void DrawPingTime() = 0;
    // 1 at game link-up asks for the lobby-chat subscription.
    virtual int GetCurrentTab() = 0;
    virtual void UpdateMenuLoginState(bool loggedIn) = 0;
    // Enables a menu-bar entry by lobby menu item number (0 to 8).
    virtual void EnableMenuItem(int item, bool enable) = 0;
    virtual void OnConnected() = 0;
    virtual void BringToFront() = 0;
    virtual void ResetTabs() = 0;
    // Either link went up or down.
    virtual void OnLinkState(bool gameUp, bool listUp) = 0;
    // A replay file handed over by a second instance.
    virtual void OnReplayHandOver(const std::string& path) = 0;
};

// The lobby chat page.
class LobbyChat {
public:
    virtual ~LobbyChat() = default;

    virtual void OnLobbyChat(CQZMessage& message) = 0;
    // The server's time, and its message of the day for the chat page.
    virtual void OnServerTimeAndMessage(CQZMessage& message) = 0;
};

class LobbyView : public LobbyLists, public LobbyAccountPane, public LobbyChrome, public LobbyChat {};
