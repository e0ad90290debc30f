/*
 * Takes each message for a table window through a fixed path: the prologue judges it from the
 * window's state, one handler bound to its step runs, then the follower added for that step
 * through After. Handlers draw through the window and read the hand and seats from it on each
 * call, as either may still be null. The dealer's seat stays in the hand model, while the last
 * table message text is kept here.
 */
#include "table/game_dispatcher.h"

#include <functional>

#include "table/model/hand_state.h"
#include "table/model/seat_model.h"
#include "table/own_player_area.h"
#include "table/side_panel/chat_feed.h"
#include "table/side_panel/control_dlg.h"
#include "shell/table_host.h"

using gamedispatch::Step;

// The window and the host are held by reference, and the bound steps keep a pointer to this
// object, so both must outlive the dispatcher and it must stay where it was built.
GameDispatcher::GameDispatcher(DispatchWindow& window, TableHost& host) : m_window(window), m_host(host)
{
    FillCoreSteps();
}

void GameDispatcher::FillCoreSteps()
{
    // Each step is bound to the operation that takes it, so that a message reaches it from
    // Dispatch without a forwarding stop between.
    DispatchWindow& t = m_window;
    const auto own = [this](auto operation) { return std::bind_front(operation, this); };
    m_chain.On(Step::kDealer, own(&GameDispatcher::OnDealer));
    m_chain.On(Step::kBestHand, [&t](CQZMessage& m) { t.OwnArea().ShowBestHand(m); });
    m_chain.On(Step::kAdvanceActions, own(&GameDispatcher::OnAdvanceActions));
    m_chain.On(Step::kChat, own(&GameDispatcher::OnChat));
    m_chain.On(Step::kTableMessage, own(&GameDispatcher::OnTableMessageText));
    m_chain.On(Step::kAllSeatCards, own(&GameDispatcher::OnAllSeatCards));
}

int32_t GameDispatcher::DealerSeat() const
{
    return m_window.Hand() ? m_window.Hand()->Dealer() : -1;
}

bool GameDispatcher::Dispatch(CQZMessage& message)
{
    gamedispatch::Facts facts;
    facts.active = m_window.IsAccepting();
    // Before the seats exist the count is 0; the prologue is still run with it.
    facts.seatCount = m_window.Seats() ? m_window.Seats()->SeatCount() : 0;
    const gamedispatch::Prologue prologue = gamedispatch::RunPrologue(message, facts);
    if (prologue.statusStep)
        m_window.ClearExpiredStatus();
    if (prologue.dealerLine)
        m_window.AppendDealerLine(prologue.lineText, prologue.lineCode);
    // A dropped message changed nothing: nothing that follows its step runs either.
    if (!prologue.run)
        return true;
    const gamedispatch::Step step = gamedispatch::StepOf(message.Type());
    // A step without a handler is no error: its follower still runs.
    if (const gamedispatch::GameChain::Handler* handler = m_chain.Find(step))
        (*handler)(message);
    if (const gamedispatch::GameChain::Handler* after = m_after.Find(step))
        (*after)(message);
    return true;
}

void GameDispatcher::After(gamedispatch::Step step, gamedispatch::GameChain::Handler handler)
{
    // Followers sit in a chain of their own, so adding one leaves the step's handler in place.
    m_after.On(step, std::move(handler));
}

void GameDispatcher::OnChat(CQZMessage& message)
{
    if (CControlDlg* panel = m_window.SidePanel())
        panel->OnChatMessage(message);
    if (TableChatFeed* window = m_host.ChatWindowFeed())
        window->OnChatMessage(message);
}

void GameDispatcher::OnTableMessageText(CQZMessage& message)
{
    // The text kept from before is passed in as the fallback, and the result replaces it for the
    // next message.
    m_tableMessage = gamedispatch::TableMessageText(message, m_tableMessage);
    m_window.SetBottomLine(m_tableMessage);
}

void GameDispatcher::OnDealer(const CQZMessage& message)
{
    // A seat outside the table changes nothing: every flight would start from it.
    const int32_t seat = gamedispatch::DealerOf(message, m_window.Seats() ? m_window.Seats()->SeatCount() : 0);
    if (seat < 0)
        return;
    // The previous seat must be read before SetDealer overwrites it, or the button would have no
    // start for its way.
    m_window.OnTableMsg2(DealerSeat(), seat);
    if (m_window.Hand())
        m_window.Hand()->SetDealer(seat);
}

void GameDispatcher::OnAdvanceActions(CQZMessage& message)
{
    const ZevozOeat* own = m_window.Seats() ? m_window.Seats()->Seat(m_window.OwnSeat()) : nullptr;
    if (!m_window.IsSeated() || !m_advance)
        return;
    // An own seat without a record still advances the actions, with 0 cents.
    m_advance(message, own ? gamedispatch::OwnChipsCents(own->chipsText) : 0);
}

void GameDispatcher::OnAllSeatCards(CQZMessage& message)
{
    if (!m_window.Seats())
        return;
    for (const int32_t seat : gamedispatch::SeatsWithCards(message, m_window.Seats()->SeatCount()))
        m_window.LoadSeatCards(message, gamedispatch::SeatCardPrefix(seat), seat);
}
