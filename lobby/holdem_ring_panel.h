#pragma once
// The Holdem lists as the interim lobby shows them until the tables page takes them over:
// the real-money ring tables, the single-table and the multi-table tourneys, each with its
// game tree, one at a time by three buttons; and the server clock panel.
#include <array>
#include <memory>

#include "lobby/background/lobby_background.h"
#include "lobby/background/server_clock.h"
#include "lobby/core/merge_result.h"
#include "platform/ui/window.h"

class CMultiTourneyListCtrl;
class CQZTreeCtrl;
class CSTTListCtrl;
class CTableListCtrl;
class CQZMessage;

namespace ui {
class PushButton;
}

class HoldemRingPanel {
public:
    static constexpr uint32_t kTreeId = 1200;
    static constexpr uint32_t kClockTimer = 0x7C1;
    enum View { kRingView, kSttView, kMttView, kViews };
    // The buttons that show each view, in View order.
    static constexpr uint32_t kViewButton = 1204;

    // The trees and the lists go into place, left and right, the buttons above its right
    // end; the clock is drawn by Paint.
    HoldemRingPanel(ui::Window* lobby, const ui::Rect& place);
    ~HoldemRingPanel();

    // The rows and tree values of the Holdem lists; other results are not this panel's.
    void OnMergeResult(const MergeResult& result);
    void OnPlayersOnline(const CQZMessage& message);
    // The lobby's command; false when it is not one of the panel's.
    bool OnCommand(uint32_t id);
    void ShowView(View view);
    View CurrentView() const { return m_view; }
    // The clock panel, from the lobby's paint; the lobby's timer of kClockTimer calls Tick.
    void Paint(ui::Dc& dc);
    void Tick();

    CTableListCtrl& List() { return *m_list; }
    CSTTListCtrl& SttList() { return *m_stt; }
    CMultiTourneyListCtrl& MttList() { return *m_mtt; }
    CQZTreeCtrl& Tree(View view = kRingView) { return *m_trees[size_t(view)]; }

private:
    ui::Window* m_lobby;
    std::array<CQZTreeCtrl*, kViews> m_trees;
    std::array<ui::PushButton*, kViews> m_buttons;
    CTableListCtrl* m_list;
    CSTTListCtrl* m_stt;
    CMultiTourneyListCtrl* m_mtt;
    View m_view = kRingView;
    LobbyBackgroundSet m_background;
    lobby::ServerClock m_clock;
};
