/*
 * Checks the bounded whole-file read and the output stream against real files, a folder, missing
 * paths and a full device. The read returns an errno value, while the stream shows failure through
 * its usual state flags.
 */
#include "platform/sys/file_io.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <unistd.h>

#include "temp_folder.h"

namespace {

TEST(FileIo, ReadsWholeFilesWithinTheBound)
{
    TempFolder dir;
    WriteWholeFile(dir / "ten", "0123456789");
    WriteWholeFile(dir / "empty", "");
    const struct {
        const char* name;
        std::string path;
        size_t maxSize;
        int err;
        std::string text;
    } rows[] = {
        {"whole", dir / "ten", SIZE_MAX, 0, "0123456789"},
        {"exactly the bound", dir / "ten", 10, 0, "0123456789"},
        {"past the bound: the start", dir / "ten", 9, EFBIG, "012345678"},
        {"empty", dir / "empty", 0, 0, ""},
        {"missing", dir / "missing", SIZE_MAX, ENOENT, ""},
        {"a folder", dir.Path(), SIZE_MAX, EISDIR, ""},
    };
    for (const auto& r : rows) {
        // Starts non-empty to show that old text is replaced even when the read fails.
        std::string text = "left over";
        EXPECT_EQ(platform::ReadFile(r.path, text, r.maxSize), r.err) << r.name;
        EXPECT_EQ(text, r.text) << r.name;
    }
}

TEST(FileIo, TheOutputStreamWritesAndReportsWhatItCannot)
{
    TempFolder dir;
    WriteWholeFile(dir / "out", "older and longer contents");
    {
        platform::OutFileStream out(dir / "out");
        ASSERT_TRUE(out);
        out << std::string("new\0bytes", 9);
        out.close();
        EXPECT_FALSE(out.fail());
    }
    EXPECT_EQ(ReadWholeFile(dir / "out"), std::string("new\0bytes", 9));

    // Bytes that only fail on their way out at the close are a failure too.
    if (access("/dev/full", W_OK) == 0) {
        // Linux opens this device normally but refuses each write for lack of space; the few bytes
        // wait in the buffer, so the error first appears at the close.
        platform::OutFileStream full("/dev/full");
        ASSERT_TRUE(full);
        full << "lost";
        full.close();
        EXPECT_TRUE(full.fail());
    }

    platform::OutFileStream nowhere(dir / "missing/out");
    EXPECT_FALSE(nowhere);
    nowhere.close();
    EXPECT_TRUE(nowhere.fail());
}

} // namespace
