#pragma once
// The lobby until the lobby window lands: the basic lobby, which asks for every list at the
// first list link-up, merges the replies off the GUI thread and shows how many rows each list
// holds. The list controls, game tree and clock panel (lobby/lists, lobby/tree,
// lobby/background) go where BuildListPanel puts the row counts.
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "lobby/core/merge_result.h"
#include "lobby/core/merge_runner.h"
#include "lobby/core/row_maps.h"
#include "shell/basic_lobby.h"

class CLobbyWelcomeTab;
class CTourneyListsDlg;
class HoldemRingPanel;
class LobbyTourneys;

namespace ui {
class Static;
}

class InterimLobbyWindow : public BasicLobbyWindow, private MergeResultSink {
public:
    InterimLobbyWindow(std::function<void()> onLogin, std::function<void()> onClose,
                       std::function<void(uint32_t)> onMenu = {});
    ~InterimLobbyWindow() override;

    void OnRingGameList(ListFamily family, std::unique_ptr<CQZMessage> message) override;
    void OnTourneyListMessage(std::unique_ptr<CQZMessage> message) override;
    void RequestAllLists() override;
    void OnPlayersOnline(CQZMessage& message) override;
    void OnSeatOffer(CQZMessage& message) override;
    void RequestTourneyStatus(const TString& id) override;
    HoldemRingPanel* RingPanel() const { return m_ring.get(); }
    // Until the tables page: the tourney lists' window and the waiting lists, by button.
    static constexpr uint32_t kTourneysButton = 1013;
    static constexpr uint32_t kWaitingListButton = 1014;
    LobbyTourneys& Tourneys() { return *m_tourneys; }
    CTourneyListsDlg& TourneyLists() { return *m_tourneyLists; }

    // Until the lobby window's chat tab: the chat page over the lists, by a button.
    static constexpr uint32_t kChatButton = 1011;
    void OnLobbyChat(CQZMessage& message) override;
    void OnServerTimeAndMessage(CQZMessage& message) override;
    void OnLoginWelcome(const TString& screenName) override;
    void ResetTabs() override;
    void OnLinkState(bool gameUp, bool listUp) override;
    int GetCurrentTab() override;
    void ShowChat(bool show);
    CLobbyWelcomeTab* ChatPage() const { return m_chat.get(); }

    // Rows each list holds, as shown; -1 before its first reply.
    int RingRows(int game) const { return m_ringRows[size_t(game)]; }
    int SttRows(int list) const { return m_sttRows[size_t(list)]; }
    int MttRows(int list) const { return m_mttRows[size_t(list)]; }
    int RegisteredRows() const { return m_registeredRows; }
    std::string CountsText() const;
    // True when every merge under way has ended within the bound; their results are posted.
    bool WaitForMerges(std::chrono::milliseconds bound) { return m_runner.WaitForMerges(bound); }

protected:
    intptr_t OnMessage(ui::Message& message) override;
    void OnPaint(ui::Dc& dc, const ui::Rect& invalid) override;
    void OnTimer(uint32_t id) override;
    void OnCommand(uint32_t id) override;

private:
    // Called on a merge thread.
    void OnMergeResult(std::shared_ptr<const MergeResult> result) override;
    void BuildListPanel();
    void TakeResult(MergeFamily family, int list);
    void ShowCounts();
    void RunWaitingListDialog();

    std::shared_ptr<LobbyRowMaps> m_maps = std::make_shared<LobbyRowMaps>();
    PendingMergeResults m_pending;
    MergeRunner m_runner;
    ui::Static* m_counts = nullptr;
    std::unique_ptr<HoldemRingPanel> m_ring;
    ui::Window* m_chatCover = nullptr;
    std::unique_ptr<CLobbyWelcomeTab> m_chat;
    bool m_gameUp = false;
    std::unique_ptr<LobbyTourneys> m_tourneys;
    std::unique_ptr<CTourneyListsDlg> m_tourneyLists;
    std::array<int, kRingGames> m_ringRows;
    std::array<int, kTourneyLists> m_sttRows;
    std::array<int, kTourneyLists> m_mttRows;
    int m_registeredRows = -1;
    // The last 205's ids: an MTT list that arrives later may hold more of them.
    std::optional<std::vector<int32_t>> m_registeredIds;
};
