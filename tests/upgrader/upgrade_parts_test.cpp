// The upgrader's pieces without a server: command line, list, path checks, verified install
// and the log.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <zlib.h>

#include "tests/framework/child_process.h"
#include "tests/upgrader/upgrade_tree.h"
#include "upgrader/command_line.h"
#include "upgrader/file_install.h"
#include "upgrader/file_md5.h"
#include "upgrader/upgrade_list.h"
#include "upgrader/upgrade_log.h"

namespace {

using namespace upgrade_test;

TEST(UpgraderCommandLine, TakesTheClientAndTheBetaChannel)
{
    // Blanks around the text are dropped and letters are lowered. The first word is the client
    // even when it is "beta", and the channel needs only a second word that starts with "beta", so
    // "betaxyz" counts.
    const struct {
        const char* text;
        const char* client;
        bool beta;
    } rows[] = {
        {"abc beta", "abc", true},    {"  ABC \t", "abc", false}, {" beta", "beta", false},
        {"abc betaxyz", "abc", true}, {"ZKT BETA", "zkt", true},  {"", "", false},
    };
    for (const auto& r : rows) {
        const UpgraderCommandLine line = ParseUpgraderCommandLine(r.text);
        EXPECT_EQ(line.clientInfo, r.client) << r.text;
        EXPECT_EQ(line.beta, r.beta) << r.text;
    }
    // The program's own name in argv[0] is left out of the joined text.
    const char* argv[] = {"upgrader", "zkt", "beta"};
    EXPECT_EQ(JoinArguments(3, argv), "zkt beta");
}

TEST(UpgradeList, ReadsLinesAndStopsAtTheFirstBadOne)
{
    const std::string d = "0123456789abcdef0123456789abcdef";
    // One list mixes a CRLF ending, a plain LF and a last line with no line end. The repeated
    // "client" carries another digest, so the check on entries[0] also shows that the first one
    // wins.
    UpgradeList list = ParseUpgradeList("client\t" + d + "\r\nimageFiles/CardsUp.bmp\t" + d + "\nclient\tother");
    ASSERT_EQ(list.error, UpgradeList::Error::kNone);
    ASSERT_EQ(list.entries.size(), 2u) << "a repeated path counts once";
    EXPECT_EQ(list.entries[0].digest, d) << "the CR before LF is dropped";
    EXPECT_EQ(list.entries[1].name, "imageFiles/CardsUp.bmp");

    EXPECT_TRUE(ParseUpgradeList("").entries.empty());
    // Reading stops at the empty second line: "a" stays in the list and "b" is not reached, so a
    // caller must look at error before using the entries.
    list = ParseUpgradeList("a\t1\n\nb\t2\n");
    EXPECT_EQ(list.error, UpgradeList::Error::kNoTab) << "an empty line";
    EXPECT_EQ(list.entries.size(), 1u);
    EXPECT_EQ(ParseUpgradeList("../x\t1\n").error, UpgradeList::Error::kUnsafePath);
}

TEST(UpgradeList, RefusesPathsThatCouldLeaveTheFolder)
{
    // Dots are refused only as a whole path part, so "..a" and "a.." pass. Bytes above 0x7F pass
    // as well, even where they are not valid UTF-8.
    for (const char* ok : {"client", "imageFiles/CardsUp.bmp", "a/b/c.d", "..a", "a..", "\xE9t\xE9.txt"})
        EXPECT_TRUE(IsSafeListedPath(ok)) << ok;
    // These are std::string and not const char* because one name holds a zero byte: cut off there
    // it would read "a", which is allowed. The last one is 256 bytes long, one over the limit that
    // the check after the loop accepts.
    const std::string bad[] = {"",
                               "../x",
                               "a/../../x",
                               "/etc/passwd",
                               "a//b",
                               "a/",
                               "./a",
                               "a/.",
                               "..",
                               "a\\b",
                               "c:x",
                               "a\rb",
                               "a\nb",
                               "a\x7f",
                               "a\tb",
                               std::string("a\0b", 3),
                               std::string(256, 'x')};
    for (const std::string& b : bad)
        EXPECT_FALSE(IsSafeListedPath(b)) << b;
    EXPECT_TRUE(IsSafeListedPath(std::string(255, 'x')));
}

// Each test gets a fresh folder, where the download and its target lie side by side.
class Install : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return m_folder / name; }
    // Runs an install from download.gz with a bound of 1 << 20, or 1048576, unpacked bytes. The
    // download stays in the folder, so after a first install FilesIn() counts two files.
    InstallResult Put(const std::string& gzBytes, const std::string& target, const std::string& digest)
    {
        WriteFile(Path("download.gz"), gzBytes);
        return InstallGzip(Path("download.gz"), Path(target), digest, 1 << 20);
    }
    static mode_t Mode(const std::string& path)
    {
        struct stat st {};
        stat(path.c_str(), &st);
        // The mask drops the file type bits and keeps the permissions. If stat fails, the zeroed
        // struct gives mode 0, which matches none of the expected modes.
        return st.st_mode & 07777;
    }
    size_t FilesIn() const
    {
        // Counts the entries directly in the folder, so a forgotten temporary file shows up as one
        // too many.
        return static_cast<size_t>(
            std::distance(std::filesystem::directory_iterator(m_folder.Path()), std::filesystem::directory_iterator()));
    }

    test_peer::ScratchFolder m_folder;
};

TEST_F(Install, ReplacesAFileOnlyWithVerifiedContents)
{
    const std::string fresh = "new contents\n";
    const std::string gz = Gzip(fresh);
    WriteFile(Path("file"), "old");
    // 0750 is neither of the modes a new file gets, 0644 or 0755, so the last check can tell a
    // kept mode from a default one.
    chmod(Path("file").c_str(), 0750);

    // Each row damages one thing. "corrupt" overwrites 8 bytes just after the 10-byte gzip header,
    // "cut short" loses 6 of the 8 trailer bytes, the lying trailer claims 1 byte where there are
    // 13, and the last row unpacks to one byte over the bound.
    const struct {
        const char* name;
        std::string bytes;
        std::string digest;
        InstallResult result;
    } failures[] = {
        {"corrupt", gz.substr(0, 10) + std::string(8, '\xAA') + gz.substr(18), Md5(fresh), InstallResult::kGzRead},
        {"cut short", gz.substr(0, gz.size() - 6), Md5(fresh), InstallResult::kGzRead},
        {"lying trailer size", gz.substr(0, gz.size() - 4) + std::string("\x01\0\0\0", 4), Md5(fresh),
         InstallResult::kGzRead},
        {"not gzip", fresh, Md5(fresh), InstallResult::kGzRead},
        {"empty", "", Md5(fresh), InstallResult::kGzRead},
        {"wrong digest", gz, Md5("something else"), InstallResult::kDigest},
        {"over the bound", Gzip(std::string((1 << 20) + 1, 'z')), "", InstallResult::kGzRead},
    };
    // The rows share one target, so each needs the old file left intact by the row before it.
    for (const auto& f : failures) {
        EXPECT_EQ(Put(f.bytes, "file", f.digest), f.result) << f.name;
        EXPECT_EQ(ReadFile(Path("file")), "old") << f.name;
        EXPECT_EQ(FilesIn(), 2u) << f.name << ": no temporary file is left";
    }
    // A download that cannot be opened has a result of its own, apart from one that opens but does
    // not unpack.
    EXPECT_EQ(InstallGzip(Path("missing.gz"), Path("file"), "", 100), InstallResult::kGzOpen);

    // The digest comparison must ignore case, as a list may give the hex digits in capitals.
    std::string upper = Md5(fresh);
    for (char& c : upper)
        c = static_cast<char>(toupper(c));
    ASSERT_EQ(Put(gz, "file", upper), InstallResult::kDone);
    EXPECT_EQ(ReadFile(Path("file")), fresh);
    EXPECT_EQ(Mode(Path("file")), 0750u) << "the old file's permission bits stay";
}

TEST_F(Install, ANewFileGetsItsModeFromItsFirstBytes)
{
    // The mode follows the contents and not the name: an ELF header or "#!" gives 0755, anything
    // else here 0644. The ELF string is split after \x7f because the E would otherwise be read as
    // another hex digit.
    const struct {
        const char* name;
        std::string contents;
        mode_t mode;
    } rows[] = {
        {"data", "plain", 0644},
        {"program",
         std::string("\x7f"
                     "ELF\x02\x01",
                     6),
         0755},
        {"script", "#!/bin/sh\n", 0755},
        {"empty", "", 0644},
    };
    for (const auto& r : rows) {
        ASSERT_EQ(Put(Gzip(r.contents), r.name, Md5(r.contents)), InstallResult::kDone) << r.name;
        EXPECT_EQ(ReadFile(Path(r.name)), r.contents) << r.name;
        EXPECT_EQ(Mode(Path(r.name)), r.mode) << r.name;
    }
}

TEST_F(Install, ANameAtTheFileNameLimitIsInstalled)
{
    // 255 bytes is the usual limit for one file name, so a temporary file named after the target
    // plus a suffix could not be created.
    const std::string name(255, 'n');
    WriteFile(Path(name), "old");
    ASSERT_EQ(Put(Gzip("new"), name, Md5("new")), InstallResult::kDone);
    EXPECT_EQ(ReadFile(Path(name)), "new");
    EXPECT_EQ(FilesIn(), 2u) << "no temporary file is left";
}

TEST_F(Install, ARunningProgramIsReplacedNotTruncated)
{
    // An open descriptor stands for the running program: it keeps reading the old file.
    WriteFile(Path("client"), "old program");
    // Opened before the install, so the descriptor stays tied to the old file even after the name
    // points to a new one.
    const int fd = open(Path("client").c_str(), O_RDONLY);
    ASSERT_EQ(Put(Gzip("new program"), "client", Md5("new program")), InstallResult::kDone);
    char buf[32] = {};
    // 11 is the length of "old program". Writing into the existing file would make this read
    // return the new text; the zeroed buffer ends the string for the comparison.
    EXPECT_EQ(pread(fd, buf, sizeof buf, 0), 11);
    EXPECT_STREQ(buf, "old program");
    close(fd);
    EXPECT_EQ(ReadFile(Path("client")), "new program");
}

// The read buffer is kept from file to file: a short file after a long one must not pick up
// the long one's bytes, and another thread gets its own.
TEST(FileMd5, DigestsEachFileAloneWhateverCameBefore)
{
    test_peer::ScratchFolder folder;
    const std::string big(700 << 10, 'z'); // more than one read
    // The order matters: short and empty files follow a long one, and the long one comes again
    // after them. The digests of "abc" and of the empty file are written out, so they do not
    // depend on the test's own Md5 helper.
    const struct {
        const char* name;
        std::string contents;
        std::string digest;
    } files[] = {
        {"big", big, Md5(big)},
        {"abc", "abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"empty", "", "d41d8cd98f00b204e9800998ecf8427e"},
        {"big again", big, Md5(big)},
    };
    for (const auto& f : files)
        WriteFile(folder / f.name, f.contents);
    // An ASSERT inside the lambda leaves only the lambda, so a failure in one thread does not stop
    // the other.
    const auto digestAll = [&] {
        for (const auto& f : files) {
            std::string hex;
            ASSERT_TRUE(FileMd5(folder / f.name, hex)) << f.name;
            EXPECT_EQ(hex, f.digest) << f.name;
        }
    };
    // Both threads read the same files at the same time, so a buffer shared between them could mix
    // up the digests.
    std::thread other(digestAll);
    digestAll();
    // The thread must be joined before it goes out of scope, or the program is terminated.
    other.join();
    // A file that cannot be read must leave the caller's string as it was.
    std::string hex = "unchanged";
    EXPECT_FALSE(FileMd5(folder / "missing", hex));
    EXPECT_EQ(hex, "unchanged");
}

TEST(ZlibVersion, ComparesTheFirstDigitOnly)
{
    EXPECT_TRUE(ZlibVersionMatches(zlibVersion()));
    // The literals join, so this is the header's version with a 9 added at the end: a different
    // version with the same first digit.
    EXPECT_TRUE(ZlibVersionMatches(ZLIB_VERSION "9"));
    EXPECT_FALSE(ZlibVersionMatches("2.0.0"));
    EXPECT_FALSE(ZlibVersionMatches(nullptr));
}

TEST(UpgradeLog, EmptiesALogLongerThan100000BytesAndAppendsLines)
{
    test_peer::ScratchFolder folder;
    const std::string log = folder / "upgrtemp/upgrlog.log";
    // The two sizes sit on either side of the limit: 100000 bytes are kept and appended to, 100001
    // are emptied on opening.
    for (size_t size : {size_t(100000), size_t(100001)}) {
        WriteFile(log, std::string(size, 'x'));
        CUpgradeLog upgradeLog;
        ASSERT_TRUE(upgradeLog.Open(log));
        upgradeLog.Write("FTP retrieve file failed upgrade/skin-zkt/client.gz");
        upgradeLog.Close();
        const std::string text = ReadFile(log);
        const size_t kept = size == 100000 ? size : 0;
        // This must hold before the text is split, because substr throws when its start lies
        // beyond the end.
        ASSERT_GT(text.size(), kept) << size;
        EXPECT_EQ(text.substr(0, kept), std::string(kept, 'x')) << size;
        const std::string line = text.substr(kept);
        EXPECT_EQ(line.rfind("FTP retrieve file failed upgrade/skin-zkt/client.gz -- ", 0), 0u) << line;
        // The time stamp changes from run to run, so only its length is compared, against a sample
        // of the same shape.
        EXPECT_EQ(line.size(),
                  std::string("FTP retrieve file failed upgrade/skin-zkt/client.gz -- 01/31/2027 13:45\r\n").size());
        EXPECT_EQ(line.substr(line.size() - 2), "\r\n");
    }
}

} // namespace
