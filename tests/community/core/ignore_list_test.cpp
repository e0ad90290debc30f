/*
 * Runs the ignore list against real config files in a temporary folder. Names are looked up by
 * their lower-case form, and a change is saved at once as one comma-separated value under the
 * user's key. The machine's store is a read-only source whose list is taken over once. The fixture
 * looks at the user's store directly, so the tests can compare what is saved with what the list
 * holds in memory.
 */
#include "community/core/ignore_list.h"

#include <gtest/gtest.h>

#include "platform/sys/config_store.h"
#include "temp_folder.h"

namespace {

constexpr const char* kKey = "SOFTWARE\\Test";

class IgnoreListTest : public ::testing::Test {
protected:
    std::string Stored()
    {
        std::string value;
        platform::ConfigKey key;
        if (key.Open(user, kKey, false) != 0 || key.QueryValue(IgnoreList::kValueName, value) != 0)
            return "<none>";
        return value;
    }
    void StoreIn(const std::string& path, const std::string& list)
    {
        // Writes through a store object of its own, so an already open store does not know of the
        // change until it is refreshed or opened again.
        platform::ConfigStore store(path, false);
        platform::ConfigKey key;
        ASSERT_EQ(key.Create(store, kKey), 0u);
        key.SetValue(IgnoreList::kValueName, list);
        ASSERT_EQ(key.Flush(), 0u);
    }

    TempFolder folder;
    platform::ConfigStore user{folder / "user.conf", false};
    // Held by pointer so that a test can open the file anew after writing to it.
    std::unique_ptr<platform::ConfigStore> machine =
        std::make_unique<platform::ConfigStore>(folder / "machine.conf", true);
    IgnoreList list{user, *machine, kKey};
};

TEST_F(IgnoreListTest, AddsByLowerCaseAndKeepsCapitalsUntilReloaded)
{
    EXPECT_EQ(list.AddPlayer("Bob"), IgnoreList::AddResult::kAdded);
    EXPECT_EQ(list.GetIgnoredNames(), std::vector<std::string>{"Bob"});
    EXPECT_EQ(list.AddPlayer("bob"), IgnoreList::AddResult::kAlreadyListed);
    EXPECT_TRUE(list.IsPlayerIgnored("BOB"));
    EXPECT_FALSE(list.IsPlayerIgnored("Bo"));
    EXPECT_EQ(list.AddPlayer("Ann"), IgnoreList::AddResult::kAdded);
    EXPECT_EQ(Stored(), "bob,ann"); // keys, last to first
    // What was saved is the lower-case form, so the capital of "Bob" is gone after the reload.
    list.Load();
    EXPECT_EQ(list.GetIgnoredNames(), (std::vector<std::string>{"ann", "bob"}));
}

TEST_F(IgnoreListTest, RefusesANameTheStoredListCannotHold)
{
    // The comma separates names in the stored value: "Bob,Ann" would come back as two players, and
    // an empty name as none.
    for (const char* name : {"", "Bob,Ann", ","}) {
        EXPECT_EQ(list.AddPlayer(name), IgnoreList::AddResult::kBadName) << name;
        EXPECT_EQ(Stored(), "<none>") << name;
    }
    EXPECT_TRUE(list.GetIgnoredNames().empty());
}

TEST_F(IgnoreListTest, RefusesThe101stName)
{
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(list.AddPlayer("p" + std::to_string(i)), IgnoreList::AddResult::kAdded);
    EXPECT_EQ(list.AddPlayer("late"), IgnoreList::AddResult::kFull);
    EXPECT_FALSE(list.IsPlayerIgnored("late"));
    EXPECT_EQ(list.Size(), 100u);
}

TEST_F(IgnoreListTest, LoadSkipsEmptyPiecesAndRemoveSaves)
{
    // Splits into six pieces, four of them empty, which leaves two names. Capitals found in the
    // file are kept.
    StoreIn(folder / "user.conf", ",,Cleo,,dan,");
    user.RefreshIfChanged();
    list.Load();
    EXPECT_EQ(list.GetIgnoredNames(), (std::vector<std::string>{"Cleo", "dan"}));
    EXPECT_TRUE(list.RemovePlayer("CLEO"));
    EXPECT_EQ(Stored(), "dan");
    EXPECT_TRUE(list.RemovePlayer("dan"));
    // Removing the last name deletes the value instead of storing an empty one.
    EXPECT_EQ(Stored(), "<none>");
}

TEST_F(IgnoreListTest, MachineListMovesOnceAndAllowAllStays)
{
    StoreIn(folder / "machine.conf", "Eve,Finn");
    machine = std::make_unique<platform::ConfigStore>(folder / "machine.conf", true);
    // The fixture's own list was built on the previous store object, so this test needs one on the
    // store just opened.
    IgnoreList moved(user, *machine, kKey);
    moved.Load();
    EXPECT_TRUE(moved.IsPlayerIgnored("eve"));
    // Loading alone already saved the list for the user, last to first and with its capitals.
    EXPECT_EQ(Stored(), "Finn,Eve");

    EXPECT_TRUE(moved.AllowAll());
    EXPECT_EQ(Stored(), "<none>");
    moved.Load();
    EXPECT_EQ(moved.Size(), 0u); // the machine's copy does not come back
    EXPECT_FALSE(moved.IsPlayerIgnored("eve"));
}

TEST_F(IgnoreListTest, UnreadableStoreKeepsTheMap)
{
    list.AddPlayer("gil");
    platform::ConfigKey key;
    ASSERT_EQ(key.Open(user, kKey, true), 0u);
    // The value disappears behind the list's back. Finding nothing to read, Load must keep the
    // names it has instead of clearing them.
    key.DeleteValue(IgnoreList::kValueName);
    key.Flush();
    list.Load();
    EXPECT_TRUE(list.IsPlayerIgnored("gil"));
}

TEST_F(IgnoreListTest, FailedSaveIsReported)
{
    platform::ConfigStore readOnly(folder / "ro.conf", true);
    IgnoreList stuck(readOnly, *machine, kKey);
    EXPECT_EQ(stuck.AddPlayer("hal"), IgnoreList::AddResult::kNotSaved);
}

} // namespace
