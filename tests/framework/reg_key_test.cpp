/*
 * Checks RegKey, which reads, writes, deletes and enumerates the values of a ConfigKey kept in a
 * file-backed ConfigStore. Methods return true or false and leave the reason in the last error.
 * The fixture gives each test a directory that is removed afterwards.
 */
#include "framework/reg_key.h"

#include "platform/sys/last_error.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

class RegKeyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's files.
        m_dir = std::filesystem::temp_directory_path() / ("fp-regkey-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::string File() const { return (m_dir / "user.conf").string(); }

    std::filesystem::path m_dir;
};

TEST_F(RegKeyTest, ReadsEnumeratesAndWritesValues)
{
    const std::string longValue(5000, 'v');
    {
        // This store and key go out of scope before the file is opened again, so the checks below
        // read what was saved.
        platform::ConfigStore store(File(), false);
        platform::ConfigKey key;
        ASSERT_EQ(key.Create(store, "SOFTWARE\\FerrowPoker"), 0u);
        RegKey reg(key);
        EXPECT_TRUE(reg.SetValue("ServerAddress", TString("game.example:443")));
        EXPECT_TRUE(reg.SetValue("Username", TString("joe")));
        EXPECT_TRUE(reg.SetValue("Long", TString(longValue.c_str())));
        EXPECT_TRUE(reg.SetValue("Temp", TString("x")));
        // Value names match regardless of case, so this removes Temp; the repeat finds nothing and
        // leaves 2.
        EXPECT_TRUE(reg.DeleteValue("temp"));
        EXPECT_FALSE(reg.DeleteValue("temp"));
        EXPECT_EQ(platform::GetLastError(), 2u);
    }
    platform::ConfigStore store(File(), false);
    platform::ConfigKey key;
    ASSERT_EQ(key.Open(store, "SOFTWARE\\FerrowPoker", false), 0u);
    RegKey reg(key);

    TString out("old text");
    EXPECT_TRUE(reg.QueryValue(out, "serveraddress"));
    EXPECT_EQ(ToStd(out), "game.example:443");
    EXPECT_EQ(platform::GetLastError(), 0u);
    TString small; // far less capacity than the value
    EXPECT_TRUE(reg.QueryValue(small, "Long"));
    EXPECT_EQ(ToStd(small), longValue);
    EXPECT_FALSE(reg.QueryValue(out, "Missing"));
    EXPECT_EQ(ToStd(out), "") << "a missing value empties the output";
    EXPECT_EQ(platform::GetLastError(), 2u);

    TString name, value;
    std::string seen;
    uint32_t i = 0;
    // The index runs until the call fails with 259, so i ends as the number of values: three, as
    // Temp was deleted.
    for (; reg.EnumValues(i, name, value); ++i)
        seen += ToStd(name) + "=" + ToStd(value).substr(0, 4) + ";";
    EXPECT_EQ(seen, "ServerAddress=game;Username=joe;Long=vvvv;");
    EXPECT_EQ(i, 3u);
    EXPECT_EQ(platform::GetLastError(), 259u);

    // The key was opened with false as its last argument, so writing is refused with 5.
    EXPECT_FALSE(reg.SetValue("x", TString("y"))) << "opened for reading";
    EXPECT_EQ(platform::GetLastError(), 5u);
}

TEST_F(RegKeyTest, AKeyThatIsNotOpenFails)
{
    platform::ConfigKey closed;
    RegKey reg(closed);
    TString out("x");
    // Even on a key that was never opened, the output is emptied before the failure is returned.
    EXPECT_FALSE(reg.QueryValue(out, "a"));
    EXPECT_EQ(ToStd(out), "");
    EXPECT_EQ(platform::GetLastError(), 6u);
}

} // namespace
