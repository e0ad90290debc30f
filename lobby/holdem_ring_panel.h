#pragma once
// The Holdem real-money ring tables with their game tree, and the server clock panel, as the
// interim lobby shows them until the tables page takes them over.
#include <memory>

#include "lobby/background/lobby_background.h"
#include "lobby/background/server_clock.h"
#include "lobby/core/merge_result.h"
#include "platform/ui/window.h"

class CQZTreeCtrl;
class CTableListCtrl;
class CQZMessage;

class HoldemRingPanel {
public:
    static constexpr uint32_t kTreeId = 1200;
    static constexpr uint32_t kClockTimer = 0x7C1;

    // The tree and the list go into place, left and right; the clock is drawn by Paint.
    HoldemRingPanel(ui::Window* lobby, const ui::Rect& place);
    ~HoldemRingPanel();

    // The rows and tree values of the Holdem ring list; other results are not this panel's.
    void OnMergeResult(const MergeResult& result);
    void OnPlayersOnline(const CQZMessage& message);
    // The clock panel, from the lobby's paint; the lobby's timer of kClockTimer calls Tick.
    void Paint(ui::Dc& dc);
    void Tick();

    CTableListCtrl& List() { return *m_list; }
    CQZTreeCtrl& Tree() { return *m_tree; }

private:
    ui::Window* m_lobby;
    CQZTreeCtrl* m_tree;
    CTableListCtrl* m_list;
    LobbyBackgroundSet m_background;
    lobby::ServerClock m_clock;
};
