// The upgrade as a player meets it: the client finds a new digest on the room's FTP server and
// starts the upgrader, which fetches the changed files (the client and its web pages' helper),
// checks and installs them and starts the new client, which logs in. Under faults (a file cut
// short, a wrong digest, a disk that fills up while installing, a server that sends more than
// the list may hold) every old file stays as it was, nothing is started half-installed, the
// player is told, and the old client still logs in.
//
// The upgrader and the clients it starts are programs of their own on the scene's virtual
// screen: they are found by their window names and driven by keys, as a person does.
#include <QImage>
#include <QProcess>
#include <QSet>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "shell/main_frame.h"
#include "tests/live/live_scene.h"

namespace live {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCarried[] = {"client", "web_host"};
// What a new build adds to the old one's bytes: the program still runs, its digest differs.
constexpr const char* kNewBuildTail = "\n-- upgraded build\n";
// The programs started here are sanitised builds on a shared machine.
constexpr int kProgramBoundMs = 90000;

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string Tool(const QString& program, const QStringList& args)
{
    QProcess tool;
    tool.start(program, args);
    if (!tool.waitForFinished(20000)) {
        tool.kill();
        tool.waitForFinished(5000);
        throw SceneFailure(program.toStdString() + " did not end: " + args.join(' ').toStdString());
    }
    return tool.readAllStandardOutput().toStdString();
}

// The visible windows of the screen whose names match the pattern, oldest first.
std::vector<std::string> XWindows(const std::string& pattern)
{
    std::vector<std::string> ids;
    std::istringstream lines(Tool("xdotool", {"search", "--onlyvisible", "--name", QString::fromStdString(pattern)}));
    for (std::string id; std::getline(lines, id);)
        if (!id.empty())
            ids.push_back(id);
    return ids;
}

std::string AwaitXWindow(const std::string& pattern, const std::set<std::string>& known, const std::string& what,
                         int boundMs = kProgramBoundMs)
{
    std::string found;
    WaitFor(
        what + " (a window named " + pattern + ")",
        [&] {
            for (const std::string& id : XWindows(pattern))
                if (!known.count(id))
                    found = id;
            return !found.empty();
        },
        boundMs);
    return found;
}

void XShot(const std::string& window, const std::string& name)
{
    Tool("import",
         {"-window", QString::fromStdString(window), QString::fromStdString(ShotFolder() + "/" + name + ".png")});
}

// Shoots the what's new window until its page shows: the page's area (where the dialog lays
// its view) is mostly the page's light ground, not the dark backdrop under it or an unpainted
// fill, and holds text (many colours). No window manager keeps it in front: it is raised over
// the log-in dialog before each try, as a window the grab reads under another comes out black.
void XShotPageDrawn(const std::string& window, const std::string& name)
{
    const QString path = QString::fromStdString(ShotFolder() + "/" + name + ".png");
    int light = 0, black = 0, all = 0, colours = 0;
    WaitFor(
        "what's new showing its page",
        [&] {
            Tool("xdotool", {"windowraise", QString::fromStdString(window)});
            XShot(window, name);
            const QImage image(path);
            const QRect page(9, 10, image.width() - 25, image.height() - 110);
            QSet<QRgb> seen;
            light = black = all = 0;
            for (int y = page.top(); y <= page.bottom(); y += 2)
                for (int x = page.left(); x <= page.right(); x += 2) {
                    const QRgb pixel = image.pixel(x, y);
                    seen.insert(pixel);
                    ++all;
                    light += qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200;
                    black += (pixel & 0xffffff) == 0;
                }
            colours = int(seen.size());
            return !image.isNull() && light * 2 > all && black * 100 < all && colours >= 16;
        },
        kProgramBoundMs,
        [&] {
            return "the page's area " + std::to_string(light) + " light and " + std::to_string(black) + " black of " +
                   std::to_string(all) + ", " + std::to_string(colours) + " colours";
        });
}

void XKeys(const std::string& window, const QStringList& keys)
{
    Tool("xdotool",
         QStringList{"windowfocus", "--sync", QString::fromStdString(window), "key", "--clearmodifiers"} + keys);
}

// The processes running this program file (by its path), found through /proc.
std::vector<pid_t> Running(const std::string& program)
{
    std::vector<pid_t> pids;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::error_code linkError;
        const fs::path exe = fs::read_symlink(entry.path() / "exe", linkError);
        if (!linkError && exe == program)
            pids.push_back(pid_t(std::stoi(name)));
    }
    return pids;
}

class UpgradeScene : public Scene {
protected:
    std::string Program() const { return Folder() + "/client"; }
    static std::string Shipped(const std::string& name) { return ReadBytes(std::string(FP_SKIN_DIR) + "/" + name); }
    static std::string NewBuild(const std::string& name) { return Shipped(name) + kNewBuildTail; }

    void TearDown() override
    {
        // The programs the upgrade started end with the scene.
        for (const char* name : {"upgrader", "client", "web_host"})
            for (pid_t pid : Running(Program() + "/" + name))
                ::kill(pid, SIGKILL);
        Scene::TearDown();
    }

    // The program folder as installed: copies, which the upgrade replaces (the upgrader finds
    // its folder through its own path, so a link would point it at the build's).
    void LayOutPrograms()
    {
        fs::create_directories(Program());
        for (const char* name : {"client", "upgrader", "web_host"})
            fs::copy_file(std::string(FP_SKIN_DIR) + "/" + name, Program() + "/" + name,
                          fs::copy_options::overwrite_existing);
    }

    // The client of this process finds the new digest, is told, starts the upgrader and ends;
    // returns the upgrader's progress window.
    std::string StartUpgrade()
    {
        if (!fs::exists(Program() + "/upgrader"))
            LayOutPrograms();
        StartClient();
        WaitFor("the client to ask for the upgrade", [this] { return HasBox("Would you like to upgrade now?"); });
        WaitFor("the client to close for the upgrade", [this] { return Frame().IsTornDown(); });
        EndClient();
        const std::string dialog = AwaitXWindow("^Upgrader$", {}, "the upgrader's progress window");
        EXPECT_EQ(Running(Program() + "/upgrader").size(), 1u) << "the upgrader from the program folder";
        return dialog;
    }

    // A client started from the program folder (by the upgrader, or by the player): it shows
    // its log-in dialog and what's new (its web pages' helper), and logs in by keys.
    void LogInByKeys(const std::string& shot)
    {
        const std::string login = AwaitXWindow("^Login$", {}, "the started client's log-in dialog");
        // What's new opens at the start; its helper runs from the program folder.
        const std::string news = AwaitXWindow("^What's new at FerrowPoker$", {}, "the client's what's new page");
        // The page, and with it its helper, starts once the log-in dialog is drawn.
        WaitFor(
            "the web pages' helper from the program folder",
            [this] { return Running(Program() + "/web_host").size() == 1u; }, kProgramBoundMs);
        XShotPageDrawn(news, shot + "-whats-new");
        // No window manager: the dialog is raised over what's new before it is shot and typed into.
        Tool("xdotool", {"windowraise", QString::fromStdString(login)});
        XShot(login, shot + "-login");
        const size_t from = RoomLineCount();
        XKeys(login, {"ctrl+a"});
        Tool("xdotool", {"type", "--delay", "20", "demo"});
        XKeys(login, {"Tab"});
        Tool("xdotool", {"type", "--delay", "20", "demo123"});
        XKeys(login, {"Tab", "Tab", "space"});
        AwaitRoomLine("log-in: demo", from, kProgramBoundMs);
    }

    // The upgrader's end after a failure: its box, then the error the frame shows; the client
    // is not started.
    void AwaitFailedEnd(const std::string& dialog, const std::string& shot)
    {
        const std::string box = AwaitXWindow("^Upgrader$", {dialog}, "the upgrader's failure box");
        XShot(box, shot + "-box");
        XKeys(box, {"Return"});
        const std::string error = AwaitXWindow("^Upgrade error$", {}, "the upgrader's \"Upgrade error\" box");
        XShot(error, shot + "-error");
        XKeys(error, {"Return"});
        WaitFor(
            "the upgrader to end", [this] { return Running(Program() + "/upgrader").empty(); }, kProgramBoundMs);
        EXPECT_TRUE(Running(Program() + "/client").empty()) << "a client started after a failed upgrade";
    }

    // Nothing of the upgrade is left lying in the program folder: no temporary or downloaded
    // file beside what was there.
    void ExpectNoLeftovers()
    {
        const std::set<std::string> laid = {"client",      "upgrader",         "web_host",     "ca.pem",
                                            "key.pem",     "upgrinfo.txt.md5", "machine.conf", "upgrtemp",
                                            "network.log", "Client.log"};
        for (const auto& entry : fs::directory_iterator(Program())) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(laid.count(name) || fs::is_symlink(entry.symlink_status())) << "left in the folder: " << name;
        }
        for (const auto& entry : fs::directory_iterator(Program() + "/upgrtemp")) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "upgrinfo.txt" || name == "upgrlog.log") << "left in upgrtemp: " << name;
        }
    }

    std::string Log() const { return ReadBytes(Program() + "/upgrtemp/upgrlog.log"); }

    // The room takes the faulty upgrade back; the player starts the client he has, which logs in.
    void OldClientLogsIn(const std::string& shot)
    {
        Room().WithdrawUpgrade();
        QProcess client;
        client.setWorkingDirectory(QString::fromStdString(Program()));
        client.start(QString::fromStdString(Program() + "/client"), {});
        ASSERT_TRUE(client.waitForStarted(kBoundMs));
        LogInByKeys(shot);
        client.kill();
        client.waitForFinished(kBoundMs);
    }
};

TEST_F(UpgradeScene, NewClientInstalledAndLogsIn)
{
    std::vector<UpgradeFile> files;
    for (const char* name : kCarried)
        files.push_back({name, NewBuild(name), {}, {}});
    const std::string digest = Room().PublishUpgrade(files);

    const std::string dialog = StartUpgrade();
    XShot(dialog, "upgrade-progress");
    const std::string box = AwaitXWindow("^Upgrader$", {dialog}, "the upgrader's \"Upgrade complete.\" box");
    XShot(box, "upgrade-complete");
    // Before the box is answered: what the upgrader installed is in place.
    for (const char* name : kCarried)
        EXPECT_EQ(Md5Hex(ReadBytes(Program() + "/" + name)), Md5Hex(NewBuild(name))) << name << " not the new build";
    EXPECT_EQ(ReadBytes(Program() + "/upgrinfo.txt.md5"), digest);
    EXPECT_TRUE(fs::is_regular_file(Program() + "/client") &&
                (fs::status(Program() + "/client").permissions() & fs::perms::owner_exec) != fs::perms::none)
        << "the new client is not executable";
    XKeys(box, {"Return"});

    WaitFor(
        "the upgrader to start the new client", [this] { return !Running(Program() + "/client").empty(); },
        kProgramBoundMs);
    LogInByKeys("upgrade-new-client");
    EXPECT_EQ(Log(), "") << "the upgrader logged a failure";
    ExpectNoLeftovers();
}

TEST_F(UpgradeScene, ListBeyondItsBoundRefusedAndTheOldClientLogsIn)
{
    std::vector<UpgradeFile> files;
    for (const char* name : kCarried)
        files.push_back({name, NewBuild(name), {}, {}});
    Room().PublishUpgrade(files);
    // The server sends a list past the most its packed form may hold (16 MB unpacked): the
    // upgrader stops reading there rather than filling the disk.
    {
        std::ofstream list(Folder() + "/servers/ftp/upgrade/skin-zkt/upgrinfo.txt.gz", std::ios::binary);
        const std::string block(1 << 20, 'x');
        for (int mb = 0; mb < 18; ++mb)
            list << block;
    }
    const std::string dialog = StartUpgrade();
    const std::string box = AwaitXWindow("^Upgrade failed$", {dialog}, "the upgrader's \"Upgrade failed\" box");
    XShot(box, "upgrade-list-beyond-bound-box");
    EXPECT_NE(Log().find("FTP retrieve file 'upgrinfo.txt' failed"), std::string::npos)
        << "the upgrader's log: " << Log();
    for (const char* name : kCarried)
        EXPECT_EQ(Md5Hex(ReadBytes(Program() + "/" + name)), Md5Hex(Shipped(name)))
            << name << " is not the shipped one";
    EXPECT_EQ(ReadBytes(Program() + "/upgrinfo.txt.md5"), Services::ShippedDigest());
    ExpectNoLeftovers();
    XKeys(box, {"Return"});
    const std::string error = AwaitXWindow("^Upgrade error$", {}, "the upgrader's \"Upgrade error\" box");
    XKeys(error, {"Return"});
    WaitFor(
        "the upgrader to end", [this] { return Running(Program() + "/upgrader").empty(); }, kProgramBoundMs);
    EXPECT_TRUE(Running(Program() + "/client").empty()) << "a client started after a failed upgrade";
    OldClientLogsIn("upgrade-list-beyond-bound-old-client");
}

struct Fault {
    const char* name;
    const char* file; // the file the fault hits: it must stay the shipped one
    const char* logged; // the upgrader's log line
};

void PrintTo(const Fault& fault, std::ostream* out)
{
    *out << fault.name;
}

class UpgradeFaultScene : public UpgradeScene, public ::testing::WithParamInterface<Fault> {};

TEST_P(UpgradeFaultScene, OldFilesKeptAndPlayerTold)
{
    const Fault& fault = GetParam();
    const std::string fault_name = fault.name;
    std::vector<UpgradeFile> files;
    for (const char* name : kCarried)
        files.push_back({name, NewBuild(name), {}, {}});
    UpgradeFile& hit = files[std::string(fault.file) == "client" ? 0 : 1];
    const std::string served = Folder() + "/servers/ftp/upgrade/skin-zkt/" + hit.name + ".gz";
    rlim_t fileLimit = RLIM_INFINITY;
    if (fault_name == "cut-short") {
        Room().PublishUpgrade(files);
        const std::string whole = ReadBytes(served);
        hit.servedGz = whole.substr(0, whole.size() / 2);
    } else if (fault_name == "wrong-digest") {
        hit.listedDigest = Md5Hex(Shipped(hit.name) + "another build");
    } else if (fault_name == "disk-full") {
        // The disk fills up while the file is written out: past the download, before its end.
        fileLimit = rlim_t(hit.bytes.size() * 3 / 4);
    }
    Room().PublishUpgrade(files);
    const std::string before = Md5Hex(Shipped(hit.name));

    LayOutPrograms();
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    if (fileLimit != RLIM_INFINITY) {
        ASSERT_LT(fs::file_size(served), fileLimit) << "the download must fit: the disk fills while installing";
        // A write past the limit fails with EFBIG, as on a full disk, rather than ending the program.
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limited = old;
        limited.rlim_cur = fileLimit;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    }
    std::string dialog;
    try {
        dialog = StartUpgrade();
    } catch (...) {
        ::setrlimit(RLIMIT_FSIZE, &old);
        throw;
    }
    // The upgrader runs with the limit; nothing else of this scene needs it.
    ::setrlimit(RLIMIT_FSIZE, &old);
    AwaitFailedEnd(dialog, "upgrade-" + fault_name);

    EXPECT_NE(Log().find(fault.logged), std::string::npos) << "the upgrader's log: " << Log();
    EXPECT_EQ(Md5Hex(ReadBytes(Program() + "/" + hit.name)), before) << hit.name << " is not the shipped one";
    EXPECT_EQ(ReadBytes(Program() + "/upgrinfo.txt.md5"), Services::ShippedDigest())
        << "the version marker moved on after a failed upgrade";
    ExpectNoLeftovers();
    OldClientLogsIn("upgrade-" + fault_name + "-old-client");
}

INSTANTIATE_TEST_SUITE_P(Faults, UpgradeFaultScene,
                         ::testing::Values(Fault{"cut-short", "client", "Unzip client.gz failed (gzread)"},
                                           Fault{"wrong-digest", "web_host", "Unzip web_host.gz failed (md5)"},
                                           Fault{"disk-full", "client", "Unzip client.gz failed (open/write)"}),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
} // namespace live
