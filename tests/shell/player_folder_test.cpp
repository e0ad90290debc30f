/*
 * Checks how a screen name becomes one path component: a name that fits stays as it is, a longer
 * one is cut and ends in "%~" and a hash, and "/" turns into "%2F". The first test looks at the
 * component alone; the second creates and loads a hand history under a temporary XDG_DATA_HOME.
 */
#include "shell/player_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "shell/community_tools.h"
#include "shell_fixture.h"

namespace {

std::string Component(const std::string& name)
{
    std::string out;
    EXPECT_TRUE(ScreenNamePathComponent(TString(name), out)) << name;
    return out;
}

TEST(PlayerFolder, ALongNameIsCutAndKeptApartByAHash)
{
    const std::string longest(255, 'a');
    const std::string capped = Component(longest);
    ASSERT_LE(capped.size(), kMaxScreenNameComponent);
    EXPECT_EQ(capped.substr(0, 200), longest.substr(0, 200));
    // The mark takes 2 of the last 18 characters, which leaves at most 16 for the hash.
    EXPECT_EQ(capped.find("%~"), kMaxScreenNameComponent - 18);
    EXPECT_EQ(Component(longest), capped) << "the same folder on every run";
    EXPECT_NE(Component(std::string(254, 'a') + "b"), capped) << "names differing past the cut";

    const std::string fits(kMaxScreenNameComponent, 'f');
    EXPECT_EQ(Component(fits), fits);
    EXPECT_NE(Component(fits + "f"), fits + "f");
    EXPECT_LE(Component(fits + "f").size(), kMaxScreenNameComponent);

    // Escapes are never split, wherever the cut falls in one: after the lead only whole "%2F"
    // units stand before the hash.
    for (const std::string lead : {"", "x", "xx"}) {
        // 85 slashes escape to 255 characters; leads of 0, 1 and 2 shift the three-character
        // units, so the cut meets each offset within one.
        const std::string cut = Component(lead + std::string(85, '/'));
        const size_t mark = cut.find("%~");
        ASSERT_NE(mark, std::string::npos) << lead;
        EXPECT_EQ((mark - lead.size()) % 3, 0u) << lead;
        EXPECT_LE(cut.size(), kMaxScreenNameComponent) << lead;
    }
}

TEST(PlayerFolder, ALongestNameStillGetsItsHandHistory)
{
    shelltest::TempDir dir;
    setenv("XDG_DATA_HOME", dir.Path().c_str(), 1);
    std::string path;
    ASSERT_TRUE(PlayerHandHistoryPath(TString(std::string(255, 'p')), path));
    BasicCommunityTools tools;
    EXPECT_TRUE(tools.CreateEmptyLog(path));
    EXPECT_TRUE(tools.LoadLog(path));
    unsetenv("XDG_DATA_HOME");
}

} // namespace
