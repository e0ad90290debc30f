#pragma once
// The lobby until the lobby subsystem lands: a window that says who is logged in and whether
// each server link is up, offers the log-in, and ends the client when closed. It takes every
// list it is handed and lets it go.
#include <functional>
#include <string>

#include "platform/ui/window.h"
#include "shell/lobby_view.h"

namespace ui {
class PushButton;
class Static;
} // namespace ui

class BasicLobbyWindow : public ui::Window, public LobbyView {
public:
    // The user-data mark that a second instance looks for.
    static constexpr intptr_t kLobbyMark = 0x3ADE68B1;
    static constexpr uint32_t kLoginButton = 1007;
    // Until the lobby's cashier tab: its deposit and promotions pages.
    static constexpr uint32_t kCashierButton = 1008;
    static constexpr uint32_t kPromotionsButton = 1009;
    // The Options menu's "Hand History", which this stand-in lobby has no menu bar for.
    static constexpr uint32_t kHandHistoryButton = 32901;
    // The Options menu's "Player Notes" and "Player Stats", in a drop-down of this button.
    static constexpr uint32_t kOptionsButton = 1010;
    static constexpr uint32_t kPlayerNotesCommand = 0x8028;
    static constexpr uint32_t kPlayerStatsCommand = 0x8030;
    static constexpr uint32_t kIgnoreListCommand = 32803;
    // Until the lobby's manager tab: asks for a manager chat.
    static constexpr uint32_t kManagerChatCommand = 0x8031;
    // The buddies and profile tabs, the profile page's Change Password and the support entry.
    static constexpr uint32_t kBuddyListCommand = 0x8041;
    static constexpr uint32_t kProfileCommand = 0x8042;
    static constexpr uint32_t kChangePasswordCommand = 1017;
    static constexpr uint32_t kSupportCommand = 32815;
    static constexpr uint32_t kLogoutCommand = 0x8043;

    // onLogin: the log-in button; onClose: the window was closed by the player; onMenu: an
    // entry of the options drop-down.
    BasicLobbyWindow(std::function<void()> onLogin, std::function<void()> onClose,
                     std::function<void(uint32_t)> onMenu = {});

    ui::Window* Window() override { return this; }
    void OnRingGameList(ListFamily, std::unique_ptr<CQZMessage>) override { ++m_lists; }
    void OnTablePlayerList(ListFamily, std::unique_ptr<CQZMessage>) override { ++m_lists; }
    void OnTableWaitingList(ListFamily, std::unique_ptr<CQZMessage>) override { ++m_lists; }
    void OnTourneyListMessage(std::unique_ptr<CQZMessage>) override { ++m_lists; }
    void OnTickerMessage(CQZMessage&) override {}
    void OnListPollInterval(CQZMessage&) override {}
    void OnLobbyChat(CQZMessage&) override {}
    void OnPlayMoneyBalance(CQZMessage&) override {}
    void OnCashierBalance(CQZMessage&) override {}
    void OnServerTimeAndMessage(CQZMessage& message) override;
    void OnPlayersOnline(CQZMessage&) override {}
    // The profile page lives with the community tools until the lobby window has its tabs.
    void OnProfileItems(CQZMessage& message) override;
    void OnProfileSaveResult(CQZMessage& message) override;
    void OnAvatarIndex(CQZMessage&) override {}
    void OnPingTime(CQZMessage&) override {}
    void OnSeatOffer(CQZMessage&) override {}
    void RequestAllLists() override {}
    int GetCurrentTab() override { return -1; }
    void UpdateMenuLoginState(bool) override {}
    void OnLoginWelcome(const TString& screenName) override;
    void PromptProfileSetup() override {}
    void OnConnected() override {}
    void BringToFront() override { ui::Window::BringToFront(); }
    void ResetTabs() override;
    void EnableMenuItem(int, bool) override {}
    void OnLinkState(bool gameUp, bool listUp) override;
    void RequestTourneyStatus(const TString&) override {}
    void RestoreTreeSelection() override {}
    void DrawPingTime() override {}
    void PollCurrentView() override {}
    void OnReplayHandOver(const std::string& path) override;

    std::string StatusText() const;
    int ListCount() const { return m_lists; }

protected:
    // The status text, for a lobby built on this one to lay out beside it.
    ui::Static* StatusLabel() const { return m_status; }
    bool OnClose() override;
    void OnCommand(uint32_t id) override;

private:
    void Refresh();
    void ShowOptionsMenu();

    std::function<void()> m_onLogin;
    std::function<void()> m_onClose;
    std::function<void(uint32_t)> m_onMenu;
    ui::Static* m_status = nullptr;
    ui::PushButton* m_login = nullptr;
    ui::PushButton* m_cashier = nullptr;
    ui::PushButton* m_promotions = nullptr;
    ui::PushButton* m_handHistory = nullptr;
    ui::PushButton* m_options = nullptr;
    std::string m_player;
    std::string m_welcome;
    std::string m_replay;
    bool m_gameUp = false;
    bool m_listUp = false;
    int m_lists = 0;
};
