#pragma once
// The Hold'em single- and multi-table tourneys with their details, until the lobby window's
// tables page shows them: the single-table list with the players still in and the placed
// ones (or the tourney's note while it is open), the multi-table list with its information
// text, and the tourney commands.
#include <array>
#include <cstdint>
#include <memory>

#include "lobby/core/merge_result.h"
#include "lobby/tourney/stt_details.h"
#include "platform/ui/window.h"

class CStaticLabel;
class LobbyTourneys;
class SttList;
class MttList;

class CTourneyListsDlg : public ui::Window {
public:
    enum : uint32_t { kRegister = 1005, kUnregister = 1189, kInfo = 1194 };

    explicit CTourneyListsDlg(LobbyTourneys& tourneys);
    ~CTourneyListsDlg() override;

    // The single- and multi-table list 0 results; others are not this window's.
    void OnMergeResult(const MergeResult& result);
    // STTPlayerList of list 0.
    void OnSttDetails(const CQZMessage& message);
    // The selected single-table tourney's players, from the cache or asked for.
    void RequestSttDetails();
    void ShowMttInfo();

    // For tests and the run script.
    const SttPanelTexts& PanelTexts() const { return m_texts; }
    bool DetailsHidden() const { return m_hidden; }

protected:
    void OnCommand(uint32_t id) override;
    bool OnClose() override;

private:
    void BuildControls();
    void ResetSttLabels();
    void ShowPanel();
    int32_t SelectedMtt() const;

    LobbyTourneys& m_tourneys;
    SttList* m_stt = nullptr;
    MttList* m_mtt = nullptr;
    SttDetailCache m_cache;
    SttPanelTexts m_texts;
    int32_t m_lastRequested = -1;
    bool m_hidden = false;
    std::array<CStaticLabel*, SttPanelTexts::kRows * 4> m_rows{};
    std::array<CStaticLabel*, 4> m_captions{};
    CStaticLabel* m_note = nullptr;
    CStaticLabel* m_info = nullptr;
};
