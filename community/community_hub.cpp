#include "community/community_hub.h"

#include "community/community_paths.h"

CommunityHub::CommunityHub() : m_stats(std::make_unique<CGameStatsFile>())
{}

CommunityHub::~CommunityHub()
{
    // The frame's teardown order: statistics, then the hand history.
    m_stats->Save();
    m_stats.reset();
}

// ---- Player statistics ----

void CommunityHub::LoadGameStats(const TString& screenName)
{
    std::string path;
    if (PlayerStatsPath(screenName, path))
        m_stats->Load(ToStd(screenName), path);
}

void CommunityHub::RestoreStatsSelections()
{}
