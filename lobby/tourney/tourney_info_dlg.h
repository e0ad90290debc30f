#pragma once
// A multi-table tourney's information window: its tables and the players at the chosen one,
// the ranking, the payout, the average and the player's position, with register, unregister
// and refresh. One per tourney, refilled by every status of its tourney; a small bar cycles
// while the first status is awaited.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "lobby/core/tourney_row.h"
#include "lobby/tourney/registration.h"
#include "lobby/tourney/tourney_info_model.h"
#include "platform/ui/window.h"

class CProgressSplash;
class CQZButton;
class CStaticLabel;
class CTourneyList;
namespace ui {
class ListView;
}

// What the window needs of the lobby and the frame.
class TourneyInfoHost : public RegistrationHost {
public:
    // The logged-in player's screen name; empty when nobody is logged in.
    virtual std::string ScreenName() const = 0;
    // Asks for the tourney's status through the lobby's gate; nothing while it is closed.
    virtual void RefreshTourney(int32_t tourneyId) = 0;
    // The window was closed; it is destroyed from the top-level loop.
    virtual void OnInfoWindowClosed(int32_t tourneyId) = 0;
};

class CTourneyInfoDlg : public ui::Window {
public:
    enum : uint32_t {
        kRegister = 1005,
        kTablesPage = 1006,
        kRefresh = 1182,
        kTables = 1183,
        kRanking = 1184,
        kUnregister = 1189,
        kPlayers = 1190,
        kPayoutPage = 1191,
        kPayout = 1217,
    };
    static constexpr uint32_t kWaitTimer = 9999;
    static constexpr uint32_t kWaitStepTimer = 1111;
    static constexpr int kWaitStep = 3;

    CTourneyInfoDlg(TourneyInfoHost& host, const CLobbyRow& row);
    ~CTourneyInfoDlg() override;

    const CLobbyRow& Row() const { return m_row; }
    // Every list and label from one status and the tourney's current row.
    void FillFromMessage(const CQZMessage& message, const CLobbyRow& row);
    // Starts the wait: the bar shows after one second.
    void StartWaiting() { SetTimer(kWaitTimer, 1000); }
    void ShowZevozoPage();
    void ShowPayoutPage();
    bool PayoutPageShown() const { return m_payoutShown; }

    // For tests.
    CTourneyList& TablesList() { return *m_tables; }
    CTourneyList& PlayersList() { return *m_players; }
    CTourneyList& RankingList() { return *m_ranking; }
    ui::ListView& PayoutList() { return *m_payout; }
    const std::string& AverageText() const;
    CProgressSplash* WaitWindow() const { return m_wait.get(); }
    const TourneyInfoModel& Model() const { return m_model; }

    void OnTimer(uint32_t id) override;

protected:
    void OnCommand(uint32_t id) override;
    bool OnClose() override;

private:
    void BuildControls();
    void FillTablePlayers(int32_t table);
    void OnTablesClick();
    void OnTablesDoubleClick();
    void OnRankingClick();
    void StopWaiting();
    void BringForward();

    TourneyInfoHost& m_host;
    CLobbyRow m_row;
    TourneyInfoModel m_model;
    std::unique_ptr<CProgressSplash> m_wait;
    int m_waitPosition = 0;
    bool m_payoutShown = false;
    CStaticLabel* m_zevozoLabel = nullptr;
    CStaticLabel* m_playersLabel = nullptr;
    CStaticLabel* m_rankingLabel = nullptr;
    CStaticLabel* m_bottomLabel = nullptr;
    CStaticLabel* m_payoutLabel = nullptr;
    CStaticLabel* m_panelLabel = nullptr;
    CStaticLabel* m_averageLabel = nullptr;
    CTourneyList* m_tables = nullptr;
    CTourneyList* m_players = nullptr;
    CTourneyList* m_ranking = nullptr;
    ui::ListView* m_payout = nullptr;
    CQZButton* m_tablesButton = nullptr;
    CQZButton* m_payoutButton = nullptr;
};
