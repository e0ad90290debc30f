#pragma once
// The tables page's views and what it asks the servers for: the list of the view on screen,
// at most one request of each kind between two polls, and the players of the selected ring
// table. Qt-free: requests leave through two sinks, the list link and the game link.
#include <cstdint>
#include <functional>

#include "framework/tstring.h"
#include "shared/game_names.h"
#include "protocol/message_sink.h"

namespace view {
inline constexpr int kViews = 19;
inline constexpr int kRingViews = 6; // real-money ring views 0-5, one per game
inline constexpr int kFirstStt = 6;
inline constexpr int kFirstMtt = 9;
inline constexpr int kRegistered = 12;
inline constexpr int kFirstPlayMoney = 13;
} // namespace view

namespace pane {
inline constexpr int kRing = 0;
inline constexpr int kStt = 1;
inline constexpr int kMtt = 2;
inline constexpr int kPlayMoney = 3;
inline constexpr int kPanes = 4;
} // namespace pane

// The ring game 0-5 of a ring view (0-5 real money, 13-18 play money); -1 for the others.
int RingGameOfView(int view);

class ViewRequests {
public:
    // The request kinds: the ring lists of games 0-5, the single-table lists 0-2, the
    // multi-table lists 0-2 and the registered tourneys.
    static constexpr int kKinds = 13;
    static constexpr int kRegisteredKind = 12;

    // The selected ring table of a view, empty when the list has no selection (or its rows
    // are busy).
    using SelectedTable = std::function<TString(int view)>;
    // Shows a cached table's players; false when the table is not cached.
    using ShowCached = std::function<bool(int game, const TString& tableId)>;

    // The lists go on the list link while logged in, the registered tourneys on the game link;
    // a table's players go on the list link whatever the log-in.
    struct Links {
        MessageSink& list;
        MessageSink& game;
        MessageSink& players;
    };
    ViewRequests(Links links, std::function<GameSwitches()> switches);

    int CurrentView() const { return m_view; }
    void SetCurrentView(int view);
    int Pane() const { return m_pane; }
    // 0-3; anything else is ignored.
    bool SetPane(int pane);

    // One request of its kind per poll period; the kind of a view (0-12), -1 for none.
    static int KindOfView(int view);
    static int32_t RequestType(int kind);
    void RequestKind(int kind);
    void RequestViewList(int view) { RequestKind(KindOfView(view)); }
    // Clears the mask, moves a real-money ring view to play money while that pane shows, and
    // asks for the current view's list.
    void PollCurrentView();
    // Every kind at once, as the list link first comes up.
    void RequestAllLists();
    // The registered tourneys go over the game link: asked once more when it comes up, as an
    // ask made while it was still connecting went nowhere.
    void RequestRegisteredAgain();
    uint32_t Mask() const { return m_mask; }
    // Runs before the registered tourneys are asked for (the page empties a caption).
    void SetBeforeRegisteredRequest(std::function<void()> hook) { m_beforeRegistered = std::move(hook); }

    // The players of game's selected table, unless the view on screen is not that game's or
    // the table's players are cached already.
    void RequestTablePlayers(int game, const SelectedTable& selected, const ShowCached& showCached);

private:
    bool KindSwitchedOn(int kind) const;

    Links m_links;
    std::function<GameSwitches()> m_switches;
    std::function<void()> m_beforeRegistered;
    int m_view = 0;
    int m_pane = pane::kRing;
    uint32_t m_mask = 0;
};
