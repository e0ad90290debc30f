#include "table/model/action_stats.h"

#include <cstring>

namespace {

GameStat FoldInRound(int32_t dealRound)
{
    if (dealRound < 3)
        return GameStat::FoldPreFlop;
    switch (dealRound) {
    case 3: return GameStat::FoldRound3;
    case 4: return GameStat::FoldRound4;
    case 5: return GameStat::FoldRound5;
    default: return GameStat::FoldLate;
    }
}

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
    std::vector<GameStat> stats;
    if (m_folded)
        return stats;
    const TString text = action.text.LowerCopy();
    if (Has(text, "fold")) {
        m_folded = true;
        stats = {GameStat::Fold, FoldInRound(action.dealRound)};
    } else if (Has(text, "check")) {
        stats = {GameStat::Check};
    } else if (Has(text, "call")) {
        stats = {GameStat::Call};
    } else if (Has(text, "bet")) {
        stats = {GameStat::Bet};
    } else if (Has(text, "raise")) {
        stats = {GameStat::Raise};
        if (action.raisedThisRound)
            stats.push_back(GameStat::ReRaise);
    }
    // Posting a blind or sitting out is no choice to play the hand.
    if (action.seated && !m_counted && !Has(text, "sit out") && !Has(text, "post")) {
        m_counted = true;
        stats.push_back(GameStat::Hand);
    }
    return stats;
}
