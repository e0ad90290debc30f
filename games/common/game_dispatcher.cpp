/*
 * Binds a message chain to one table and routes incoming messages through it. Construction fills
 * the chain with handlers that mostly forward to the table, and a game window can add its own
 * through Chain(). Dispatch gathers facts about the table, runs the prologue on them, appends the
 * dealer line it may yield, and then runs the chain if the prologue allows it. The handlers
 * capture this, so the dispatcher must stay at one address and must not outlive its table.
 */
#include "games/common/game_dispatcher.h"

using gamedispatch::Step;

GameDispatcher::GameDispatcher(CDialogTable& table) : m_table(table)
{
    FillCoreSteps();
}

void GameDispatcher::FillCoreSteps()
{
    m_chain.On(Step::kSeated, [this](CQZMessage& m) { m_table.OnSeated(m); });
    m_chain.On(Step::kDealer, [this](CQZMessage& m) { OnDealer(m); });
    m_chain.On(Step::kAdvanceActions, [this](CQZMessage& m) { OnAdvanceActions(m); });
    m_chain.On(Step::kAllSeatCards, [this](CQZMessage& m) { OnAllSeatCards(m); });
    // The hand's course: the table's own operations (they muck the cards at a fold and before
    // a new hand through the game's card operations).
    m_chain.On(Step::kNewHand, [this](CQZMessage& m) { m_table.OnNewHand(m); });
    m_chain.On(Step::kFold, [this](CQZMessage& m) { m_table.OnFold(m); });
    m_chain.On(Step::kResetForNewHand, [this](CQZMessage&) { m_table.ResetForNewHand(); });
    m_chain.On(Step::kTableState, [this](CQZMessage& m) { m_table.OnZevozOtate(m); });
    m_chain.On(Step::kPlayerAction, [this](CQZMessage& m) { m_table.OnPlayerAction(m); });
    m_chain.On(Step::kDealCards, [this](CQZMessage& m) { m_table.DealCards(m); });
    m_chain.On(Step::kSeatActionLabel, [this](CQZMessage& m) { m_table.OnSeatActionLabel(m); });
    m_chain.On(Step::kBestHand, [this](CQZMessage& m) { m_table.ShowBestHand(m); });
    m_chain.On(Step::kCollectPots, [this](CQZMessage& m) { m_table.OnCollectPots(m); });
    m_chain.On(Step::kCollectChips, [this](CQZMessage& m) { m_table.AwardPots(m); });
    m_chain.On(Step::kTurn, [this](CQZMessage& m) { m_table.OnTurn(m); });
    m_chain.On(Step::kPotsUpdate, [this](CQZMessage& m) { m_table.OnPotsUpdate(m); });
    m_chain.On(Step::kChat, [this](CQZMessage& m) { m_table.OnChatMessage(m); });
    m_chain.On(Step::kHandSummary, [this](CQZMessage& m) { m_table.ShowHandSummary(m); });
    m_chain.On(Step::kTourneyStart, [this](CQZMessage& m) { m_table.OnTourneyStart(m); });
    m_chain.On(Step::kTableInfo, [this](CQZMessage& m) { m_table.OnTableInfoChanged(m); });
    m_chain.On(Step::kWaitingList, [this](CQZMessage& m) { m_table.OnWaitingListUpdate(m); });
    // The stored text is passed in as the fallback, so it must still hold the previous message
    // when this runs. The result is kept even when the table has no bottom line to show it.
    m_chain.On(Step::kTableMessage, [this](CQZMessage& m) {
        m_tableMessage = gamedispatch::TableMessageText(m, m_tableMessage);
        if (GfxLabel* label = m_table.BottomLine())
            label->SetText(m_tableMessage);
    });
}

bool GameDispatcher::Dispatch(CQZMessage& message)
{
    gamedispatch::Facts facts;
    facts.active = m_table.IsAccepting();
    facts.seatCount = m_table.Seats() ? m_table.Seats()->SeatCount() : 0;
    // The status line's time is the table's; then the prologue's play-by-play line.
    if (facts.active)
        m_table.ClearExpiredStatus();
    const gamedispatch::Prologue prologue = gamedispatch::RunPrologue(message, facts);
    if (prologue.dealerLine)
        m_table.AppendDealerLine(prologue.lineText, prologue.lineCode);
    // A message stopped here has already had its dealer line appended above; it is the handler
    // alone that is skipped.
    if (prologue.run)
        m_chain.Run(message);
    return true;
}

void GameDispatcher::OnDealer(const CQZMessage& message)
{
    // Without a seat model the count passed is 0. A negative answer ends the method before the
    // table is told of any move.
    const int32_t seat = gamedispatch::DealerOf(message, m_table.Seats() ? m_table.Seats()->SeatCount() : 0);
    if (seat < 0)
        return;
    m_table.OnDealerMoved(seat);
    m_dealer = seat;
}

void GameDispatcher::OnAdvanceActions(CQZMessage& message)
{
    const ZevozOeat* own = m_table.Seats() ? m_table.Seats()->Seat(m_table.OwnSeat()) : nullptr;
    // m_advance is empty until SetAdvanceActions is called, and calling an empty std::function
    // throws. A missing own seat is no reason to stop: the callback then gets 0 chips.
    if (!m_table.IsSeated() || !m_advance)
        return;
    m_advance(message, own ? gamedispatch::OwnChipsCents(own->chipsText) : 0);
}

void GameDispatcher::OnAllSeatCards(CQZMessage& message)
{
    if (!m_table.Seats())
        return;
    // One message can carry several seats' cards, and the prefix picks out the keys of each seat.
    for (const int32_t seat : gamedispatch::SeatsWithCards(message, m_table.Seats()->SeatCount()))
        m_table.LoadSeatCards(message, gamedispatch::SeatCardPrefix(seat), seat);
}
