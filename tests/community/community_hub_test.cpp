#include "community/community_hub.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "temp_folder.h"

namespace {

// Every folder the hub writes to lies inside one temporary folder.
class HubTest : public ::testing::Test {
protected:
    HubTest()
    {
        setenv("XDG_DATA_HOME", (m_dir / "data").c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", (m_dir / "docs").c_str(), 1);
    }
    ~HubTest() override
    {
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_DOCUMENTS_DIR");
    }
    std::string StatsPath(const std::string& account) const
    {
        return m_dir / ("data/ferrowpoker/system/PlayerStats/" + account + ".sts");
    }

    TempFolder m_dir;
};

TEST_F(HubTest, StatisticsLoadAtLogInAndAreSavedAtTeardown)
{
    {
        CommunityHub hub;
        hub.LoadGameStats(TString("demo"));
        hub.GameStats().Count(GameStat::Hand, "RHN9N");
    }
    EXPECT_EQ(ReadWholeFile(StatsPath("demo")).size(), 12u + 116u);

    CommunityHub again;
    again.LoadGameStats(TString("demo"));
    EXPECT_EQ(again.GameStats().GetRecord("RHN9N")[kHandsPlayed], 1u);
}

TEST_F(HubTest, AScreenNameCannotLeaveTheStatisticsFolder)
{
    {
        CommunityHub hub;
        hub.LoadGameStats(TString("../evil"));
        hub.GameStats().Count(GameStat::Hand, "RHN9N");
    }
    EXPECT_EQ(ReadWholeFile(StatsPath("..%2Fevil")).size(), 12u + 116u);
}

} // namespace
