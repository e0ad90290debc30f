// The upgrade job against a real FTP server on loopback, serving upgrade trees the tests build.
#include <gtest/gtest.h>
#include <atomic>
#include <sys/stat.h>
#include <thread>

#include "platform/sys/config_store.h"
#include "tests/framework/ftp_server.h"
#include "tests/framework/scripted_ftp_peer.h"
#include "tests/upgrader/upgrade_tree.h"
#include "upgrader/ftp_settings.h"
#include "upgrader/upgrade_thread.h"

namespace {

using namespace upgrade_test;

// Records what the job shows; boxes are answered at once.
class RecordingView : public UpgradeView {
public:
    void SetStatus(const std::string& text) override { statuses.push_back(text); }
    void SetPercent(const std::string& text) override { percents.push_back(text); }
    void ResetBar(UpgradeBar) override {}
    void SetRange(UpgradeBar bar, int count) override { ranges.push_back({bar, count}); }
    // steps[0] counts the download bar and steps[1] the install bar, which the tests read back by
    // index.
    void StepBar(UpgradeBar bar) override { ++steps[bar == UpgradeBar::kDownload ? 0 : 1]; }
    void Box(const std::string& text, const std::string& caption, UpgradeBoxIcon) override
    {
        boxes.push_back(caption + ": " + text);
    }
    void Finished(bool isFailed) override
    {
        // Counted, not just flagged, so that Run can require exactly one closing call per job.
        ++finished;
        failed = isFailed;
    }

    std::vector<std::string> statuses, percents, boxes;
    std::vector<std::pair<UpgradeBar, int>> ranges;
    int steps[2] = {0, 0};
    int finished = 0;
    bool failed = false;
};

// The view stores each box as caption, ": " and text, and the tests compare that whole string. A
// change to the job's wording or caption has to be repeated here to the letter.
constexpr const char* kLatest = "Upgrader: You have the latest poker client software.";
constexpr const char* kComplete = "Upgrader: Upgrade complete.";
constexpr const char* kListFailed = "Upgrade failed: An error occurred attempting to retrieve upgrade information.";
constexpr const char* kUpgradeFailed =
    "Upgrader: An error occured while performing upgrade. Please try again later.\n\n"
    "Please contact customer service if you encounter this error more than once.";

class UpgradeJob : public ::testing::Test {
protected:
    // One server serves the whole suite. The folder is made first because the server is built on
    // its path, and it is deleted last for the same reason. Tests stay apart by each publishing
    // under a skin folder of their own.
    static void SetUpTestSuite()
    {
        s_home = new test_peer::ScratchFolder();
        s_server = new test_peer::FtpServer(s_home->Path(), "tu", "zu7mek");
    }
    static void TearDownTestSuite()
    {
        delete s_server;
        delete s_home;
    }

    void SetUp() override
    {
        m_machine = std::make_unique<platform::ConfigStore>(m_config / "machine.conf", false);
        PointAt("127.0.0.1:" + std::to_string(s_server->Port()));
        // A folder of its own per test; the job lower-cases what it is given.
        for (const char* c = ::testing::UnitTest::GetInstance()->current_test_info()->name(); *c; ++c)
            m_client.push_back(static_cast<char>(tolower(static_cast<unsigned char>(*c))));
    }

    // The ASSERT only leaves this helper, not the calling test. If the key could not be created,
    // the test goes on with no host written.
    void PointAt(const std::string& host)
    {
        platform::ConfigKey key;
        ASSERT_EQ(key.Create(*m_machine, kUpgradeDeploymentKey), 0u);
        key.SetValue("UpgradeFtpHost", host);
    }

    // Each call starts with an empty list over the same folder. Publishing it replaces the earlier
    // list, while files served by an earlier tree of the same test stay on the server.
    UpgradeTree Tree() { return UpgradeTree(s_home->Path(), m_client); }
    std::string Local(const std::string& name) const { return m_program / name; }
    // ReadFile gives an empty string for a file that cannot be opened, so a comparison with ""
    // holds both for a missing log and for an empty one.
    std::string LogText() const { return ReadFile(Local("upgrtemp/upgrlog.log")); }

    // Runs the job on this thread, as its worker would.
    void Run(const std::string& commandLine = "", UpgradeTimings timings = Quick())
    {
        // An empty command line stands for the plain client name. The view is not reset here: a
        // test that runs the job twice must assign a new RecordingView first, or finished reaches
        // 2 and the check below fails.
        CUpgradeThread job(m_view, commandLine.empty() ? m_client : commandLine, m_program.Path(), *m_machine);
        job.SetTimings(timings);
        if (m_fileBound)
            job.SetFileDownloadBound(m_fileBound);
        job.Run();
        EXPECT_EQ(m_view.finished, 1);
        EXPECT_EQ(job.Failed(), m_view.failed);
    }
    // No waiting between attempts or files, so the retry paths run at full speed. The two network
    // limits stay at five seconds, which leaves a slow machine room while a hung transfer still
    // ends.
    static UpgradeTimings Quick()
    {
        UpgradeTimings t;
        t.retryWaitMs = 0;
        t.downloadPauseMs = 0;
        t.controlTimeoutMs = 5000;
        t.dataReceiveWaitMs = 5000;
        return t;
    }
    // Files left in the program folder besides the log and the list.
    std::vector<std::string> Leftovers() const
    {
        std::vector<std::string> names;
        // The walk covers subfolders too. The downloaded list upgrinfo.txt.gz also contains ".gz",
        // so an empty result means that it was removed as well; the unpacked upgrinfo.txt and
        // upgrlog.log match neither pattern.
        for (const auto& e : std::filesystem::recursive_directory_iterator(m_program.Path())) {
            const std::string name = e.path().filename().string();
            if (e.is_regular_file() &&
                (name.find(".gz") != std::string::npos || name.find(".upgr-") != std::string::npos))
                names.push_back(name);
        }
        return names;
    }

    static test_peer::ScratchFolder* s_home;
    static test_peer::FtpServer* s_server;
    test_peer::ScratchFolder m_program;
    test_peer::ScratchFolder m_config;
    // Declared after m_config, so the store is destroyed before the folder that holds its file.
    std::unique_ptr<platform::ConfigStore> m_machine;
    // The test's own name in lower case. It names the skin folder on the server and is the default
    // command line, so both sides must use this same spelling.
    std::string m_client;
    RecordingView m_view;
    uint64_t m_fileBound = 0; // 0: the job's own
};
test_peer::ScratchFolder* UpgradeJob::s_home = nullptr;
test_peer::FtpServer* UpgradeJob::s_server = nullptr;

TEST_F(UpgradeJob, NothingToDo)
{
    UpgradeTree tree = Tree();
    tree.Add("client", "program v1");
    tree.Add("ImageFiles/CardsUp.bmp", "cards");
    tree.Publish();
    WriteFile(Local("client"), "program v1");
    WriteFile(Local("imagefiles/cardsup.bmp"), "cards"); // names match whatever their case

    Run();
    EXPECT_EQ(m_view.boxes, std::vector<std::string>{kLatest});
    EXPECT_FALSE(m_view.failed);
    EXPECT_EQ(LogText(), "");
    EXPECT_EQ(ReadFile(Local("upgrtemp/upgrinfo.txt")), tree.ListText()) << "the unpacked list stays";
    EXPECT_TRUE(Leftovers().empty());
    // The whole sequence is compared, so any status after the local check, such as a file name or
    // "Done", would fail the test.
    EXPECT_EQ(m_view.statuses,
              (std::vector<std::string>{"Establishing connection...", "Downloading upgrade information...",
                                        "Unpacking upgrade information...", "Checking local files..."}));
}

TEST_F(UpgradeJob, ReplacesWhatDiffersAddsWhatIsNewAndTheMarkerLast)
{
    UpgradeTree tree = Tree();
    tree.Add("upgrinfo.txt.md5", "0123456789abcdef0123456789abcdef"); // listed first, installed last
    // The literal is split after \x7f because the E that follows is a hex digit and would be read
    // as part of the escape. The length is given by hand: 1 byte for \x7f and 14 for "ELF new
    // client" make 15.
    tree.Add("client", std::string("\x7f"
                                   "ELF new client",
                                   15));
    tree.Add("config.ini", "[colours]\nnew=1\n");
    tree.Add("same.txt", "unchanged");
    tree.Add("README.TXT", "new readme");
    tree.Add("sounds/new/deal.wav", "RIFF....WAVE");
    tree.Publish();
    WriteFile(Local("client"), "old client");
    // The mode is set once the file exists, and it is narrower than what a newly created file
    // normally gets, so a replacement that did not carry the mode over would show.
    chmod(Local("client").c_str(), 0700);
    WriteFile(Local("config.ini"), "old");
    WriteFile(Local("same.txt"), "unchanged");
    WriteFile(Local("readme.txt"), "old readme");

    Run();
    EXPECT_EQ(m_view.boxes, std::vector<std::string>{kComplete});
    EXPECT_FALSE(m_view.failed);
    EXPECT_EQ(LogText(), "");
    EXPECT_EQ(ReadFile(Local("client")), std::string("\x7f"
                                                     "ELF new client",
                                                     15));
    struct stat st {};
    stat(Local("client").c_str(), &st);
    // The mask drops the file type bits and leaves the permission, set-id and sticky bits to
    // compare.
    EXPECT_EQ(st.st_mode & 07777, 0700u) << "the old mode stays";
    EXPECT_EQ(ReadFile(Local("config.ini")), "[colours]\nnew=1\n");
    EXPECT_EQ(ReadFile(Local("readme.txt")), "new readme") << "replaced under its own name";
    EXPECT_FALSE(std::filesystem::exists(Local("README.TXT")));
    EXPECT_EQ(ReadFile(Local("sounds/new/deal.wav")), "RIFF....WAVE");
    EXPECT_EQ(ReadFile(Local("upgrinfo.txt.md5")), "0123456789abcdef0123456789abcdef");
    EXPECT_TRUE(Leftovers().empty());

    // Six files are listed and same.txt already matches, which leaves five to fetch. Each one is a
    // fifth of the work, so the figures rise by 20, and both bars take five steps.
    EXPECT_EQ(m_view.percents, (std::vector<std::string>{"(20%)", "(40%)", "(60%)", "(80%)", "(100%)"}));
    EXPECT_EQ(m_view.steps[0], 5);
    EXPECT_EQ(m_view.steps[1], 5);
    // The marker stands first in the list, yet it is the last file name shown before "Done". It
    // therefore goes in only after the other files are in place.
    EXPECT_EQ(m_view.statuses[m_view.statuses.size() - 2], "upgrinfo.txt.md5");
    EXPECT_EQ(m_view.statuses.back(), "Done");
}

TEST_F(UpgradeJob, ACorruptOrForgedFileKeepsTheOldOneAndTheMarker)
{
    UpgradeTree tree = Tree();
    tree.Add("upgrinfo.txt.md5", "new marker");
    tree.Add("good.txt", "good new");
    tree.Add("corrupt.txt", "corrupt new");
    // Serving the name again overwrites what Add wrote, while the list line keeps the right MD5.
    // Twelve bytes cover the 10-byte gzip header and 2 bytes of compressed data, so unpacking
    // itself breaks off and the log says (gzread).
    tree.Serve("corrupt.txt", Gzip("corrupt new").substr(0, 12)); // cut in the middle
    tree.AddListLine("forged.txt\t" + Md5("what the list promises") + "\n");
    // This is a complete gzip file, so it unpacks without error. Only the comparison with the
    // listed digest can refuse it, hence (md5) in the log and not (gzread).
    tree.Serve("forged.txt", Gzip("something else"));
    tree.Publish();
    WriteFile(Local("upgrinfo.txt.md5"), "old marker");
    WriteFile(Local("corrupt.txt"), "corrupt old");
    WriteFile(Local("forged.txt"), "forged old");

    Run();
    EXPECT_EQ(m_view.boxes, std::vector<std::string>{kUpgradeFailed}) << "never \"Upgrade complete.\"";
    EXPECT_TRUE(m_view.failed);
    // A file that fails to unpack does not hold back the others. That differs from a failed
    // download, after which nothing at all is installed.
    EXPECT_EQ(ReadFile(Local("good.txt")), "good new");
    EXPECT_EQ(ReadFile(Local("corrupt.txt")), "corrupt old");
    EXPECT_EQ(ReadFile(Local("forged.txt")), "forged old");
    EXPECT_EQ(ReadFile(Local("upgrinfo.txt.md5")), "old marker") << "the next start upgrades again";
    const std::string log = LogText();
    EXPECT_NE(log.find("Unzip corrupt.txt.gz failed (gzread) -- "), std::string::npos) << log;
    EXPECT_NE(log.find("Unzip forged.txt.gz failed (md5) -- "), std::string::npos) << log;
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(UpgradeJob, AListedPathThatLeavesTheFolderWritesNothing)
{
    test_peer::ScratchFolder outside;
    // A path that climbs out of the program folder with ".." steps. The loop also tries the
    // absolute path and a name that goes through a symbolic link inside the folder; all three
    // would end at the same outside file.
    const std::string escape = std::filesystem::relative(outside / "escaped.txt", m_program.Path()).string();
    std::filesystem::create_symlink(outside.Path(), Local("linked"));
    for (const std::string& name : {escape, outside / "escaped.txt", std::string("linked/escaped.txt")}) {
        UpgradeTree tree = Tree();
        // A harmless entry listed ahead of the bad one. Its absence afterwards shows that the
        // whole list is checked before the first download starts.
        tree.Add("fine.txt", "fine");
        tree.AddListLine(name + "\t" + Md5("evil") + "\n");
        tree.Publish();
        m_view = RecordingView();
        Run();
        EXPECT_EQ(m_view.boxes, std::vector<std::string>{kListFailed}) << name;
        EXPECT_TRUE(m_view.failed) << name;
        EXPECT_FALSE(std::filesystem::exists(outside / "escaped.txt")) << name;
        EXPECT_FALSE(std::filesystem::exists(Local("fine.txt"))) << name << ": nothing is fetched";
        EXPECT_NE(LogText().find("Parse upgrade info file failed, format unrecognized (path) -- "), std::string::npos);
    }
}

TEST_F(UpgradeJob, ListsThatDoNotParse)
{
    // An empty list is valid and means there is nothing to do. In the second row the first line is
    // good and the empty one after it has no tab. The short digest has 31 characters in place of
    // 32, and g is the first letter past the hex digits.
    const struct {
        const char* name;
        std::string list;
        std::string box;
        const char* logged;
    } rows[] = {
        {"empty list", "", kLatest, ""},
        {"empty line", "a.txt\t" + Md5("a") + "\n\n", kListFailed,
         "Parse upgrade info file failed, format unrecognized (tab)"},
        {"no tab", "a.txt " + Md5("a") + "\n", kListFailed,
         "Parse upgrade info file failed, format unrecognized (tab)"},
        {"no digest", "a.txt\t\n", kListFailed, "Parse upgrade info file failed, format unrecognized (md5)"},
        {"short digest", "a.txt\t" + Md5("a").substr(1) + "\n", kListFailed,
         "Parse upgrade info file failed, format unrecognized (md5)"},
        {"not hex", "a.txt\t" + std::string(32, 'g') + "\n", kListFailed,
         "Parse upgrade info file failed, format unrecognized (md5)"},
    };
    for (const auto& r : rows) {
        UpgradeTree tree = Tree();
        tree.AddListLine(r.list);
        tree.Publish();
        m_view = RecordingView();
        // The check below wants the message at position 0 of the log, so text left by the previous
        // row must be gone before the job runs.
        std::filesystem::remove(Local("upgrtemp/upgrlog.log"));
        Run();
        EXPECT_EQ(m_view.boxes, std::vector<std::string>{r.box}) << r.name;
        EXPECT_EQ(LogText().find(r.logged), 0u) << r.name;
    }

    // A list that is not gzip at all.
    WriteFile(s_home->Path() + "/upgrade/skin-" + m_client + "/upgrinfo.txt.gz", "a.txt\tx\n");
    // The published list has just been overwritten with plain text. The job must stop while
    // unpacking it, before any line is parsed, so the log names the list file and not a format
    // error.
    m_view = RecordingView();
    Run();
    EXPECT_EQ(m_view.boxes, std::vector<std::string>{kListFailed});
    EXPECT_NE(LogText().find("Unzip upgrtemp/upgrinfo.txt.gz failed (gzread)"), std::string::npos);
}

TEST_F(UpgradeJob, AnUpperCaseDigestAlwaysDownloads)
{
    UpgradeTree tree = Tree();
    std::string digest = Md5("same");
    for (char& c : digest)
        c = static_cast<char>(toupper(c));
    // The local file already has these contents, so a match would leave nothing to do. The one
    // download step shows that the upper-case digest does not match it, while the final box shows
    // that the same digest is accepted for the unpacked download.
    tree.AddListLine("same.txt\t" + digest + "\n");
    tree.Serve("same.txt", Gzip("same"));
    tree.Publish();
    WriteFile(Local("same.txt"), "same");
    Run();
    EXPECT_EQ(m_view.boxes, std::vector<std::string>{kComplete});
    EXPECT_EQ(m_view.steps[0], 1);
}

TEST_F(UpgradeJob, AFileNamedLikeADownloadIsLeftAlone)
{
    UpgradeTree tree = Tree();
    tree.Add("notes", "new notes");
    tree.Publish();
    WriteFile(Local("notes"), "old notes");
    // This is the name the server uses for the download. The job has to keep its own copy under
    // another name, or it would overwrite this file and then remove it. Leftovers is not checked
    // here because it would report this file.
    WriteFile(Local("notes.gz"), "the player's own archive");
    Run();
    EXPECT_EQ(m_view.boxes, std::vector<std::string>{kComplete});
    EXPECT_EQ(ReadFile(Local("notes")), "new notes");
    EXPECT_EQ(ReadFile(Local("notes.gz")), "the player's own archive");
}

TEST_F(UpgradeJob, AMissingFileOnTheServerFailsTheDownloads)
{
    UpgradeTree tree = Tree();
    tree.Add("fetched.txt", "new");
    // Listed but never served, so the retrieve of this entry fails while the one for fetched.txt
    // can succeed.
    tree.AddListLine("absent.txt\t" + Md5("x") + "\n");
    tree.Publish();
    WriteFile(Local("fetched.txt"), "old");
    Run();
    EXPECT_EQ(m_view.boxes, std::vector<std::string>{kUpgradeFailed});
    EXPECT_TRUE(m_view.failed);
    EXPECT_EQ(ReadFile(Local("fetched.txt")), "old") << "nothing is unpacked after a failed download";
    EXPECT_NE(LogText().find("FTP retrieve file failed upgrade/skin-" + m_client + "/absent.txt.gz -- "),
              std::string::npos);
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(UpgradeJob, AFileBeyondTheDownloadBoundFailsAndKeepsTheOldOne)
{
    UpgradeTree tree = Tree();
    tree.Add("small.txt", "new");
    const std::string big(4096, 'b');
    tree.Add("big.txt", big);
    tree.Publish();
    WriteFile(Local("small.txt"), "old small");
    WriteFile(Local("big.txt"), "old big");
    // The bound applies to the compressed bytes on the wire, not to the 4096 bytes they unpack to.
    // Gzip gives the same output for the same input, so this is exactly one byte less than what
    // the server sends.
    m_fileBound = Gzip(big).size() - 1;
    Run();
    EXPECT_EQ(m_view.boxes, std::vector<std::string>{kUpgradeFailed});
    EXPECT_EQ(ReadFile(Local("big.txt")), "old big");
    EXPECT_EQ(ReadFile(Local("small.txt")), "old small") << "nothing is unpacked after a failed download";
    EXPECT_NE(LogText().find("FTP retrieve file failed upgrade/skin-" + m_client + "/big.txt.gz -- "),
              std::string::npos);
    EXPECT_TRUE(Leftovers().empty());

    m_view = RecordingView();
    // A bound equal to the file's size lets it through, so the limit is inclusive. The first run
    // kept both old files, and this one has both to replace.
    m_fileBound = Gzip(big).size();
    Run();
    EXPECT_EQ(m_view.boxes, std::vector<std::string>{kComplete});
    EXPECT_EQ(ReadFile(Local("big.txt")), big);
}

TEST_F(UpgradeJob, TheBetaChannelComesFromItsOwnKey)
{
    UpgradeTree tree = Tree();
    tree.Publish();
    // Overwrites the address SetUp wrote under the ordinary key. If the job read that key, it
    // could not reach a server and would not show the box for the latest version.
    PointAt("127.0.0.1:1"); // the ordinary server is down
    platform::ConfigKey beta;
    ASSERT_EQ(beta.Create(*m_machine, kUpgradeBetaKey), 0u);
    beta.SetValue("FtpServer", "127.0.0.1:" + std::to_string(s_server->Port()));
    Run(m_client + " beta");
    EXPECT_EQ(m_view.boxes, (std::vector<std::string>{"Upgrader: Downloading beta test client", kLatest}));
}

TEST_F(UpgradeJob, AServerThatIsDownEndsQuietlyAfterFourAttempts)
{
    // Accepts and hangs up at once: every attempt reaches the server and fails there.
    LoopbackServer server;
    // Both values are shared between this thread and the accepting one, so they are atomic.
    std::atomic<int> accepted{0};
    std::atomic<bool> done{false};
    std::thread counter([&] {
        while (!done.load()) {
            const int fd = server.Accept(50);
            if (fd >= 0) {
                ++accepted;
                close(fd);
            }
        }
    });
    PointAt("127.0.0.1:" + std::to_string(server.Port()));
    Run();
    // Set only after the job has ended, so no attempt goes uncounted. The join must come before
    // the server goes out of scope, because the thread still uses it.
    done.store(true);
    counter.join();
    EXPECT_EQ(accepted.load(), 4);
    EXPECT_TRUE(m_view.boxes.empty());
    EXPECT_FALSE(m_view.failed) << "nothing is logged: the client starts again";
    EXPECT_EQ(LogText(), "");
    // Four attempts have three gaps between them, and the retry status is shown once in each. The
    // last failure is not followed by another.
    EXPECT_EQ(
        std::count(m_view.statuses.begin(), m_view.statuses.end(), "Connection to FTP server failed, retrying..."), 3);
}

TEST(UpgradeJobScripted, AStallInTheMiddleOfAFileIsAFailedRetrieve)
{
    test_peer::ScratchFolder program;
    test_peer::ScratchFolder config;
    platform::ConfigStore machine(config / "machine.conf", false);
    test_peer::ScriptedFtpPeer peer;
    platform::ConfigKey key;
    ASSERT_EQ(key.Create(machine, kUpgradeDeploymentKey), 0u);
    key.SetValue("UpgradeFtpHost", "127.0.0.1:" + std::to_string(peer.Port()));
    peer.ServeFile("upgrade/skin-zkt/upgrinfo.txt.gz", Gzip("client\t" + Md5(std::string(5000, 'c')) + "\n"));
    // The list arrives whole, so the job gets as far as the client. Of that file only the first 20
    // compressed bytes are sent before the transfer stalls.
    peer.ServeFile("upgrade/skin-zkt/client.gz", Gzip(std::string(5000, 'c')).substr(0, 20), true);
    WriteFile(program / "client", "old");

    RecordingView view;
    CUpgradeThread job(view, "zkt", program.Path(), machine);
    UpgradeTimings t;
    // Only the receive wait is shortened, so the stall is noticed after 300 ms. The other timings
    // keep their defaults.
    t.dataReceiveWaitMs = 300;
    job.SetTimings(t);
    job.Run();
    EXPECT_EQ(view.boxes, std::vector<std::string>{kUpgradeFailed});
    EXPECT_TRUE(view.failed);
    EXPECT_EQ(ReadFile(program / "client"), "old");
    // rfind with position 0 can match only at the start, so this asks that the log begin with the
    // failed retrieve.
    EXPECT_EQ(
        ReadFile(program / "upgrtemp/upgrlog.log").rfind("FTP retrieve file failed upgrade/skin-zkt/client.gz -- ", 0),
        0u);
    EXPECT_FALSE(std::filesystem::exists(program / "client.gz"));
}

} // namespace
