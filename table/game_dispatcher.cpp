#include "table/game_dispatcher.h"

#include "table/dialog_table.h"

using gamedispatch::Step;

GameDispatcher::GameDispatcher(CDialogTable& table) : m_table(table)
{
    FillCoreSteps();
}

void GameDispatcher::FillCoreSteps()
{
    CDialogTable& t = m_table;
    m_chain.On(Step::kDealer, [this](CQZMessage& m) { OnDealer(m); });
    m_chain.On(Step::kBestHand, [&t](CQZMessage& m) { t.OwnArea().ShowBestHand(m); });
    m_chain.On(Step::kAdvanceActions, [this](CQZMessage& m) { OnAdvanceActions(m); });
    m_chain.On(Step::kChat, [&t](CQZMessage& m) { t.OnChatMessage(m); });
    m_chain.On(Step::kTableMessage, [this](CQZMessage& m) {
        m_tableMessage = gamedispatch::TableMessageText(m, m_tableMessage);
        if (GfxLabel* label = m_table.BottomLine())
            label->SetText(m_tableMessage);
    });
    m_chain.On(Step::kAllSeatCards, [this](CQZMessage& m) { OnAllSeatCards(m); });
}

int32_t GameDispatcher::DealerSeat() const
{
    return m_table.Hand() ? m_table.Hand()->Dealer() : -1;
}

bool GameDispatcher::Dispatch(CQZMessage& message)
{
    gamedispatch::Facts facts;
    facts.active = m_table.IsAccepting();
    facts.seatCount = m_table.Seats() ? m_table.Seats()->SeatCount() : 0;
    const gamedispatch::Prologue prologue = gamedispatch::RunPrologue(message, facts);
    if (prologue.statusStep)
        m_table.ClearExpiredStatus();
    if (prologue.dealerLine)
        m_table.AppendDealerLine(prologue.lineText, prologue.lineCode);
    if (prologue.run)
        m_chain.Run(message);
    const gamedispatch::Step step = gamedispatch::StepOf(message.Type());
    if (step != gamedispatch::Step::kNone && m_after[size_t(step)])
        m_after[size_t(step)](message);
    return true;
}

void GameDispatcher::After(gamedispatch::Step step, gamedispatch::GameChain::Handler handler)
{
    if (step > gamedispatch::Step::kNone && step < gamedispatch::Step::kCount)
        m_after[size_t(step)] = std::move(handler);
}

void GameDispatcher::OnDealer(const CQZMessage& message)
{
    // A seat outside the table changes nothing: every flight would start from it.
    const int32_t seat = gamedispatch::DealerOf(message, m_table.Seats() ? m_table.Seats()->SeatCount() : 0);
    if (seat < 0)
        return;
    m_table.OnTableMsg2(DealerSeat(), seat);
    if (m_table.Hand())
        m_table.Hand()->SetDealer(seat);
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
