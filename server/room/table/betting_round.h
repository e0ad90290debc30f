#pragma once
// One round of betting: whose turn it is, what it may do, and when the round is over.
#include <cstdint>
#include <vector>

#include "server/room/rules/structure.h"

namespace room {

struct Player {
    int seat = 0;
    int64_t stack = 0; // behind
    int64_t bet = 0; // in front this round; blinds and a bring-in count, but not as acting
    bool folded = false;
};

enum class Action { kFold, kCheckOrCall, kBetOrRaise };

class BettingRound {
public:
    // Players in the order they act, the first to act first. Folded and all-in players are
    // passed over.
    BettingRound(Limit limit, Round round, std::vector<Player> players);

    // The seat to act, or -1 when the round is over.
    int ToAct() const { return m_turn < 0 ? -1 : m_players[static_cast<size_t>(m_turn)].seat; }
    Choices Options() const;
    // False (and nothing changes) for an action the seat to act may not take; `to` is the
    // amount to bet or raise to.
    bool Act(Action action, int64_t to = 0);

    const Round& State() const { return m_round; }
    const std::vector<Player>& Players() const { return m_players; }

private:
    struct Acted {
        bool yet = false;
        int atBets = 0; // the round's full bets when it last acted
    };

    Seat SeatView(size_t i) const;
    // From the player after `from`, the first that still has to act; -1 when none has.
    int NextToAct(int from) const;

    Limit m_limit;
    Round m_round;
    std::vector<Player> m_players;
    std::vector<Acted> m_acted;
    int m_turn = -1;
};

} // namespace room
