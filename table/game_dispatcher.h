#pragma once
// The table core's side of the game chain: every table window owns one. It runs the prologue
// on the core's state, then the one handler of the message's type, then whatever the game
// asked to follow that type. The core binds its hand's course to the chain itself and this
// fills the rest of the steps that are the same for every game; a game window adds its card
// handlers and its betting layer's pre-actions.
#include <array>
#include <cstdint>
#include <functional>

#include "table/model/game_dispatch.h"

class CDialogTable;

class GameDispatcher {
public:
    // Type 14 while seated: the message and the own seat's chips in cents.
    using AdvanceActions = std::function<void(CQZMessage& message, int32_t chipsCents)>;

    explicit GameDispatcher(CDialogTable& table);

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
    void OnDealer(const CQZMessage& message);
    void OnAdvanceActions(CQZMessage& message);
    void OnAllSeatCards(CQZMessage& message);

    CDialogTable& m_table;
    gamedispatch::GameChain m_chain;
    std::array<gamedispatch::GameChain::Handler, size_t(gamedispatch::Step::kCount)> m_after;
    AdvanceActions m_advance;
    TString m_tableMessage;
};
