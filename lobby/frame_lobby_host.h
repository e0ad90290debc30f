#pragma once
// The main frame as the lobby window sees it.
#include "lobby/window/lobby_frame.h"
#include "protocol/message_sink.h"

class CMainFrame;

class FrameLobbyHost : public LobbyFrame {
public:
    explicit FrameLobbyHost(CMainFrame& frame) : m_frame(frame) {}

    bool IsLoggedIn() const override;
    bool HasRealMoneyAccount() const override;
    TString ScreenName() const override;
    bool IsBeta() const override;
    MessageSink& GameLink() override { return m_game; }
    MessageSink& ListLink() override { return m_list; }
    MessageSink& PlayersLink() override { return m_players; }
    void ShowLoginDialog() override;
    void SignUp(uintptr_t wparam, intptr_t lparam) override;
    void Logout() override;
    bool RunFrameCommand(uint32_t command) override;
    std::vector<std::pair<std::string, uint32_t>> LeaderboardEntries() const override;
    void OpenCashierPage(int kind) override;
    const CashierNotice& Notice() const override;
    int TabAfterLogin() const override;
    void SetTabAfterLogin(int tab) override;
    bool JoinWaitingListAfterLogin() const override;
    void SetJoinWaitingListAfterLogin(bool on) override;
    bool IsManagerChatOpen() const override;
    void ShowManagerChat() override;
    void OpenReplay(const std::string& path) override;
    void OpenTableById(const TString& tableId) override;
    void SetServerYearMonth(int yearsSince1900, int month) override;
    bool CloseAllTables() override;
    void EndClient() override;

private:
    CMainFrame& m_frame;
    LinkMessageSink m_game{LinkMessageSink::Link::kGame, true};
    LinkMessageSink m_list{LinkMessageSink::Link::kList, true};
    LinkMessageSink m_players{LinkMessageSink::Link::kList, false};
    mutable CashierNotice m_notice;
};

#include "lobby/lobby_dlg.h"
#include "lobby/tourney/lobby_tourney_details.h"

// The lobby window over the main frame: the frame's adapter lives as long as the window. The
// tables page gets its tourney side over its own lists.
class FrameLobbyDlg : private FrameLobbyHost, public CLobbyDlg {
public:
    FrameLobbyDlg(CMainFrame& frame, LobbyPageFactories pages = {})
        : FrameLobbyHost(frame), CLobbyDlg(static_cast<FrameLobbyHost&>(*this), std::move(pages))
    {
        Tables().SetTourneyDetails(std::make_unique<LobbyTourneyDetails>(Tables(), ClientArea()));
        RegisterWebCommands(frame);
    }

private:
    // The frame's web dialog outlives the lobby: its handlers reach the lobby only while it lives.
    void RegisterWebCommands(CMainFrame& frame);
};
