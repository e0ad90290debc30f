#pragma once
// What the player's own answers add to the statistics: the kind of each action taken (fold,
// check, call, bet, raise, re-raise, the fold's betting round) and, once a hand, that the
// player was in it of his own will. Nothing is counted after the player folded in a hand.
#include <cstdint>
#include <vector>

#include "shared/stats_record.h"
#include "framework/tstring.h"

class ActionStats {
public:
    struct Action {
        TString text; // the button's caption, or the pre-action's text
        TString handId; // a new hand id starts a new hand
        bool seated = false;
        bool raisedThisRound = false; // another seat raised in this betting round
        int32_t dealRound = 0; // board cards dealt so far
    };

    // The counters to add for one action.
    std::vector<GameStat> OnAction(const Action& action);
    bool FoldedThisHand() const { return m_folded; }
    // The server reports the player's own fold (a timed-out hand, say): the hand counts when
    // no action of it has counted yet.
    bool OnOwnFoldReported(const TString& handId)
    {
        StartHand(handId);
        const bool count = !m_counted;
        m_counted = true;
        return count;
    }
    // At the hand's end: true once when the player was counted in the hand and did not fold.
    bool TakeHandNotFolded()
    {
        const bool notFolded = m_counted && !m_folded && !m_ended;
        m_ended = true;
        return notFolded;
    }

private:
    void StartHand(const TString& handId);

    TString m_hand;
    bool m_started = false;
    bool m_folded = false;
    bool m_counted = false;
    bool m_ended = false;
};
