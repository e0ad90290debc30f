#include "platform/sys/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/sys/atomic_file.h"
#include "platform/sys/file_io.h"
#include "temp_folder.h"

namespace {

// What a FIFO's writer sends, waited for at most the bound.
std::string ReadFifo(const std::string& path, int timeoutMs)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    std::string out;
    char buf[256];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) != 1)
            break;
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n > 0) {
            out.append(buf, static_cast<size_t>(n));
            continue;
        }
        break; // the writer is done (poll waits while no writer has opened yet)
    }
    close(fd);
    return out;
}

TEST(Process, StartsAProgramWithItsArgumentsInItsFolder)
{
    TempFolder folder;
    WriteWholeFile(folder / "source file", "copied; no shell\n");
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    std::string error;
    // Relative names: they only resolve in the working folder; the blank stays in one argument.
    ASSERT_TRUE(platform::StartDetached("/bin/cp", {"source file", "fifo"}, folder.Path(), &error)) << error;
    EXPECT_EQ(ReadFifo(folder / "fifo", 10000), "copied; no shell\n");
}

TEST(Process, AChildHoldsNoneOfOurFiles)
{
    TempFolder folder;
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    platform::AtomicFile atomic(folder / "atomic");
    platform::OutFileStream download(folder / "download");
    ASSERT_TRUE(download);
    // The control: a descriptor opened without the flag does reach the child.
    WriteWholeFile(folder / "control", "");
    const int plain = open((folder / "control").c_str(), O_RDONLY);
    ASSERT_GE(plain, 0);
    std::string error;
    ASSERT_TRUE(platform::StartDetached("/bin/sh", {"-c", "exec ls -l /proc/self/fd > fifo"}, folder.Path(), &error))
        << error;
    const std::string held = ReadFifo(folder / "fifo", 10000);
    close(plain);
    EXPECT_NE(held.find(folder / "fifo"), std::string::npos) << held;
    EXPECT_NE(held.find(folder / "control"), std::string::npos) << held;
    EXPECT_EQ(held.find(atomic.TempPath()), std::string::npos) << held;
    EXPECT_EQ(held.find(folder / "download"), std::string::npos) << held;
}

TEST(Process, AMissingProgramIsReported)
{
    std::string error;
    EXPECT_FALSE(platform::StartDetached("/nonexistent/client", {"zkt"}, "", &error));
    EXPECT_FALSE(error.empty());
}

} // namespace
