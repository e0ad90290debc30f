#pragma once
// The tourney side of the lobby window's tables page: the single-table tourney's side panel
// (players still in and placed, "Retrieving...", an open tourney's note), the multi-table
// tourney's information text, the information windows, registration, the waiting-list window
// and the seat offers, over the page's lists and row maps.
#include <array>
#include <memory>

#include "lobby/core/row_maps.h"
#include "lobby/tables/tourney_details.h"
#include "lobby/tourney/lobby_tourneys.h"
#include "lobby/tourney/registration.h"
#include "lobby/tourney/stt_details.h"

class CLobbyTableTab;
class CStaticLabel;
class SttNoteBox;
namespace ui {
class Window;
}

class LobbyTourneyDetails final : public TourneyDetails {
public:
    // The panel's controls go into parent (the lobby's client area), in the page's sub-views
    // of the tourney views.
    LobbyTourneyDetails(CLobbyTableTab& page, ui::Window* parent);
    ~LobbyTourneyDetails() override;

    void RequestSttDetails(int list) override;
    void ResetSttLabels(int list) override;
    void ShowMttInfo() override;
    void OpenSelectedTourneyInfo() override;
    void OpenTourneyInfo(int32_t tourneyId) override;
    void RequestTourneyStatus(const TString& tourneyId) override;
    void RegisterForTourney() override;
    void SendTourneyAction() override;
    void OnTourneyMessage(CQZMessage& message) override;
    void OnSeatOffer(CQZMessage& message) override;
    void RunWaitingListDialog(const WaitingListRequest& request) override;
    void OnSttListMerged(int list) override;

    LobbyTourneys& Tourneys() { return *m_tourneys; }
    // What list 0-2's panel shows (tests and the run script).
    const SttPanelTexts& PanelTexts(int list) const { return m_stt[size_t(list)].texts; }
    bool DetailsHidden(int list) const { return m_stt[size_t(list)].hidden; }
    std::string PanelNote(int list) const;
    std::string MttInfo(int view) const;

private:
    struct SttPanel {
        SttDetailCache cache;
        SttPanelTexts texts;
        int32_t lastRequested = -1;
        bool hidden = false;
        std::array<CStaticLabel*, SttPanelTexts::kRows * 4> rows{};
        std::array<CStaticLabel*, 4> heads{};
        SttNoteBox* note = nullptr;
    };

    void BuildSttPanel(int list, ui::Window* parent);
    void BuildMttPanel(int view, ui::Window* parent);
    void OnSttDetails(const CQZMessage& message, int list);
    void ShowPanel(int list);
    std::optional<CLobbyRow> SelectedSttRow(int list) const;
    std::optional<CLobbyRow> SelectedTourney(int view) const;

    CLobbyTableTab& m_page;
    std::unique_ptr<LobbyTourneys> m_tourneys;
    std::array<SttPanel, kTourneyLists> m_stt;
    std::array<CStaticLabel*, 4> m_mttInfo{}; // views 9-12
};
