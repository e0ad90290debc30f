/*
 * Drives the settings from a stored key through the typed getters and back to disk, on config
 * stores kept in a temporary folder. A test typically writes raw values into the user store, calls
 * LoadSettings, reads through the getters, then saves and looks at the raw store again. The loaded
 * settings, the SSL flag and the two server overrides live outside the fixture, so they are reset
 * before a test starts. The later tests cover the stored form of the password, the choice of
 * server addresses and direct writes to the key.
 */
#include "shell/settings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <thread>
#include <vector>

#include "framework/dict.h"
#include "shell/brand_texts.h"
#include "shell/server_addresses.h"
#include "shell/settings_table.h"
#include "shell_fixture.h"

namespace {

using shelltest::TempDir;

// LoadSettings takes the user store first and the machine store as its fallback. The machine store
// here is read-only and has no values, so a test that wants site-wide values builds its own.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSettingsForTesting();
        SetGameServerSsl(true);
        SetGameServerOverride(TString());
        SetListServerOverride(TString());
    }
    void TearDown() override { ResetSettingsForTesting(); }

    // Values under the settings key of the user hive, written and saved.
    void StoreUserValues(std::initializer_list<std::pair<const char*, const char*>> values)
    {
        platform::ConfigKey key;
        ASSERT_EQ(key.Create(user, kSettingsKey), 0u);
        for (const auto& [name, data] : values)
            key.SetValue(name, data);
    }
    // Reads the raw stored text, past the settings in memory. The code comes from opening the key
    // or, if that worked, from the query; the tests expect 2 for a value that is not there.
    std::string UserValue(const char* name, uint32_t* code = nullptr)
    {
        platform::ConfigKey key;
        std::string value;
        uint32_t rc = key.Open(user, kSettingsKey, false);
        if (rc == 0)
            rc = key.QueryValue(name, value);
        if (code)
            *code = rc;
        return value;
    }

    // Declared ahead of the stores because their paths are built from it, and so also removed
    // after they are gone.
    TempDir dir;
    platform::ConfigStore user{dir / "user.conf", false};
    platform::ConfigStore emptyMachine{dir / "machine.conf", true};
};

TEST_F(SettingsTest, WithNoKeyEveryDefaultApplies)
{
    LoadSettings(user, emptyMachine);
    for (const SettingDefinition& row : g_settingTable) {
        // Rows of the other types have no plain default text to compare with here; a few of them
        // are checked by name below.
        if (row.type == kSettingOption || row.type == kSettingOwnHandler || row.type == kSettingValue ||
            row.type == kSettingCounter) {
            if (std::string(row.name) == "ArchiveHandHistory")
                continue; // depends on the disk
            EXPECT_EQ(GetSettingString(row.name), row.defaultText) << row.name;
        }
    }
    // With nothing stored the count stays 0. The step up by one happens on a load that finds a
    // stored count, as the tests below show.
    EXPECT_EQ(GetSettingString("LoginCount"), "0");
    EXPECT_EQ(GetSettingString("Password"), "");
    EXPECT_EQ(ToStd(GetSettingTString("Cashier")), ToStd(Brand().cashierPage));
    for (const char* flag : {"forceupgrade", "playermisc", "networkcheck", "networklog"})
        EXPECT_FALSE(GetSettingBool(flag)) << flag;
    EXPECT_TRUE(GameServerSsl());
    EXPECT_EQ(LoadedSettingsFormat(), 0);
}

TEST_F(SettingsTest, TypedAccessorsReadLikeAtoi)
{
    struct Case {
        const char* value;
        int32_t asInt;
        // True means greater than zero, not merely nonzero: "-1" reads as -1 and false, "2" as
        // true. Leading blanks and trailing letters are tolerated, and a number too large for the
        // type stops at INT32_MAX.
        bool asBool;
    } cases[] = {{"1", 1, true},    {"2", 2, true},   {"0", 0, false}, {"-1", -1, false},
                 {"abc", 0, false}, {" 7x", 7, true}, {"", 0, false},  {"99999999999", INT32_MAX, true}};
    for (const Case& c : cases) {
        SetSettingString("v", c.value);
        EXPECT_EQ(GetSettingInt("v"), c.asInt) << c.value;
        EXPECT_EQ(GetSettingBool("v"), c.asBool) << c.value;
    }
    EXPECT_EQ(GetSettingString("missing"), "");
    EXPECT_EQ(GetSettingInt(nullptr), 0);
    SetSettingString(nullptr, "x"); // ignored, no crash

    SetSettingInt("n", -42);
    EXPECT_EQ(GetSettingString("n"), "-42");
    SetSettingBool("b", true);
    EXPECT_EQ(GetSettingString("b"), "1");
    // A "2" counts as on, so the toggle has to write "0"; the next one writes a plain "1".
    SetSettingString("b", "2");
    EXPECT_FALSE(ToggleSettingBool("b"));
    EXPECT_EQ(GetSettingString("b"), "0");
    EXPECT_TRUE(ToggleSettingBool("b"));
    EXPECT_EQ(GetSettingString("b"), "1");
    EXPECT_EQ(GetSettingString("Local time"), "") << "names match exactly";
}

TEST_F(SettingsTest, LoadsStoredValuesByRowType)
{
    // Options are brought to "0" or "1" while loading: "2" and "-1" both become "1", and "abc"
    // becomes "0". The accessor alone would read "-1" as false, so the result depends on this
    // step. Values such as "Ticker Direction" keep their text.
    StoreUserValues({{"LoginCount", "4"},
                     {"ShowCards", "2"},
                     {"hotkeys", "abc"},
                     {"4ColorCards", "-1"},
                     {"Username", " joe "},
                     {"Ticker Direction", "2"},
                     {"forceupgrade", "x"},
                     {"playermisc", "yes"},
                     {"networkcheck", "no"},
                     {"networklog", "1"},
                     {"ssl", "no"},
                     {"Cashier", "https://pay.example/c?t="},
                     {"RAFLink", "https://raf.example/"},
                     {"RAFHelp", ""}});
    LoadSettings(user, emptyMachine);
    EXPECT_EQ(GetSettingString("LoginCount"), "5");
    EXPECT_EQ(GetSettingString("ShowCards"), "1");
    EXPECT_EQ(GetSettingString("hotkeys"), "0");
    EXPECT_EQ(GetSettingString("4ColorCards"), "1");
    EXPECT_EQ(GetSettingString("Username"), " joe ");
    EXPECT_EQ(GetSettingString("Ticker Direction"), "2");
    // The flags do not share one rule. "x" and "yes" switch on the first two, while networkcheck
    // is switched on by "no" and, in the second load below, off by "yes".
    for (const char* flag : {"forceupgrade", "playermisc", "networkcheck", "networklog"})
        EXPECT_TRUE(GetSettingBool(flag)) << flag;
    EXPECT_FALSE(GameServerSsl());
    EXPECT_EQ(GetSettingString("Cashier"), "https://pay.example/c?t=");
    EXPECT_EQ(GetSettingString("RAFLink"), "https://raf.example/");
    EXPECT_EQ(GetSettingString("RAFHelp"), "") << "an empty value is not stored";

    // This adds to the key already stored, so the other values are still there for the second
    // load. A negative count comes out as 0 rather than as -2.
    StoreUserValues({{"LoginCount", "-3"}, {"networkcheck", "yes"}});
    LoadSettings(user, emptyMachine);
    EXPECT_EQ(GetSettingString("LoginCount"), "0");
    EXPECT_FALSE(GetSettingBool("networkcheck"));
}

TEST_F(SettingsTest, AnOldFormatLosesItsServerAddress)
{
    // Format 1 has its address deleted from the store itself, not just skipped, while format 2
    // below keeps it. A change to the limit between the two would lose users' addresses.
    StoreUserValues({{"stngsver", "1"}, {"ServerAddress", "old.example:443"}});
    LoadSettings(user, emptyMachine);
    EXPECT_EQ(LoadedSettingsFormat(), 1);
    uint32_t code = 0;
    UserValue("ServerAddress", &code);
    EXPECT_EQ(code, 2u);

    StoreUserValues({{"stngsver", "2"}, {"ServerAddress", "kept.example:443"}});
    LoadSettings(user, emptyMachine);
    EXPECT_EQ(UserValue("ServerAddress"), "kept.example:443");
}

TEST_F(SettingsTest, FallsBackToTheMachineKeyAndSavesToTheUser)
{
    auto machine =
        shelltest::MakeMachineHive(dir / "m2.conf", kSettingsKey, {{"Username", "site-user"}, {"LoginCount", "9"}});
    // The user store has no key yet, so both values come from the machine. The count goes from 9
    // to 10 and is saved to the user's store, as the machine's cannot be written.
    LoadSettings(user, *machine);
    EXPECT_EQ(GetSettingString("Username"), "site-user");
    EXPECT_EQ(GetSettingString("LoginCount"), "10");
    ASSERT_TRUE(SaveSettings(user));
    EXPECT_EQ(UserValue("LoginCount"), "10");
}

TEST_F(SettingsTest, SaveAndReload)
{
    LoadSettings(user, emptyMachine);
    SetSettingString("Username", "Alice");
    SetSettingString("Password", "s3cr3t");
    SetSettingBool("hotkeys", true);
    SetSettingString("Cashier", "https://elsewhere.example/?token=");
    SetSettingBool("networklog", true);
    ASSERT_TRUE(SaveSettings(user));

    EXPECT_EQ(UserValue("Username"), "Alice");
    // Six characters fill two groups of four, at 24 stored characters a group.
    EXPECT_EQ(UserValue("Password").size(), 48u);
    EXPECT_NE(UserValue("Password"), "s3cr3t");
    uint32_t code = 0;
    UserValue("Cashier", &code);
    EXPECT_EQ(code, 2u) << "page addresses are never saved";
    UserValue("networklog", &code);
    EXPECT_EQ(code, 2u) << "load-only flags are never saved";

    // Clears the settings in memory, so that the values checked next can only have come from the
    // store.
    ResetSettingsForTesting();
    LoadSettings(user, emptyMachine);
    EXPECT_EQ(GetSettingString("Username"), "Alice");
    EXPECT_EQ(GetSettingString("Password"), "s3cr3t");
    EXPECT_TRUE(GetSettingBool("hotkeys"));
    // The first load left the count at 0 and the save stored it; this load finds it and adds one.
    EXPECT_EQ(GetSettingString("LoginCount"), "1");

    // Empty texts delete their values rather than store "".
    SetSettingString("Username", "");
    SetSettingString("Password", "");
    ASSERT_TRUE(SaveSettings(user));
    UserValue("Username", &code);
    EXPECT_EQ(code, 2u);
    UserValue("Password", &code);
    EXPECT_EQ(code, 2u);
}

// Readers run while the main thread changes and saves. A name other than the one set, or a flag
// other than "0" or "1", would mean that a reader saw a half-made change.
TEST_F(SettingsTest, ConcurrentReadsDuringSaves)
{
    LoadSettings(user, emptyMachine);
    SetSettingString("Username", "reader-visible");
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::atomic<long> reads{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t) {
        readers.emplace_back([&] {
            while (!stop.load()) {
                const std::string name = GetSettingString("Username");
                const std::string flag = GetSettingString("hotkeys");
                if (name != "reader-visible" || (flag != "0" && flag != "1"))
                    ++bad;
                GetSettingBool("animations");
                ++reads;
            }
        });
    }
    for (int i = 0; i < 30; ++i) {
        ToggleSettingBool("hotkeys");
        SetSettingString("Ticker Speed", std::to_string(i));
        ASSERT_TRUE(SaveSettings(user));
    }
    // The thirty saves may be over before the readers have got going, so the test holds on until
    // 1000 rounds are done in all.
    while (reads.load() < 1000)
        std::this_thread::yield();
    stop = true;
    // The readers use this function's locals by reference, so they must have ended before the
    // locals go, and before the count of bad reads is final.
    for (auto& r : readers)
        r.join();
    EXPECT_EQ(bad.load(), 0);
    EXPECT_EQ(UserValue("Ticker Speed"), "29");
}

TEST(StoredPassword, RoundTripsByGroupsOfFour)
{
    const struct {
        std::string password;
        // A started group of four takes 24 characters: 5 bytes make two groups and 48, 33 bytes
        // make nine and 216. The empty password is stored as nothing at all.
        uint32_t storedLength;
    } cases[] = {{"", 0},
                 {"a", 24},
                 {"abcd", 24},
                 {"abcde", 48},
                 {"12345678", 48},
                 {"\xE9t\xE9 \xFF", 48},
                 {std::string(33, 'x'), 216}};
    for (const auto& c : cases) {
        const TString stored = EncodeStoredPassword(TString(c.password));
        EXPECT_EQ(stored.length(), c.storedLength) << c.password;
        EXPECT_EQ(ToStd(DecodeStoredPassword(stored)), c.password);
    }
    // The explicit length carries the zero byte into the string. Such a password is refused with
    // an empty result.
    EXPECT_TRUE(EncodeStoredPassword(TString("ab\0cd", 5)).empty()) << "would read back as abcd";

    // One character short, one too many, and the right length for one group but with content that
    // does not decode. All three must give an empty password and not a partial one.
    const TString good = EncodeStoredPassword(TString("abcde"));
    for (const TString& broken :
         {good.Substr(0, 47), TString::ConcatCStr(good, "x"), TString(std::string(24, 'Z').c_str())})
        EXPECT_TRUE(DecodeStoredPassword(broken).empty()) << ToStd(broken);
}

TEST_F(SettingsTest, AStoredPasswordThatDoesNotDecodeReadsEmpty)
{
    StoreUserValues({{"Password", "not a token at all, no...."}});
    LoadSettings(user, emptyMachine);
    // The failed decoding reaches the getter as an empty text; the raw stored text must not turn
    // up as a password.
    EXPECT_EQ(GetSettingString("Password"), "");
}

TEST_F(SettingsTest, GameServerAddressList)
{
    std::vector<TString> list;
    // The blanks around the override are trimmed, and the word after the address is cut off and
    // switches SSL off for the whole process.
    SetGameServerOverride(TString(" \tgame.test:4430 nossl\r\n"));
    GetServerAddressList(list, user);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(ToStd(list[0]), "game.test:4430");
    EXPECT_FALSE(GameServerSsl());
    EXPECT_EQ(UserValue("stngsver"), "3") << "an older format is marked current";

    // The previous call left SSL off, so it is switched on again here to show that the brand's
    // address leaves it alone.
    SetGameServerSsl(true);
    SetGameServerOverride(TString());
    GetServerAddressList(list, user);
    EXPECT_EQ(ToStd(list.at(0)), ToStd(Brand().gameServer));
    EXPECT_TRUE(GameServerSsl());

    // The order of choice is the override, then the stored address, then the brand's.
    StoreUserValues({{"ServerAddress", "stored.test:443"}});
    GetServerAddressList(list, user);
    EXPECT_EQ(ToStd(list.at(0)), "stored.test:443");
}

TEST_F(SettingsTest, ListServerAddressList)
{
    std::vector<TString> list;
    GetListServerAddressList(list, user);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(ToStd(list[0]), ToStd(Brand().listServer));

    // A stored address goes to the front and the list grows to two entries. The same vector is
    // passed in again, so the size also shows that it is filled anew and not appended to.
    StoreUserValues({{"ListServerAddress", "lists.test:9"}});
    GetListServerAddressList(list, user);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(ToStd(list[0]), "lists.test:9");

    // Unlike the game server's override, this one is neither trimmed nor searched for "nossl", so
    // the SSL flag stays on.
    SetListServerOverride(TString(" Lists.Test:7 nossl"));
    GetListServerAddressList(list, user);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(ToStd(list[0]), " Lists.Test:7 nossl") << "taken as given";
    EXPECT_TRUE(GameServerSsl());
}

TEST_F(SettingsTest, WriteRegistryValueWritesAndDeletes)
{
    StoreUserValues({{"BanList", "old"}});
    CDict values;
    // An empty text asks for the value to be deleted; a text with content is written.
    values.Set("BanList", TString());
    values.Set("Extra", "v");
    ASSERT_TRUE(WriteRegistryValue(values, user));
    uint32_t code = 0;
    UserValue("BanList", &code);
    EXPECT_EQ(code, 2u);
    EXPECT_EQ(UserValue("Extra"), "v");
}

} // namespace
