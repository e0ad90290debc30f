/*
 * Tests replacing the upgrader by a waiting newer copy and then starting it. Shell scripts stand
 * in for both programs and record their tag and arguments in a separate folder, so each test can
 * tell which one ran and with what. The failure cases block the swap or the start and check that
 * the files stay as they were and that a box appears only when nothing could be started.
 */
#include "shell/upgrader_launch.h"

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/sys/folders.h"
#include "platform/ui/message_box.h"
#include "shell_fixture.h"

namespace {

using shelltest::ReadFile;
using shelltest::TempDir;
using shelltest::WriteFile;

class LaunchTest : public shelltest::ProgramFolderTest {
protected:
    // A stand-in upgrader that records its arguments under the given tag.
    std::string Script(const std::string& tag) const
    {
        // printf repeats its format for each argument, so "zkt beta" passed as one gives "new|zkt
        // beta|" and passed as two would give "new|zkt|beta|". The record is written under a
        // temporary name and then renamed, so Ran() never reads half of it.
        return "#!/bin/sh\nprintf '%s|' " + tag + " \"$@\" > '" + (marks / "ran.tmp") + "'\nmv '" +
               (marks / "ran.tmp") + "' '" + (marks / "ran") + "'\n";
    }
    void Install(const std::string& name, const std::string& text, mode_t mode)
    {
        WriteFile(folder / name, text);
        // Set separately because chmod, unlike the mode given at creation, is not reduced by the
        // umask.
        chmod((folder / name).c_str(), mode);
    }
    // What the started upgrader recorded, once it has run.
    std::string Ran()
    {
        const std::string path = marks / "ran";
        // The upgrader is a process of its own that may still be starting when the launch returns,
        // so its record is awaited for up to 10 seconds.
        if (!QTest::qWaitFor([&] { return std::filesystem::exists(path); }, 10000))
            return "(did not run)";
        return ReadFile(path);
    }
    mode_t Mode(const std::string& name)
    {
        struct stat st {};
        stat((folder / name).c_str(), &st);
        // Drops the file type bits and keeps the permissions.
        return st.st_mode & 07777;
    }

    // Apart from the program folder, so that the scripts can still write their record while that
    // folder is locked.
    TempDir marks;
};

TEST_F(LaunchTest, AWaitingUpgraderIsSwappedInMadeExecutableAndStarted)
{
    Install(kUpgraderProgram, Script("old"), 0755);
    // Installed without an execute bit: the launch has to add it, or the swapped-in program could
    // not start.
    Install(kWaitingUpgrader, Script("new"), 0600);
    EXPECT_TRUE(LaunchUpgrader(TString("ZKT beta"), nullptr));
    EXPECT_EQ(Ran(), "new|zkt beta|") << "one argument, lower case";
    EXPECT_FALSE(std::filesystem::exists(folder / kWaitingUpgrader));
    EXPECT_EQ(Mode(kUpgraderProgram) & 0111, 0111u);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(LaunchTest, WithoutAWaitingCopyTheOldUpgraderStarts)
{
    Install(kUpgraderProgram, Script("old"), 0755);
    EXPECT_TRUE(LaunchUpgrader(TString("ZKT"), nullptr));
    EXPECT_EQ(Ran(), "old|zkt|");
}

TEST_F(LaunchTest, AFailedSwapKeepsTheOldOneAndAFailedStartSaysWhichProgram)
{
    // A folder in the upgrader's place: the rename cannot replace it, and nothing can start.
    std::filesystem::create_directory(folder / kUpgraderProgram);
    // Makes the folder non-empty, and its unchanged content shows later that the failed swap
    // removed nothing.
    WriteFile(folder / kUpgraderProgram + "/keep", "old");
    Install(kWaitingUpgrader, Script("new"), 0600);
    EXPECT_FALSE(LaunchUpgrader(TString("ZKT"), nullptr));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(folder / kUpgraderProgram), std::string::npos) << boxes[0].text;
    EXPECT_EQ(boxes[0].icon, ui::Icon::Stop);
    EXPECT_EQ(ReadFile(folder / kUpgraderProgram + "/keep"), "old");
    EXPECT_EQ(ReadFile(folder / kWaitingUpgrader), Script("new"));

    boxes.clear();
    // The second half starts with neither an upgrader nor a waiting copy, which must again fail
    // with exactly one box.
    std::filesystem::remove_all(folder / kUpgraderProgram);
    std::filesystem::remove(folder / kWaitingUpgrader);
    EXPECT_FALSE(LaunchUpgrader(TString("ZKT"), nullptr));
    EXPECT_EQ(boxes.size(), 1u) << "no upgrader at all";
}

// Root ignores permission bits, so there the folder is made immutable instead.
bool LockFolder(const std::string& path, bool lock)
{
    // Renaming a file needs write permission on its folder, not on the file, so mode 0555 is
    // enough to refuse the swap.
    if (geteuid() != 0)
        return chmod(path.c_str(), lock ? 0555 : 0755) == 0;
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        // Changes one bit of the flags just read, so the folder's other attributes survive both
        // locking and unlocking.
        flags = lock ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return ok;
}

TEST_F(LaunchTest, AnUnwritableFolderKeepsTheOldUpgraderWorking)
{
    Install(kUpgraderProgram, Script("old"), 0755);
    Install(kWaitingUpgrader, Script("new"), 0644);
    if (!LockFolder(folder.Path(), true))
        GTEST_SKIP() << "this file system cannot lock a folder for root";
    const bool launched = LaunchUpgrader(TString("ZKT"), nullptr);
    // Unlocked before the checks, whatever the launch returned, since a folder left locked could
    // not be cleaned up.
    LockFolder(folder.Path(), false);
    EXPECT_TRUE(launched);
    EXPECT_EQ(Ran(), "old|zkt|");
    EXPECT_EQ(ReadFile(folder / kUpgraderProgram), Script("old"));
    EXPECT_EQ(ReadFile(folder / kWaitingUpgrader), Script("new")) << "the swap was refused";
    EXPECT_TRUE(boxes.empty());
}

} // namespace
