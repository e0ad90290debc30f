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
    m_chain.On(Step::kNewHand, [this](CQZMessage& m) {
        TString hand;
        if (m.Get("H", hand))
            m_table.SetHandId(hand);
    });
    // The cards go back to the dealer at a fold and before a new hand.
    m_chain.On(Step::kFold, [this](CQZMessage& m) {
        int32_t seat = -1;
        if (m_table.Seats() && gamedispatch::ReadSeat(m, "X", m_table.Seats()->SeatCount(), seat))
            m_table.MuckSeatCards(m_dealer, seat);
    });
    m_chain.On(Step::kResetForNewHand, [this](CQZMessage&) { m_table.MuckAllCards(m_dealer); });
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
    const gamedispatch::Prologue prologue = gamedispatch::RunPrologue(message, facts);
    if (prologue.run)
        m_chain.Run(message);
    return true;
}

void GameDispatcher::OnDealer(const CQZMessage& message)
{
    const int32_t seat = gamedispatch::DealerOf(message, m_table.Seats() ? m_table.Seats()->SeatCount() : 0);
    if (seat < 0)
        return;
    m_table.AnimateMarkerMove(m_dealer, seat);
    m_dealer = seat;
}

void GameDispatcher::OnAdvanceActions(CQZMessage& message)
{
    const ZevozOeat* own = m_table.Seats() ? m_table.Seats()->Seat(m_table.OwnSeat()) : nullptr;
    if (!m_table.IsSeated() || !m_advance)
        return;
    m_advance(message, own ? gamedispatch::OwnChipsCents(own->chipsText) : 0);
}

void GameDispatcher::OnAllSeatCards(CQZMessage& message)
{
    if (!m_table.Seats())
        return;
    for (const int32_t seat : gamedispatch::SeatsWithCards(message, m_table.Seats()->SeatCount()))
        m_table.LoadSeatCards(message, gamedispatch::SeatCardPrefix(seat), seat);
}
