#pragma once
// The window side of the game chain: every game window owns one. It runs the prologue on the
// table core's state, then the one handler of the message's type. The core's operations fill
// the steps that are the same for every game; the game window adds its card handlers and
// its betting layer's pre-actions.
#include <cstdint>
#include <functional>

#include "games/common/game_dispatch.h"
#include "table/dialog_table.h"

class GameDispatcher {
public:
    // Type 14 while seated: the message and the own seat's chips in cents.
    using AdvanceActions = std::function<void(CQZMessage& message, int32_t chipsCents)>;

    explicit GameDispatcher(CDialogTable& table);

    gamedispatch::GameChain& Chain() { return m_chain; }
    void SetAdvanceActions(AdvanceActions show) { m_advance = std::move(show); }

    // The prologue, then the chain. Always true: the route keeps no message.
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
    AdvanceActions m_advance;
    TString m_tableMessage;
};
