/*
 * Checks a registry-like settings store kept in a text file: keys are backslash paths, names
 * ignore case, and values are reached through ConfigKey handles or directly through the store. The
 * tests follow the data out to disk and back in through a second store, then turn to read-only,
 * damaged and unreadable files and to readers running beside a writer. Calls return Windows-style
 * codes: 0 for success, 2 for not found, 5 for access denied, 259 past the last value, 1018 for a
 * deleted key.
 */
#include "platform/sys/config_store.h"

#include "temp_folder.h"

#include <atomic>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using platform::ConfigKey;
using platform::ConfigStore;

namespace {

// Names starting with a dot are left out, so a hidden file would not show up in the checks built
// on this.
std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> out;
    if (DIR* d = opendir(folder.c_str())) {
        while (const dirent* e = readdir(d))
            if (e->d_name[0] != '.')
                out.push_back(e->d_name);
        closedir(d);
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> AllValues(ConfigKey& key)
{
    std::vector<std::pair<std::string, std::string>> out;
    std::string name, data;
    // Stops at the first nonzero code, so values come out in the store's own order, which the
    // tests compare as well.
    for (uint32_t i = 0; key.EnumValue(i, name, data) == 0; ++i)
        out.emplace_back(name, data);
    return out;
}

class ConfigStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reporter is set for the class, not for one store, so the damage found by any store
        // in a test lands in m_damage. It captures this, which is why TearDown must remove it
        // before the fixture is gone.
        ConfigStore::SetDamageReporter(
            [this](const std::string&, const std::string& reason) { m_damage.push_back(reason); });
    }
    void TearDown() override { ConfigStore::SetDamageReporter(nullptr); }

    // The tests do not make the cfg folder themselves; the first save has to.
    std::string FilePath() const { return m_dir / "cfg/user.conf"; }

    TempFolder m_dir;
    std::vector<std::string> m_damage;
};

TEST_F(ConfigStoreTest, SavesReloadsEnumeratesAndDeletes)
{
    using namespace std::string_literals;
    // A quote, a backslash, line breaks, an equals sign, a bracket, a control byte, invalid UTF-8
    // and a NUL: any of them could break a line-based file if written as it is. The s suffix keeps
    // the bytes after the NUL.
    const std::string awkward = "a\"b\\c\nd\re=f\x01\xe9\x80 ]\0end"s;
    {
        ConfigStore store(FilePath(), false);
        ConfigKey key;
        ASSERT_EQ(key.Create(store, "SOFTWARE\\FerrowPoker"), 0u);
        EXPECT_EQ(key.SetValue("Username", "joe"), 0u);
        EXPECT_EQ(key.SetValue("stngsver", "3"), 0u);
        EXPECT_EQ(key.SetValue("Odd \"name\"", awkward), 0u);
        EXPECT_EQ(key.SetValue("USERNAME", "ann"), 0u); // same value, keeps its place
        EXPECT_EQ(key.SetValue("Gone", "x"), 0u);
        EXPECT_EQ(key.DeleteValue("gone"), 0u);
        EXPECT_EQ(key.DeleteValue("gone"), 2u);
        ConfigKey sub;
        ASSERT_EQ(sub.Create(store, "Software\\FerrowPoker\\Sub\\Deeper"), 0u);
        EXPECT_EQ(sub.SetValue("v", "1"), 0u);
    } // closing the handles saves

    struct stat st {};
    ASSERT_EQ(stat(FilePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    ConfigStore again(FilePath(), false);
    ConfigKey key;
    ASSERT_EQ(key.Open(again, "software\\ferrowpoker\\", true), 0u);
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // The first spelling of the name survives the later write as USERNAME, which changed only the
    // data.
    EXPECT_EQ(AllValues(key), (Pairs{{"Username", "ann"}, {"stngsver", "3"}, {"Odd \"name\"", awkward}}));
    std::string v;
    EXPECT_EQ(key.QueryValue("ODD \"NAME\"", v), 0u);
    EXPECT_EQ(v, awkward);
    EXPECT_EQ(key.QueryValue("missing", v), 2u);
    std::string name;
    EXPECT_EQ(key.EnumValue(3, name, v), 259u);

    ConfigKey parent;
    EXPECT_EQ(parent.Open(again, "SOFTWARE", false), 0u) << "parents exist on their own";
    EXPECT_EQ(parent.SetValue("x", "y"), 5u) << "opened for reading only";

    // Deleting a key takes its subkeys along, so Deeper must vanish with Sub.
    EXPECT_EQ(again.DeleteKey("SOFTWARE\\FERROWPOKER\\sub"), 0u);
    EXPECT_FALSE(again.KeyExists("SOFTWARE\\FerrowPoker\\Sub\\Deeper"));
    EXPECT_EQ(again.Save(), 0u);
    ConfigKey deleted;
    EXPECT_EQ(deleted.Open(again, "SOFTWARE\\FerrowPoker\\Sub", false), 2u);
    EXPECT_EQ(again.DeleteKey("SOFTWARE\\FerrowPoker"), 0u);
    // This handle was opened before the deletion, so it must notice that its key is gone rather
    // than bring it back.
    EXPECT_EQ(key.SetValue("late", "1"), 1018u) << "a handle to a deleted key";
    EXPECT_TRUE(m_damage.empty());
    EXPECT_EQ(Entries(m_dir / "cfg"), std::vector<std::string>{"user.conf"}) << "no temporary files left";
}

TEST_F(ConfigStoreTest, KeyPathsWithStrayBackslashesNameTheSameKey)
{
    ConfigStore store(FilePath(), false);
    ASSERT_EQ(store.CreateKey("A\\Bc\\D"), 0u);
    ASSERT_EQ(store.SetValue("A\\Bc\\D", "v", "1"), 0u);
    // Case is ignored, and leading, trailing and repeated backslashes are dropped before the
    // lookup.
    for (const std::string path :
         {"A\\Bc\\D", "a\\bc\\d", "\\A\\Bc\\D", "A\\Bc\\D\\", "A\\\\Bc\\\\\\D", "\\\\A\\Bc\\D\\\\"}) {
        std::string v;
        EXPECT_EQ(store.GetValue(path, "v", v), 0u) << path;
        EXPECT_EQ(v, "1") << path;
    }
    // A separator still counts where it divides names: the first two paths have the same letters
    // split differently. The key A\Bc does exist, as the parent of D, but holds no value v.
    for (const std::string path : {"A\\B\\cD", "A\\BcD", "A\\Bc", "\\"}) {
        std::string v;
        EXPECT_NE(store.GetValue(path, "v", v), 0u) << path;
    }
}

TEST_F(ConfigStoreTest, MachineHiveIsReadOnly)
{
    WriteWholeFile(m_dir / "machine.conf",
                   "; ferrowpoker config 1\n[\"SOFTWARE\\\\Poker\"]\n\"ClassID\"=\"{42}\"\n; end\n");
    ConfigStore machine(m_dir / "machine.conf", true);
    ConfigKey key;
    // Write access is refused at the open itself, not at the first write through the handle.
    EXPECT_EQ(key.Open(machine, "SOFTWARE\\Poker", true), 5u);
    EXPECT_EQ(key.Create(machine, "SOFTWARE\\Other"), 5u);
    ASSERT_EQ(key.Open(machine, "SOFTWARE\\Poker", false), 0u);
    std::string v;
    EXPECT_EQ(key.QueryValue("classid", v), 0u);
    EXPECT_EQ(v, "{42}");
    EXPECT_EQ(machine.SetValue("SOFTWARE\\Poker", "x", "y"), 5u);
}

TEST_F(ConfigStoreTest, DamagedFileIsReportedSetAsideAndWhatWasReadIsKept)
{
    const std::string good = "; ferrowpoker config 1\n[\"K\"]\n\"a\"=\"1\"\n\"b\"=\"2\"\n; end\n";
    // The closing "; end" line is what proves a file complete, so a file cut just before it counts
    // as damaged though both values are readable. Adding 2 to the position of "2" in quotes keeps
    // the opening quote and the digit but loses the closing quote, so b is dropped and a survives.
    // A bad line costs only itself; the lines after it are still read.
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> kept; // values of key K that survive
    } rows[] = {
        {"cut after a value", good.substr(0, good.find("; end")), {"a", "b"}},
        {"cut inside a value", good.substr(0, good.find("\"2\"") + 2), {"a"}},
        {"a bad line in the middle",
         "; ferrowpoker config 1\n[\"K\"]\n\"a\"=\"1\"\nzz\x07\n\"b\"=\"2\"\n; end\n",
         {"a", "b"}},
        {"bad escape", "; ferrowpoker config 1\n[\"K\"]\n\"a\"=\"1\\q\"\n\"b\"=\"2\"\n; end\n", {"b"}},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), {}},
        {"empty", "", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TempFolder dir;
        const std::string file = dir / "user.conf";
        WriteWholeFile(file, row.text);
        m_damage.clear();
        {
            ConfigStore store(file, false);
            ConfigKey key;
            const uint32_t rc = key.Open(store, "K", false);
            std::vector<std::string> names;
            if (rc == 0)
                for (auto& [n, d] : AllValues(key))
                    names.push_back(n);
            EXPECT_EQ(names, row.kept);
        }
        // One report for each file, however many lines in it are bad.
        EXPECT_EQ(m_damage.size(), 1u);
        bool setAside = false;
        for (const auto& e : Entries(dir.Path()))
            if (e.find("user.conf.damaged-") == 0)
                setAside = ReadWholeFile(dir / e) == row.text;
        EXPECT_TRUE(setAside) << "the damaged file is kept aside unchanged";

        m_damage.clear();
        ConfigStore reread(file, false);
        // The file now in place holds just what was recovered, so K exists only in the rows where
        // some value survived.
        EXPECT_EQ(reread.KeyExists("K"), !row.kept.empty());
        EXPECT_TRUE(m_damage.empty()) << "the recovered file in its place is whole";
    }
}

TEST_F(ConfigStoreTest, FileThatCannotBeOpenedIsNeverSavedOver)
{
    const std::string original = "; ferrowpoker config 1\n[\"K\"]\n\"a\"=\"1\"\n; end\n";
    TempFolder dir;
    const std::string file = dir / "user.conf";
    WriteWholeFile(file, original);
    ConfigStore store(file, false);
    {
        // No descriptor left when the file is first read: the lowest free one becomes the limit.
        const int lowest = open("/dev/null", O_RDONLY | O_CLOEXEC);
        // open returns the lowest free descriptor, and descriptors must stay below the limit. With
        // the limit set to that number, the store's own open has none to use and fails although
        // the file is intact.
        ASSERT_GE(lowest, 0);
        close(lowest);
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
        rlimit tight = saved;
        tight.rlim_cur = rlim_t(lowest);
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
        const bool exists = store.KeyExists("K");
        // Raised again before the result is looked at, because everything after this needs
        // descriptors too.
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
        EXPECT_FALSE(exists);
    }
    ConfigKey key;
    ASSERT_EQ(key.Create(store, "K"), 0u);
    EXPECT_EQ(key.SetValue("b", "2"), 0u);
    key.Close();
    EXPECT_EQ(store.Save(), 0u);
    EXPECT_EQ(m_damage, std::vector<std::string>{"cannot be opened"});
    bool kept = false;
    // Searches every listed file, since the test does not depend on the name under which the old
    // contents are kept.
    for (const auto& e : Entries(dir.Path()))
        kept = kept || ReadWholeFile(dir / e) == original;
    EXPECT_TRUE(kept) << "the settings that could not be read are still on disk";
}

TEST_F(ConfigStoreTest, ReadersNeverSeeAHalfSavedFile)
{
    ConfigStore writer(FilePath(), false);
    ConfigKey wkey;
    ASSERT_EQ(wkey.Create(writer, "K"), 0u);
    // A long value makes each save take several writes.
    const std::string filler(200000, 'x');
    ASSERT_EQ(wkey.SetValue("filler", filler), 0u);
    // Puts K and filler on disk before the readers start, because the second reader counts a
    // missing filler as a mismatch.
    ASSERT_EQ(wkey.Flush(), 0u);

    std::atomic<bool> done{false};
    std::atomic<int> mismatches{0};
    std::atomic<int> reads{0};
    std::vector<std::thread> readers;
    // Same store, other threads.
    readers.emplace_back([&] {
        std::string a;
        while (!done) {
            // The value may still be absent early on, but once present it must be all digits. It
            // is not compared with b here: this store is the one being written, and between two
            // SetValue calls it may rightly hold a=7 and b=6.
            if (writer.GetValue("K", "a", a) == 0 &&
                (a.empty() || a.find_first_not_of("0123456789") != std::string::npos))
                ++mismatches;
            ++reads;
        }
    });
    // Another store over the same file, as another process would hold it.
    readers.emplace_back([&] {
        ConfigStore other(FilePath(), true);
        std::string a, b, f;
        while (!done) {
            other.RefreshIfChanged();
            const bool hasA = other.GetValue("K", "a", a) == 0;
            const bool hasB = other.GetValue("K", "b", b) == 0;
            // On disk a and b change together, in one flush, so a reader of the file must find
            // both or neither, and equal.
            if (hasA != hasB || (hasA && a != b) || other.GetValue("K", "filler", f) != 0 || f != filler)
                ++mismatches;
            ++reads;
        }
    });
    // And the raw file itself.
    readers.emplace_back([&] {
        while (!done) {
            if (!platform::ParseConfig(ReadWholeFile(FilePath())).damage.empty())
                ++mismatches;
            ++reads;
        }
    });
    for (int i = 1; i <= 150; ++i) {
        const std::string n = std::to_string(i);
        ASSERT_EQ(wkey.SetValue("a", n), 0u);
        ASSERT_EQ(wkey.SetValue("b", n), 0u);
        ASSERT_EQ(wkey.Flush(), 0u);
    }
    // The readers loop until this is set, so it has to come before the joins.
    done = true;
    for (auto& t : readers)
        t.join();
    EXPECT_EQ(mismatches.load(), 0);
    // Guards against a pass in which no reader ever ran.
    EXPECT_GT(reads.load(), 0);
    EXPECT_TRUE(m_damage.empty());
}

} // namespace
