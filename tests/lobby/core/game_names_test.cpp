/*
 * Checks how three-letter game codes turn into short type names, full names and numeric kinds, and
 * how table-class words and stored settings are read. The name lookup depends on process-wide
 * switches, so a test that sets them relies on the fixture to put them back. The last test covers
 * where the switches come from: a config store key read into a GameSwitches value.
 */
#include "shared/game_names.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sys/config_store.h"

namespace {

// Restores the process-wide switches after each test.
class GameNames : public testing::Test {
protected:
    void TearDown() override { SetGameSwitches({}); }
};

TEST_F(GameNames, NamesFollowTheSwitches)
{
    struct Case {
        const char* code;
        GameSwitches switches;
        const char* type;
        const char* name;
    };
    const GameSwitches off{}, badugi{true, false}, seven{false, true};
    // A rejected code gives two empty strings. HHL and LHL fail even with both switches on, while
    // BPL is empty with the switches off and "Badugi Pot Limit" with badugi on. The match is exact
    // in length and case: HSTX, HS and hst fail although HST is known.
    const Case cases[] = {
        {"HST", off, "Lim", "Holdem Limit"},
        {"OPL", off, "PL", "Omaha Pot Limit"},
        {"LNL", off, "NL", "Omaha Hi/Lo No Limit"},
        {"HHL", {true, true}, "", ""},
        {"LHL", {true, true}, "", ""},
        {"BPL", off, "", ""},
        {"BPL", badugi, "PL", "Badugi Pot Limit"},
        {"BHL", badugi, "HL", "Badugi 1/2 Pot Limit"},
        {"SST", badugi, "", ""},
        {"SST", seven, "Lim", "7 Card Limit"},
        {"THL", seven, "HL", "7 Card Hi/Lo 1/2 Pot Limit"},
        {"TNL", seven, "NL", "7 Card Hi/Lo No Limit"},
        {"BST", seven, "", ""},
        {"HSTX", off, "", ""},
        {"HS", off, "", ""},
        {"hst", off, "", ""},
        {"", off, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Must come before the lookups, which take no switches argument and depend on the
        // process-wide state.
        SetGameSwitches(c.switches);
        EXPECT_EQ(ToStd(GetGameName(TString(c.code), false)), c.type);
        EXPECT_EQ(ToStd(GetGameName(TString(c.code), true)), c.name);
    }
}

TEST_F(GameNames, KindsAndClasses)
{
    struct Kind {
        const char* code;
        int seats;
        int kind;
    };
    // The valid seat counts depend on the game: HST gives 1 at 9 seats but 0 at 8, whereas SST
    // gives 13 at 8 and 0 at 9. BHL and SST get their kinds although this test turns no switch on.
    const Kind kinds[] = {{"HST", 9, 1},  {"HNL", 6, 2}, {"HPL", 2, 3},  {"HST", 10, 0}, {"HST", 8, 0},
                          {"OPL", 9, 4},  {"LST", 2, 9}, {"BHL", 6, 11}, {"SST", 8, 13}, {"SST", 9, 0},
                          {"TNL", 2, 18}, {"XST", 9, 0}, {"", 9, 0}};
    for (const Kind& k : kinds)
        EXPECT_EQ(ParseGameKind(TString(k.code), k.seats), k.kind) << k.code << " " << k.seats;

    EXPECT_EQ(ParseTableClass(TString("REAL")), 0);
    EXPECT_EQ(ParseTableClass(TString("MULTITOURNEY")), 2);
    EXPECT_EQ(ParseTableClass(TString("SINGLETOURNEY")), 3);
    // The fallback here is 1, not 0 as for kinds, because 0 already stands for REAL.
    EXPECT_EQ(ParseTableClass(TString("real")), 1);
    EXPECT_EQ(ParseTableClass(TString()), 1);
}

TEST_F(GameNames, SwitchesComeFromTheDeploymentKeyAndAreOffByDefault)
{
    const std::string key = "SOFTWARE\\Room\\Deployment";
    platform::ConfigStore empty((std::filesystem::temp_directory_path() / "no-such-hive.conf").string(), true);
    EXPECT_FALSE(ReadGameSwitches(empty, key).badugi);
    EXPECT_FALSE(ReadGameSwitches(empty, key).sevenCard);

    platform::ConfigStore machine((std::filesystem::temp_directory_path() / "unsaved-hive.conf").string(), false);
    ASSERT_EQ(machine.CreateKey(key), 0u);
    ASSERT_EQ(machine.SetValue(key, "badugi", "1"), 0u);
    // The ASSERT matters: had storing failed, sevenCard would be false for lack of a value, and
    // the last check would prove nothing about "yes".
    ASSERT_EQ(machine.SetValue(key, "SevenCard", "yes"), 0u);
    const GameSwitches s = ReadGameSwitches(machine, key);
    EXPECT_TRUE(s.badugi);
    EXPECT_FALSE(s.sevenCard);
}

} // namespace
