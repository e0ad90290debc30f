#include "table/model/action_stats.h"

#include <cstring>

#include "shared/stats_action.h"

namespace {

bool Has(const TString& text, const char* word)
{
    return text.Find(word, 0, uint32_t(std::strlen(word))) != TString::npos;
}

} // namespace

void ActionStats::StartHand(const TString& handId)
{
    if (m_started && handId == m_hand)
        return;
    m_started = true;
    m_hand = handId;
    m_folded = false;
    m_counted = false;
    m_ended = false;
}

std::vector<GameStat> ActionStats::OnAction(const Action& action)
{
    StartHand(action.handId);
    if (m_folded)
        return {};
    // The caption rule is the statistics' own: one place says what an action counts.
    std::vector<GameStat> stats =
        StatsForAction(ToStd(action.text), action.dealRound, action.raisedThisRound, m_folded);
    const TString text = action.text.LowerCopy();
    if (!stats.empty() && stats.front() == GameStat::Fold)
        m_folded = true;
    // Posting a blind or sitting out is no choice to play the hand.
    if (action.seated && !m_counted && !Has(text, "sit out") && !Has(text, "post")) {
        m_counted = true;
        stats.push_back(GameStat::Hand);
    }
    return stats;
}
