/*
 * Turns the view on screen into server requests. A view maps to a kind and a kind to a message
 * type, and m_mask keeps one bit for each kind already asked, so repeats are dropped until
 * PollCurrentView clears it. Requests for a table's players bypass the mask; the caller's cache
 * holds those back.
 */
#include "lobby/tables/view_requests.h"

#include <memory>

#include "protocol/message.h"
#include "protocol/message_types.h"

namespace {

constexpr int kBadugiGame = 3;
constexpr int kFirstSevenCardGame = 4;

} // namespace

int RingGameOfView(int view)
{
    if (view >= 0 && view < view::kRingViews)
        return view;
    if (view >= view::kFirstPlayMoney && view < view::kViews)
        return view - view::kFirstPlayMoney;
    return -1;
}

ViewRequests::ViewRequests(Links links, std::function<GameSwitches()> switches)
    : m_links(links), m_switches(std::move(switches))
{}

void ViewRequests::SetCurrentView(int view)
{
    if (view >= 0 && view < view::kViews)
        m_view = view;
}

bool ViewRequests::SetPane(int pane)
{
    if (pane < 0 || pane >= pane::kPanes)
        return false;
    m_pane = pane;
    return true;
}

// Both money kinds of a ring game share one kind: views 2 and 15 (15 - 13) both give 2, so one
// request covers both.
int ViewRequests::KindOfView(int view)
{
    const int game = RingGameOfView(view);
    if (game >= 0)
        return game;
    if (view >= view::kFirstStt && view <= view::kRegistered)
        return view;
    return -1;
}

int32_t ViewRequests::RequestType(int kind)
{
    if (kind >= 0 && kind < 6)
        return ListTypeOf(ListKind::kRingList, kind);
    if (kind >= 6 && kind < 9)
        return ListTypeOf(ListKind::kSttList, kind - 6);
    if (kind >= 9 && kind < 12)
        return ListTypeOf(ListKind::kMttList, kind - 9);
    if (kind == kRegisteredKind)
        return msgtype::kRegisteredTourneys;
    return -1;
}

bool ViewRequests::KindSwitchedOn(int kind) const
{
    if (kind == kBadugiGame)
        return m_switches().badugi;
    if (kind >= kFirstSevenCardGame && kind < 6)
        return m_switches().sevenCard;
    return true;
}

void ViewRequests::RequestKind(int kind)
{
    // Refused before its bit is set, so a switched-off kind can still go out in the same period
    // once it is switched on. The -1 of KindOfView also ends here, ahead of the shift.
    if (kind < 0 || kind >= kKinds || !KindSwitchedOn(kind))
        return;
    const uint32_t bit = 1u << kind;
    if (m_mask & bit)
        return;
    m_mask |= bit;
    auto message = std::make_unique<CQZMessage>(RequestType(kind));
    if (kind == kRegisteredKind) {
        if (m_beforeRegistered)
            m_beforeRegistered();
        m_links.game.Send(std::move(message));
    } else {
        m_links.list.Send(std::move(message));
    }
}

void ViewRequests::PollCurrentView()
{
    // Cleared first, or the request below would be dropped as a repeat.
    m_mask = 0;
    // View 2 becomes 15 here; the move back to real money is not made here.
    if (m_pane == pane::kPlayMoney && m_view >= 0 && m_view < view::kRingViews)
        m_view += view::kFirstPlayMoney;
    RequestViewList(m_view);
}

void ViewRequests::RequestAllLists()
{
    for (int kind = 0; kind < kKinds; ++kind)
        RequestKind(kind);
}

void ViewRequests::RequestRegisteredAgain()
{
    m_mask &= ~(1u << kRegisteredKind);
    RequestKind(kRegisteredKind);
}

void ViewRequests::RequestTablePlayers(int game, const SelectedTable& selected, const ShowCached& showCached)
{
    if (game < 0 || game >= view::kRingViews || RingGameOfView(m_view) != game)
        return;
    const TString id = selected(m_view);
    // The order matters: showCached is not called with an empty id, and on a hit it has already
    // shown the players.
    if (id.empty() || showCached(game, id))
        return;
    auto message = std::make_unique<CQZMessage>(ListTypeOf(ListKind::kTablePlayers, game), id);
    m_links.players.Send(std::move(message));
}
