/*
 * Runs the two start-up checks against servers on the loopback address: an FTP comparison of
 * upgrade digests and an HTTP fetch of a status page. The upgrade tests write one digest into the
 * client folder and one into the served tree, then ask whether an upgrade is due and which
 * argument the upgrader gets. The status tests run the check on a worker while the test thread
 * processes Qt events, and a hook records message boxes. Program folder, settings, splash and
 * exiting flag are process-wide, so fixtures and tests put them back before the next test runs.
 */
#include "shell/startup_checks.h"

#include <gtest/gtest.h>

#include <QTest>
#include <arpa/inet.h>
#include <atomic>
#include <filesystem>
#include <future>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/sys/folders.h"
#include "platform/ui/message_box.h"
#include "shell/app_exit.h"
#include "shell/settings.h"
#include "shell/splash_window.h"
#include "shell/upgrade_ftp_settings.h"
#include "shell_fixture.h"
#include "tests/framework/ftp_server.h"
#include "tests/framework/http_server.h"
#include "tests/framework/scripted_ftp_peer.h"

namespace {

using shelltest::TempDir;

// Both are well-formed digests of 32 lower-case hex digits, so they differ in content alone; the
// malformed cases of the table below are derived from kDigest.
const std::string kDigest = "0123456789abcdef0123456789abcdef";
const std::string kOther = "fedcba9876543210fedcba9876543210";

// Accepts connections on 127.0.0.1, reads what comes and answers with a reset.
class ResettingPeer {
public:
    ResettingPeer()
    {
        m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The zeroed address leaves the port at 0, so bind picks a free one; getsockname then
        // reads the chosen port back into the same struct.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (bind(m_fd, reinterpret_cast<sockaddr*>(&a), len) != 0 || listen(m_fd, 4) != 0 ||
            getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            throw std::runtime_error("cannot listen");
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] {
            for (;;) {
                // Blocks until a client connects, or until the destructor's shutdown makes it
                // fail, which is the loop's only way out.
                const int c = accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
                if (c < 0)
                    return; // shut down
                // Counted before the reset goes out, so a client that has seen the reset is
                // already included in Accepted().
                ++m_accepted;
                // Waits up to 5 seconds for the request, so that the reset hits a client waiting
                // for its answer and not one still sending.
                pollfd p{c, POLLIN, 0};
                char buf[512];
                if (poll(&p, 1, 5000) == 1)
                    (void)!read(c, buf, sizeof buf);
                // Lingering switched on with a time of 0 makes close() send a reset instead of an
                // orderly end of stream.
                const linger hard{1, 0};
                setsockopt(c, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
                close(c);
            }
        });
    }
    ~ResettingPeer()
    {
        // The order matters: shutdown wakes the blocked accept4, join waits for the thread to
        // leave, and only then is the descriptor closed, so the thread never uses a number that
        // may have been given out again.
        shutdown(m_fd, SHUT_RDWR);
        m_thread.join();
        close(m_fd);
    }
    uint16_t Port() const { return m_port; }
    int Accepted() const { return m_accepted.load(); }

private:
    int m_fd = -1;
    uint16_t m_port = 0;
    // Atomic because the accept thread increments it while the test thread reads it.
    std::atomic<int> m_accepted{0};
    std::thread m_thread;
};

TString Loopback(uint16_t port)
{
    return TString(("127.0.0.1:" + std::to_string(port)).c_str());
}

// A loopback port that nothing listens on.
uint16_t ClosedPort()
{
    return test_peer::FreeLoopbackPort();
}

// Holds both sides of the digest comparison: Local() sets the client's file, Remote() the
// server's, and Setup() joins them into a configuration for StartupChecks.
class UpgradeCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetProgramFolder(client.Path());
        // Both channel folders must exist before Remote() writes into them. The ordinary root is
        // "upgrade/skin-" and the beta tests use "beta/skin-", each completed by "zkt".
        std::filesystem::create_directories(served / "upgrade/skin-zkt");
        std::filesystem::create_directories(served / "beta/skin-zkt");
    }
    void TearDown() override { platform::SetProgramFolder(""); }

    // No text means no file, while an empty string makes an empty file. The old file goes first,
    // so a case without text does not inherit the one before.
    void Local(const std::optional<std::string>& text)
    {
        std::filesystem::remove(client / "upgrinfo.txt.md5");
        if (text)
            shelltest::WriteFile(client / "upgrinfo.txt.md5", *text);
    }
    void Remote(const std::string& folder, const std::optional<std::string>& text)
    {
        std::filesystem::remove(served / folder + "/upgrinfo.txt.md5");
        if (text)
            shelltest::WriteFile(served / folder + "/upgrinfo.txt.md5", *text);
    }
    // The status host is a closed port because these tests concern FTP only. The setup keeps a
    // pointer to the machine store, which therefore has to outlive the checks built from it.
    StartupCheckSetup Setup(const TString& ftpHost, platform::ConfigStore& machine)
    {
        StartupCheckSetup s;
        s.upgradeFtpHost = ftpHost;
        s.statusHost = Loopback(ClosedPort());
        s.machine = &machine;
        return s;
    }

    TempDir client;
    TempDir served;
    TempDir hives;
    // Declared after the folders because its initializer takes the path of served; noBeta depends
    // on hives in the same way.
    test_peer::FtpServer ftp{served.Path(), "tu", "zu7mek"};
    platform::ConfigStore noBeta{hives / "none.conf", true};
};

TEST_F(UpgradeCheckTest, DigestTable)
{
    // An upgrade is due when the local digest is missing or empty, or when a well-formed remote
    // digest differs from it. The comparison is exact: a local digest with a line end differs, and
    // "nonono" switches upgrades off only without one. A remote text of 31 characters, in upper
    // case or with a trailing line end is unknown and starts no upgrade. In fetched, -1 skips the
    // direct fetch.
    const struct {
        const char* name;
        std::optional<std::string> local;
        std::optional<std::string> remote;
        int fetched; // FetchUpgradeDigest with the local text, when there is one
        bool upgrade;
    } cases[] = {
        {"equal", kDigest, kDigest, StartupChecks::kDigestEqual, false},
        {"different", kOther, kDigest, StartupChecks::kDigestDiffers, true},
        {"local line end", kDigest + "\n", kDigest, StartupChecks::kDigestDiffers, true},
        {"missing local", std::nullopt, kDigest, -1, true},
        {"empty local", std::string(), kDigest, -1, true},
        {"switched off", std::string("nonono"), kDigest, StartupChecks::kDigestDiffers, false},
        {"switch with line end", std::string("nonono\r\n"), kDigest, StartupChecks::kDigestDiffers, true},
        {"upper-case remote", kDigest, std::string("0123456789ABCDEF0123456789ABCDEF"), StartupChecks::kDigestUnknown,
         false},
        {"short remote", kDigest, kDigest.substr(1), StartupChecks::kDigestUnknown, false},
        {"remote line end", kDigest, kDigest + "\n", StartupChecks::kDigestUnknown, false},
        {"remote punctuation", kDigest, kDigest.substr(0, 31) + "-", StartupChecks::kDigestUnknown, false},
        {"remote missing", kDigest, std::nullopt, StartupChecks::kDigestUnknown, false},
    };
    for (const auto& c : cases) {
        Local(c.local);
        Remote("upgrade/skin-zkt", c.remote);
        // A new object for each case, so that no beta state or upgrader argument carries over.
        StartupChecks checks(Setup(Loopback(ftp.Port()), noBeta));
        if (c.fetched >= 0) {
            const TString local(c.local->c_str(), uint32_t(c.local->size()));
            EXPECT_EQ(checks.FetchUpgradeDigest(local, false), c.fetched) << c.name;
        }
        // Takes no digest: this call reads the local file itself, unlike the fetch above, which is
        // handed the text.
        EXPECT_EQ(checks.CheckForUpgrade(), c.upgrade) << c.name;
        EXPECT_FALSE(checks.IsBeta()) << c.name;
        EXPECT_EQ(ToStd(checks.UpgraderArgument()), "ZKT") << c.name << ": the upgrader needs it";
    }
}

// Covers a refused connection, a name under the reserved "invalid" domain and a port above 65535.
// The local digest would differ from a served kDigest, yet each failure has to end in no upgrade.
TEST_F(UpgradeCheckTest, AnUnreachableServerNeverBlocksTheStart)
{
    Local(kOther);
    StartupChecks down(Setup(Loopback(ClosedPort()), noBeta));
    EXPECT_EQ(down.FetchUpgradeDigest(TString(kOther.c_str()), false), StartupChecks::kDigestUnknown);
    EXPECT_FALSE(down.CheckForUpgrade());

    StartupChecks unresolvable(Setup(TString("no-such-host.invalid"), noBeta));
    EXPECT_FALSE(unresolvable.CheckForUpgrade());
    StartupChecks badPort(Setup(TString("127.0.0.1:99999"), noBeta));
    EXPECT_FALSE(badPort.CheckForUpgrade());
}

TEST_F(UpgradeCheckTest, BetaChannelComesFirstAndFallsBackToTheOrdinaryOne)
{
    const TString ftpHost = Loopback(ftp.Port());
    const auto beta = [&](std::initializer_list<std::pair<const char*, const char*>> values) {
        // The counter gives each store its own file, beta1.conf, beta2.conf and so on, so a later
        // one does not overwrite the values of an earlier one still in use.
        static int n = 0;
        return shelltest::MakeMachineHive(hives / ("beta" + std::to_string(++n) + ".conf"), kBetaFtpKey, values);
    };
    const std::string betaServer = ToStd(ftpHost);
    Local(kDigest);
    Remote("upgrade/skin-zkt", kDigest);

    // The ordinary server is out of reach, so only the beta channel can decide.
    auto onBeta = beta({{"FtpServer", betaServer.c_str()}, {"FtpRootDir", "beta/skin-"}});
    // A differing beta digest decides for the upgrade and adds " beta" to the argument. IsBeta()
    // stays false, since the client does not yet hold the beta version.
    Remote("beta/skin-zkt", kOther);
    StartupChecks differs(Setup(Loopback(ClosedPort()), *onBeta));
    EXPECT_TRUE(differs.CheckForUpgrade());
    EXPECT_EQ(ToStd(differs.UpgraderArgument()), "ZKT beta");
    EXPECT_FALSE(differs.IsBeta());

    // With equal digests the client already is the beta, so IsBeta() turns true and the argument
    // stays plain. That flag also tells this outcome from a failed beta check, which would return
    // false here too.
    Remote("beta/skin-zkt", kDigest);
    StartupChecks same(Setup(Loopback(ClosedPort()), *onBeta));
    EXPECT_FALSE(same.CheckForUpgrade());
    EXPECT_TRUE(same.IsBeta());
    EXPECT_EQ(ToStd(same.UpgraderArgument()), "ZKT");

    // A beta server that refuses the log-in leaves the decision to the ordinary channel.
    auto refused = beta({{"FtpServer", betaServer.c_str()}, {"FtpRootDir", "beta/skin-"}, {"FtpPassword", "wrong"}});
    // The beta folder still holds a digest equal to the local one, so a successful beta log-in
    // would report no upgrade; the true below can only come from the ordinary channel.
    Remote("upgrade/skin-zkt", kOther);
    StartupChecks fallback(Setup(ftpHost, *refused));
    EXPECT_TRUE(fallback.CheckForUpgrade());
    EXPECT_EQ(ToStd(fallback.UpgraderArgument()), "ZKT");
    EXPECT_FALSE(fallback.IsBeta());

    UpgradeFtpSettings settings;
    auto empty = beta({});
    // Loading reports false when the store supplies nothing, and the server then is the fallback
    // passed as second argument.
    EXPECT_FALSE(settings.LoadFromRegistry(*empty, TString("x"))) << "a key with no values";
    EXPECT_FALSE(settings.LoadFromRegistry(noBeta, TString("x")));
    EXPECT_EQ(ToStd(settings.server), "x");
    EXPECT_EQ(ToStd(settings.rootDir), "upgrade/skin-");
    EXPECT_TRUE(settings.LoadFromRegistry(*refused, TString("x")));
    // The store names no user, so this is the default, while the password below comes from the
    // store.
    EXPECT_EQ(ToStd(settings.userName), "tu");
    EXPECT_EQ(ToStd(settings.password), "wrong");
}

// Closing while the digest's data port silently drops the connect: the exiting flag ends the
// check at once (it would otherwise wait out the data connect's bound).
TEST_F(UpgradeCheckTest, TheExitingFlagEndsAWaitOnADroppedDataPort)
{
    test_peer::ScriptedFtpPeer peer;
    peer.DropDataConnects();
    Local(kOther);
    StartupCheckSetup setup = Setup(Loopback(peer.Port()), noBeta);
    setup.exit = &AppExitEvent();
    StartupChecks checks(setup);
    auto fetch =
        std::async(std::launch::async, [&] { return checks.FetchUpgradeDigest(TString(kOther.c_str()), false); });
    // Seeing the RETR command shows that the fetch is past the log-in and busy with the transfer
    // when the flag is raised.
    ASSERT_TRUE(peer.WaitForCommand("RETR upgrade/skin-zkt/upgrinfo.txt.md5", 5000));
    SetAppExiting();
    // The outcome is kept in a variable so that the flag can be reset before the assertion; a
    // failing ASSERT returns at once and would leave later tests in the exiting state.
    const bool ended = fetch.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    ResetAppExitingForTesting();
    ASSERT_TRUE(ended);
    EXPECT_EQ(fetch.get(), StartupChecks::kDigestUnknown);
}

// Replaces message boxes by a recording hook that answers Ok. Tests read the recorded boxes only
// after the worker's result is in, so they need no lock.
class StatusCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSettingsForTesting();
        ShowSplash(nullptr);
        ui::SetMessageBoxHook([this](const ui::MessageBoxRequest& r) {
            std::lock_guard lock(m_mutex);
            boxes.push_back(r);
            return ui::Answer::Ok;
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it has to be removed before the fixture goes away.
        ui::SetMessageBoxHook({});
        DestroySplash();
        ResetSettingsForTesting();
    }
    // On a worker thread, as at start-up, while this thread runs the splash.
    bool CheckOnWorker(const TString& host)
    {
        StartupCheckSetup setup;
        setup.statusHost = host;
        StartupChecks checks(setup);
        auto result = std::async(std::launch::async, [&] { return checks.CheckNetworkStatus(); });
        // Polls with a zero wait while Qt events keep running on this thread; blocking in get()
        // right away would stall anything the worker needs from it. After a timeout get() still
        // waits, so the worker never outlives the local checks object.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 60000));
        return result.get();
    }

    std::mutex m_mutex;
    std::vector<ui::MessageBoxRequest> boxes;
};

TEST_F(StatusCheckTest, StatusPageTable)
{
    TempDir root;
    test_peer::HttpServer http(root.Path());
    // Only a bar as the first character makes a notice: the rest is shown unchanged, line ends and
    // markup included, and the start stops. "x|y" therefore goes on, while "|" alone stops with an
    // empty box, which is why notice tells "" from nullptr.
    const struct {
        const char* name;
        std::optional<std::string> page;
        bool goOn;
        const char* notice; // the box's text, when one shows
    } cases[] = {
        {"notice", std::string("|Closed for maintenance.\r\n<b>Back</b> at 10:00"), false,
         "Closed for maintenance.\r\n<b>Back</b> at 10:00"},
        {"bar alone", std::string("|"), false, ""},
        {"no notice", std::string("All tables open"), true, nullptr},
        {"bar later", std::string("x|y"), true, nullptr},
        {"empty page", std::string(), true, nullptr},
        {"404", std::nullopt, true, nullptr},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(root / "networkstatus.txt");
        if (c.page)
            shelltest::WriteFile(root / "networkstatus.txt", *c.page);
        boxes.clear();
        EXPECT_EQ(CheckOnWorker(Loopback(http.Port())), c.goOn) << c.name;
        // An ASSERT, because boxes[0] below must exist when a notice is expected.
        ASSERT_EQ(boxes.size(), c.notice ? 1u : 0u) << c.name;
        if (c.notice) {
            EXPECT_EQ(boxes[0].text, c.notice);
            EXPECT_EQ(boxes[0].caption, "Server Status");
            EXPECT_EQ(boxes[0].icon, ui::Icon::Exclamation);
            EXPECT_EQ(boxes[0].buttons, ui::Buttons::Ok);
            EXPECT_EQ(boxes[0].owner, GetSplashWindow());
        }
    }
}

TEST_F(StatusCheckTest, AResetOrAnAbsentHostLetsTheStartGoOn)
{
    ResettingPeer peer;
    EXPECT_TRUE(CheckOnWorker(Loopback(peer.Port())));
    // Exactly one connection: the reset was really met, and the check did not try again.
    EXPECT_EQ(peer.Accepted(), 1);
    EXPECT_TRUE(CheckOnWorker(Loopback(ClosedPort())));
    EXPECT_TRUE(CheckOnWorker(TString("no-such-host.invalid")));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(StatusCheckTest, TheSettingSkipsTheFetch)
{
    ResettingPeer peer;
    // True means skip here: the check returns true at once, and the count of 0 below shows that it
    // never connected.
    SetSettingBool("networkcheck", true);
    EXPECT_TRUE(CheckOnWorker(Loopback(peer.Port())));
    EXPECT_EQ(peer.Accepted(), 0);
}

// A status host that takes the request and never answers holds the start no longer than the
// exiting flag allows.
TEST_F(StatusCheckTest, TheExitingFlagEndsTheWaitForAnAnswer)
{
    LoopbackServer silent;
    StartupCheckSetup setup;
    setup.statusHost = Loopback(silent.Port());
    setup.exit = &AppExitEvent();
    StartupChecks checks(setup);
    auto result = std::async(std::launch::async, [&] { return checks.CheckNetworkStatus(); });
    const int fd = silent.Accept(5000);
    ASSERT_GE(fd, 0);
    pollfd request{fd, POLLIN, 0};
    // Once request bytes are readable, the check has sent its question and can only be waiting for
    // the answer.
    EXPECT_EQ(poll(&request, 1, 5000), 1);
    SetAppExiting();
    const bool ended = result.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    ResetAppExitingForTesting();
    // Closed only after the outcome is recorded, so that the flag, and not a closed connection, is
    // what ended the wait.
    close(fd);
    ASSERT_TRUE(ended);
    EXPECT_TRUE(result.get()) << "no answer: the start would go on";
    EXPECT_TRUE(boxes.empty());
}

} // namespace
