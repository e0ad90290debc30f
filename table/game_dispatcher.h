#pragma once
// The table core's side of the game chain: every table window owns one. It takes the
// prologue's verdict on the core's state, then calls the one handler of the message's type
// itself, then whatever the game asked to follow that type. The core binds its hand's course
// to the chain itself and this binds the rest of the steps that are the same for every game;
// a game window adds its card handlers and its betting layer's pre-actions.
#include <cstdint>
#include <functional>

#include "table/dispatch_window.h"
#include "table/model/game_dispatch.h"

class TableHost;

class GameDispatcher {
public:
    // Type 14 while seated: the message and the own seat's chips in cents.
    using AdvanceActions = std::function<void(CQZMessage& message, int32_t chipsCents)>;

    GameDispatcher(DispatchWindow& window, TableHost& host);

    gamedispatch::GameChain& Chain() { return m_chain; }
    void SetAdvanceActions(AdvanceActions show) { m_advance = std::move(show); }
    // Runs after every message of the step, whether the chain took it or the prologue dropped it.
    void After(gamedispatch::Step step, gamedispatch::GameChain::Handler handler);

    // The prologue, the chain, then the step's follower. Always true: the route keeps no message.
    bool Dispatch(CQZMessage& message);

    // The hand's dealer seat; -1 until the first valid one.
    int32_t DealerSeat() const;
    // Type 47's text, shown again by a 47 without one.
    const TString& TableMessage() const { return m_tableMessage; }

private:
    void FillCoreSteps();
    // Types 3 and 30: the side panel shows the line, and the frame's chat window carries the
    // table's conversation too.
    void OnChat(CQZMessage& message);
    void OnTableMessageText(CQZMessage& message);
    void OnDealer(const CQZMessage& message);
    void OnAdvanceActions(CQZMessage& message);
    void OnAllSeatCards(CQZMessage& message);

    DispatchWindow& m_window;
    TableHost& m_host;
    gamedispatch::GameChain m_chain;
    gamedispatch::GameChain m_after;
    AdvanceActions m_advance;
    TString m_tableMessage;
};
