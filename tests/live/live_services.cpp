/*
 * Lays out a scene's folder, starts the child processes that work from it, and turns their output
 * into port numbers and log lines a scene can wait for. Start writes the files first, then
 * launches the room, the relay if asked for, and the FTP and web servers; StartHelper holds each
 * of these launches until the helper prints its ready line. After that a scene steers the room and
 * the FTP server by changing files, and the relay by lines on its stdin. Log output of the room
 * and the relay arrives through Qt signals and is gathered in m_lines, which FindLine searches.
 */
#include "tests/live/live_services.h"

#include <QProcess>

#include <sys/prctl.h>

#include <csignal>

#include <filesystem>
#include <fstream>

#include <openssl/evp.h>
#include <zlib.h>

#include "tests/live/live_drive.h"

namespace live {

namespace {

// Not owned: the constructor sets it and the destructor clears it, so it never outlives the object
// it points to.
Services* g_current = nullptr;

// The digest is compared byte for byte: 32 characters, no line end.
constexpr const char* kDigest = "5c0be1e7a1d2f3a4b5c6d7e8f9a0b1c2";

// Replaces the whole file and creates missing parent folders, so callers may name a path in a
// folder that does not exist yet.
void WriteText(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The gzip form the upgrader reads; the fastest level, as a scene ships the client itself.
std::string Gzip(const std::string& bytes)
{
    z_stream z{};
    // 15 is the largest window; the added 16 makes zlib write a gzip header and trailer instead of
    // its own.
    if (deflateInit2(&z, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw SceneFailure("zlib would not start");
    // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH has room to
    // finish; out is cut to the real length afterwards.
    std::string out(deflateBound(&z, bytes.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = uInt(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int rc = deflate(&z, Z_FINISH);
    // total_out is read before deflateEnd releases the stream's state.
    out.resize(z.total_out);
    deflateEnd(&z);
    if (rc != Z_STREAM_END)
        throw SceneFailure("zlib did not pack an upgrade file");
    return out;
}

QStringList ToArgs(const std::vector<std::string>& args)
{
    QStringList list;
    for (const std::string& a : args)
        list << QString::fromStdString(a);
    return list;
}

} // namespace

std::string Md5Hex(const std::string& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    static const char* kHex = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0x5c gives 5, then 12, so "5c".
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

Services* CurrentServices()
{
    return g_current;
}

// The newest object becomes the current one, before any of its helpers run.
Services::Services(std::string folder, RoomSetup setup) : m_folder(std::move(folder)), m_setup(std::move(setup))
{
    g_current = this;
}

Services::~Services()
{
    // The helpers are ended here rather than by the members' own destructors: m_lines and
    // m_partial are declared after the processes and so destroyed before them, while the output
    // handlers still write to both. Each helper gets 5 s to end by itself before it is killed.
    for (auto* process : {m_room.get(), m_ftp.get(), m_http.get(), m_relay.get()}) {
        if (process && process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
            process->waitForFinished(5000);
        }
    }
    // A newer Services may have taken the place meanwhile; its pointer must stay.
    if (g_current == this)
        g_current = nullptr;
}

void Services::KillAll()
{
    // Signals the pid directly because QProcess may only be driven from its own thread. The test
    // for a pid above 0 matters: kill with pid 0 would hit the test's whole process group.
    for (auto* process : {m_room.get(), m_ftp.get(), m_http.get(), m_relay.get()})
        if (const qint64 pid = process ? process->processId() : 0; pid > 0)
            ::kill(pid_t(pid), SIGKILL);
}

void Services::Start()
{
    std::error_code ec;
    // Everything left in the folder by an earlier run goes, so it must hold nothing worth keeping.
    // With ec a failed removal does not throw.
    std::filesystem::remove_all(m_folder, ec);
    std::filesystem::create_directories(m_folder + "/record");
    QProcess certs;
    certs.start(FP_ROOM_PROGRAM, {"--make-certs", QString::fromStdString(m_folder + "/certs")});
    if (!certs.waitForFinished(60000) || certs.exitCode() != 0)
        throw SceneFailure("the room did not make its certificates");
    WriteText(m_folder + "/accounts.txt", "# Accounts of the local room.\n" + m_setup.accounts);
    WriteText(m_folder + "/cashier-tokens.txt", "");
    // A page that does not start with "|" posts no notice.
    WriteText(m_folder + "/www/networkstatus.txt", "OK\n");
    // The copy under ftp is the one PublishUpgrade replaces and WithdrawUpgrade restores; the one
    // in the folder's root stays as written here.
    WriteText(m_folder + "/ftp/upgrade/skin-zkt/upgrinfo.txt.md5", kDigest);
    WriteText(m_folder + "/upgrinfo.txt.md5", kDigest);
    StartRoom();
    if (m_setup.relay) {
        m_relay = std::make_unique<QProcess>();
        // Connected before the launch so that lines logged during the start are kept. A read may
        // end in mid-line: "ab\ncd" adds "ab" and leaves "cd" in m_relayPartial for the next read.
        QObject::connect(m_relay.get(), &QProcess::readyReadStandardError, [this] {
            m_relayPartial += m_relay->readAllStandardError().toStdString();
            size_t end;
            while ((end = m_relayPartial.find('\n')) != std::string::npos) {
                m_lines.push_back(m_relayPartial.substr(0, end));
                m_relayPartial.erase(0, end + 1);
            }
        });
        // The relay is told the room's ports, so StartRoom must have returned by now.
        const std::string ports = StartHelper(
            *m_relay, "/usr/bin/python3",
            {"-u", FP_SOURCE_DIR "/scripts/fault_relay.py", std::to_string(m_gamePort), std::to_string(m_listPort)},
            "PORTS", "relay");
        // "4100 4101" has its blank at 4, which gives 4100 for the game and 4101 for the list.
        const size_t blank = ports.find(' ');
        m_relayGamePort = uint16_t(std::stoi(ports.substr(0, blank)));
        m_relayListPort = uint16_t(std::stoi(ports.substr(blank + 1)));
    }
    m_ftp = std::make_unique<QProcess>();
    m_ftpPort = uint16_t(
        std::stoi(StartHelper(*m_ftp, "/usr/bin/python3",
                              {"-u", FP_SOURCE_DIR "/scripts/room_ftp.py", m_folder + "/ftp"}, "PORT", "FTP server")));
    m_http = std::make_unique<QProcess>();
    m_httpPort = uint16_t(std::stoi(StartHelper(
        *m_http, "/usr/bin/python3",
        {"-u", FP_SOURCE_DIR "/scripts/room_web.py", m_folder + "/www", "", m_folder + "/cashier-tokens.txt"}, "PORT",
        "web server")));
}

// Serves both the first start and a restart after KillRoom; the arguments are built anew from
// m_setup, with the same files each time.
void Services::StartRoom()
{
    std::vector<std::string> args = {"--accounts",       m_folder + "/accounts.txt",
                                     "--certs",          m_folder + "/certs",
                                     "--seed",           std::to_string(m_setup.seed),
                                     "--bot-delay",      m_setup.botDelay,
                                     "--turn-time",      std::to_string(m_setup.turnTimeMs),
                                     "--record",         m_folder + "/record",
                                     "--cashier-tokens", m_folder + "/cashier-tokens.txt",
                                     "--hold-file",      HoldFile(),
                                     "--closed-file",    ClosedFile()};
    for (const std::string& open : m_setup.open) {
        args.push_back("--open");
        args.push_back(open);
    }
    if (m_setup.seatDemo)
        args.push_back("--seat-demo");
    args.insert(args.end(), m_setup.flags.begin(), m_setup.flags.end());
    if (m_setup.tokenDelayMs) {
        args.push_back("--token-delay-ms");
        args.push_back(std::to_string(m_setup.tokenDelayMs));
    }
    if (!m_setup.heldSeat.empty()) {
        args.push_back("--held-seat");
        args.push_back(m_setup.heldSeat);
    }
    if (!m_setup.allIn.empty()) {
        args.push_back("--all-in");
        args.push_back(m_setup.allIn);
    }
    // Started again: on the ports the client (or the relay) knows.
    if (m_gamePort) {
        // On the first start m_gamePort is still 0, so no ports are passed and the room's own
        // "ports" line tells which it took.
        for (const std::string& a : {std::string("--game-port"), std::to_string(m_gamePort), std::string("--list-port"),
                                     std::to_string(m_listPort)})
            args.push_back(a);
    }
    // Drops the process object of the previous run, whose last output KillRoom has already
    // collected.
    m_room = std::make_unique<QProcess>();
    QObject::connect(m_room.get(), &QProcess::readyReadStandardError, [this] { TakeRoomOutput(); });
    const std::string ports = StartHelper(*m_room, FP_ROOM_PROGRAM, args, "ports", "room");
    const size_t blank = ports.find(' ');
    m_gamePort = uint16_t(std::stoi(ports.substr(0, blank)));
    m_listPort = uint16_t(std::stoi(ports.substr(blank + 1)));
}

void Services::Relay(const std::string& command)
{
    if (!m_relay)
        throw SceneFailure("no relay in this scene");
    m_relay->write((command + "\n").c_str());
    // Kept across polls, since the reply may arrive in pieces.
    std::string out;
    WaitFor("the relay to take \"" + command + "\"", [&] {
        out += m_relay->readAllStandardOutput().toStdString();
        if (out.find("error") != std::string::npos)
            throw SceneFailure("the relay refused \"" + command + "\"");
        // The reply repeats the command: "stall game" is in force once "ok stall game" is read.
        return out.find("ok " + command) != std::string::npos;
    });
}

std::string Services::ShippedDigest()
{
    return kDigest;
}

std::string Services::PublishUpgrade(const std::vector<UpgradeFile>& files)
{
    const std::string folder = m_folder + "/ftp/upgrade/skin-zkt/";
    // A digest of this upgrade's files: a new one for each different upgrade.
    std::string all;
    // Only names, installed bytes and their order enter the digest; listedDigest and servedGz do
    // not change it.
    for (const UpgradeFile& file : files)
        all += file.name + "\t" + Md5Hex(file.bytes) + "\n";
    const std::string digest = Md5Hex(all);
    std::vector<UpgradeFile> listed = files;
    // Added after the digest is computed, so the digest does not depend on itself. Its list entry
    // is the MD5 of the digest's text.
    listed.push_back({"upgrinfo.txt.md5", digest, {}, {}});
    std::string list;
    for (const UpgradeFile& file : listed) {
        // A scene can override the listed MD5 and the served bytes separately, and so offer a file
        // that does not match its list entry.
        list += file.name + "\t" + (file.listedDigest.empty() ? Md5Hex(file.bytes) : file.listedDigest) + "\n";
        WriteText(folder + file.name + ".gz", file.servedGz.empty() ? Gzip(file.bytes) : file.servedGz);
    }
    WriteText(folder + "upgrinfo.txt.gz", Gzip(list));
    // The digest last: a client that finds it finds everything else in place.
    WriteText(folder + "upgrinfo.txt.md5", digest);
    return digest;
}

// Only the digest goes back; the list and the packed files stay on the server.
void Services::WithdrawUpgrade()
{
    WriteText(m_folder + "/ftp/upgrade/skin-zkt/upgrinfo.txt.md5", kDigest);
}

std::string Services::HoldFile() const
{
    return m_folder + "/hold";
}

std::string Services::ClosedFile() const
{
    return m_folder + "/closed-tables.txt";
}

// Each call replaces the list, so ids must name all tables that are to be closed, including those
// closed before.
void Services::CloseTables(const std::vector<uint32_t>& ids)
{
    std::ofstream file(ClosedFile() + ".new");
    for (const uint32_t id : ids)
        file << id << "\n";
    // Closed first so that buffered ids are on file before the rename puts it in place.
    file.close();
    // Whole at once: the room never reads half a list.
    std::filesystem::rename(ClosedFile() + ".new", ClosedFile());
}

// Nothing in this class removes the file again before the next Start, and a room restarted by
// StartRoom is given the same path.
void Services::HoldNewHands()
{
    std::ofstream(HoldFile()) << "held by the scene\n";
}

void Services::KillRoom()
{
    m_room->kill();
    // The wait comes before the last read, so everything the room wrote is in m_lines ahead of the
    // marker. m_gamePort and m_listPort are kept for StartRoom.
    WaitFor("the room to end", [this] { return m_room->state() == QProcess::NotRunning; });
    TakeRoomOutput();
    m_lines.push_back("--- room killed");
}

std::string Services::StartHelper(QProcess& process, const std::string& program, const std::vector<std::string>& args,
                                  const std::string& word, const std::string& what)
{
    // A scene that crashes runs no destructor: its helpers end with it rather than keep their ports.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process.start(QString::fromStdString(program), ToArgs(args));
    std::string out;
    std::string value;
    WaitFor("the " + what + " to say \"" + word + " ...\" on its output", [&] {
        out += process.readAllStandardOutput().toStdString();
        const size_t at = out.find(word + " ");
        // The line counts only once its newline has come; otherwise a port cut by the read, "21"
        // of "2121", would be taken as whole.
        const size_t end = at == std::string::npos ? at : out.find('\n', at);
        if (end == std::string::npos) {
            if (process.state() == QProcess::NotRunning)
                throw SceneFailure("the " + what +
                                   " ended at its start: " + process.readAllStandardError().toStdString());
            return false;
        }
        // For "PORT 2121\n" at is 0 and end is 9: the value starts at 5 and is 9 - 0 - 4 - 1 = 4
        // characters long.
        value = out.substr(at + word.size() + 1, end - at - word.size() - 1);
        return true;
    });
    return value;
}

// Runs on each stderr signal and once more from KillRoom. room.log gets the raw bytes with their
// time stamps; m_lines gets whole lines without them.
void Services::TakeRoomOutput()
{
    if (!m_room)
        return;
    const std::string bytes = m_room->readAllStandardError().toStdString();
    std::ofstream(m_folder + "/room.log", std::ios::app) << bytes;
    m_partial += bytes;
    size_t end;
    while ((end = m_partial.find('\n')) != std::string::npos) {
        std::string line = m_partial.substr(0, end);
        // "12:34:56 " before each line.
        if (line.size() > 9 && line[2] == ':' && line[5] == ':' && line[8] == ' ')
            line.erase(0, 9);
        m_lines.push_back(std::move(line));
        m_partial.erase(0, end + 1);
    }
}

// Lines are only ever appended, so an index returned here stays valid as a later from. A from past
// the end gives -1.
long Services::FindLine(const std::string& text, size_t from) const
{
    for (size_t i = from; i < m_lines.size(); ++i)
        if (m_lines[i].find(text) != std::string::npos)
            return long(i);
    return -1;
}

std::string Services::LastLines(size_t count) const
{
    std::string text;
    // The comparison keeps the unsigned subtraction from wrapping: 30 lines with count 10 start at
    // 20, 3 lines start at 0.
    for (size_t i = m_lines.size() > count ? m_lines.size() - count : 0; i < m_lines.size(); ++i)
        text += "  room: " + m_lines[i] + "\n";
    return text;
}

} // namespace live
