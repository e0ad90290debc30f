/*
 * Runs one betting round, keeping the turn, the amounts and who has acted in step. Act checks a
 * raise against Options, updates the player and the shared Round, marks the seat as having acted,
 * then asks NextToAct for the next turn. A turn of -1 ends the round; Act then refuses and Options
 * comes back empty.
 */
#include "server/room/table/betting_round.h"

#include <algorithm>
#include <utility>

namespace room {

BettingRound::BettingRound(Limit limit, Round round, std::vector<Player> players)
    : m_limit(limit), m_round(round), m_players(std::move(players)), m_acted(m_players.size())
{
    // Starting from -1 makes the search begin at index 0.
    m_turn = NextToAct(-1);
}

// A seat that last acted at 2 full bets stays shut while a short all-in leaves the count at 2, and
// may raise again at 3.
Seat BettingRound::SeatView(size_t i) const
{
    const Player& p = m_players[i];
    // Raising stays shut to a seat that acted when only short all-ins came after it.
    const bool reopened = !m_acted[i].yet || m_round.bets > m_acted[i].atBets;
    return {p.bet, p.stack, reopened};
}

Choices BettingRound::Options() const
{
    if (m_turn < 0)
        return {};
    return LegalChoices(m_limit, m_round, SeatView(static_cast<size_t>(m_turn)));
}

bool BettingRound::Act(Action action, int64_t to)
{
    if (m_turn < 0)
        return false;
    const auto i = static_cast<size_t>(m_turn);
    Player& p = m_players[i];
    const Choices choices = Options();
    switch (action) {
    case Action::kFold: p.folded = true; break;
    case Action::kCheckOrCall:
        p.bet += choices.call;
        p.stack -= choices.call;
        m_round.pot += choices.call;
        // A bring-in is the first money in the round.
        m_round.highBet = std::max(m_round.highBet, p.bet);
        break;
    case Action::kBetOrRaise:
        if (!choices.raise || to < choices.minTo || to > choices.maxTo)
            return false;
        // Needs the old bet, so p.bet changes last: going from 100 to 300 adds 200 to the pot.
        ApplyRaise(m_limit, m_round, p.bet, to);
        p.stack -= to - p.bet;
        p.bet = to;
        break;
    }
    // Stored after a raise is counted, so a seat's own raise doesn't reopen raising for it.
    m_acted[i] = {true, m_round.bets};
    m_turn = NextToAct(m_turn);
    return true;
}

int BettingRound::NextToAct(int from) const
{
    const auto count = [&](auto pred) { return std::count_if(m_players.begin(), m_players.end(), pred); };
    // Also catches an empty list before the modulo by n.
    if (count([](const Player& p) { return !p.folded; }) < 2)
        return -1;
    // With one seat left that has chips behind there is nobody to bet against, only a call.
    const bool contest = count([](const Player& p) { return !p.folded && p.stack > 0; }) > 1;
    const auto n = static_cast<int>(m_players.size());
    for (int step = 1; step <= n; ++step) {
        const int k = (from + step + n) % n;
        const Player& p = m_players[static_cast<size_t>(k)];
        if (p.folded || p.stack == 0)
            continue;
        // Matching the high bet isn't enough before acting, which gives the big blind its turn
        // when the others just call.
        if (p.bet < m_round.highBet || (contest && !m_acted[static_cast<size_t>(k)].yet))
            return k;
    }
    return -1;
}

} // namespace room
