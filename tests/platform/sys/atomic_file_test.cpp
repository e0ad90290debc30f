/*
 * Checks in a real temporary folder that a file is replaced whole or not at all. After a
 * successful write the new bytes and the expected mode are in place; after a failed or abandoned
 * one the old file is as it was, and no temporary stays beside it. The failures come from real
 * system limits and paths, so the expected results are plain errno values.
 */
#include "platform/sys/atomic_file.h"

#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

#include "temp_folder.h"

namespace {

using platform::FileMode;
using platform::WriteFileAtomically;

mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    stat(path.c_str(), &st);
    // The mask drops the file type bits, so the result compares directly with a chmod value.
    return st.st_mode & 07777;
}

// The order is whatever readdir gives, so compare the result only when one name is expected, or
// compare its size.
std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(folder.c_str())) {
        while (const dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}

// Files may not grow past a few bytes while it lives, so a write fails half-way; the signal
// that would end the process is ignored for the time.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // Must come before the limit is lowered: with the signal ignored, a write past the limit
        // returns EFBIG instead of killing the test program.
        m_oldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        // Only the soft limit goes down; the hard one stays, which lets the destructor raise it
        // again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int);
};

TEST(AtomicFile, WritesTheWholeFileWithTheModeItWasAskedFor)
{
    TempFolder dir;
    const std::string path = dir / "notes.dat";
    const struct {
        const char* name;
        mode_t oldMode; // 0: no old file
        mode_t mode;
        FileMode rule;
        mode_t expected;
    } rows[] = {
        {"new file", 0, 0600, FileMode::KeepOld, 0600},
        {"old mode kept", 0640, 0600, FileMode::KeepOld, 0640},
        {"mode set over the old one", 0644, 0600, FileMode::Set, 0600},
        {"executable kept", 0755, 0644, FileMode::KeepOld, 0755},
    };
    for (const auto& r : rows) {
        // Clears away the previous row's file, so that a row with oldMode 0 really starts with
        // none.
        unlink(path.c_str());
        if (r.oldMode) {
            WriteWholeFile(path, "old contents, longer than the new ones");
            chmod(path.c_str(), r.oldMode);
        }
        // The explicit length of 9 keeps the bytes after the NUL; without it the string would end
        // at "new".
        EXPECT_EQ(WriteFileAtomically(path, std::string("new\0bytes", 9), r.mode, r.rule), 0) << r.name;
        EXPECT_EQ(ReadWholeFile(path), std::string("new\0bytes", 9)) << r.name;
        EXPECT_EQ(ModeOf(path), r.expected) << r.name;
        EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"notes.dat"}) << r.name;
    }
}

TEST(AtomicFile, AFailedWriteLeavesTheOldFileAndNoTemporary)
{
    TempFolder dir;
    const std::string path = dir / "settings";
    const std::string old = "the player's settings\n";
    WriteWholeFile(path, old);
    chmod(path.c_str(), 0640);
    {
        const FileSizeLimit limit(4);
        EXPECT_EQ(WriteFileAtomically(path, std::string(100, 'x'), 0600, FileMode::KeepOld), EFBIG);
    }
    EXPECT_EQ(ReadWholeFile(path), old);
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"settings"});

    // No temporary can be made at all; and the target is a folder, which a file cannot replace.
    EXPECT_EQ(WriteFileAtomically(dir / "missing/settings", "x", 0600, FileMode::Set), ENOENT);
    mkdir((dir / "folder").c_str(), 0755);
    EXPECT_EQ(WriteFileAtomically(dir / "folder", "x", 0600, FileMode::Set), EISDIR);
    // The two names are settings and folder, so neither failed call added a third.
    EXPECT_EQ(NamesIn(dir.Path()).size(), 2u) << "no temporary is left";
}

TEST(AtomicFile, UncommittedBytesNeverReachTheTarget)
{
    TempFolder dir;
    const std::string path = dir / "history.html";
    WriteWholeFile(path, "old");
    {
        platform::AtomicFile file(path);
        ASSERT_EQ(file.Error(), 0);
        EXPECT_TRUE(file.Write("half a page"));
        EXPECT_EQ(ReadWholeFile(path), "old") << "nothing shows before the commit";
    }
    // The AtomicFile was destroyed without a commit, which must discard its bytes and its
    // temporary.
    EXPECT_EQ(ReadWholeFile(path), "old");
    EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"history.html"});
}

TEST(AtomicFile, ANameAtTheFileNameLimitGetsItsTemporary)
{
    TempFolder dir;
    // 255 bytes is the usual longest file name on Linux, so a temporary named by adding a suffix
    // to this one could not be created.
    const std::string path = dir / std::string(255, 'n');
    EXPECT_EQ(WriteFileAtomically(path, "fits", 0644, FileMode::KeepOld), 0);
    EXPECT_EQ(ReadWholeFile(path), "fits");
}

} // namespace
