#pragma once
// The servers a live scene plays against, each a child process on loopback: the room (game
// and list server, seeded so that hands are known), the FTP server with the upgrade digest
// and the web server with the network status page. The room's log is its transcript: scenes
// wait for its lines.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QProcess;

namespace live {

struct RoomSetup {
    std::vector<std::string> open; // "demo:10001": tables opened (and, seated, bought in) at log-in
    bool seatDemo = true;
    uint64_t seed = 20261212;
    std::string botDelay = "150-300"; // computer players think briefly: hands run fast
    uint32_t turnTimeMs = 30000; // the scene answers; a slow machine must not time it out
    uint32_t tokenDelayMs = 0; // the cashier's answers held back, so its progress can be seen
    // The client reaches the room through a relay that can delay, stall, split and cut its
    // links (scripts/fault_relay.py); GamePort and ListPort are then the relay's.
    bool relay = false;
    // The room's accounts: "name password dollars chips" a line.
    std::string accounts = "demo demo123 5000.00 5000\n";
    std::vector<std::string> flags; // further options of the room ("--busy-buddy")
    std::string heldSeat; // "TABLE:SEAT": that seat's computer player steps away after the first hand, the seat held
    std::string allIn; // a table whose computer players put all their chips in at each turn
};

// A file of an upgrade the FTP server offers.
struct UpgradeFile {
    std::string name; // as listed, "/" between folders
    std::string bytes; // what the file holds once installed
    std::string listedDigest; // the list's MD5 of it; empty: the bytes' own
    std::string servedGz; // what the server sends for it; empty: the bytes gzipped
};

class Services {
public:
    // Everything the run writes goes below folder.
    Services(std::string folder, RoomSetup setup);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    void Start();
    // The room alone: killed as a crash would end it, and started again on the same ports.
    void KillRoom();
    void StartRoom();
    // From now on no table starts a new hand: the hands under way end and their tables rest,
    // with what the last hand showed still up.
    void HoldNewHands();
    // The FTP server offers an upgrade of these files, with a new digest for the client to find
    // (the list names it last, as "upgrinfo.txt.md5"); returns that digest.
    std::string PublishUpgrade(const std::vector<UpgradeFile>& files);
    // The server's digest is the client's again: no upgrade is offered.
    void WithdrawUpgrade();
    // The digest the client is shipped with.
    static std::string ShippedDigest();
    // From now on the room's ring lists leave these tables out (closed, as the lobby sees it).
    void CloseTables(const std::vector<uint32_t>& ids);

    // A command to the relay ("delay game down 300", "stall game", "resume game", "split list on",
    // "cut game", "drop list"); returns once it is in force. Its log lines join the room's,
    // "relay: " before each.
    void Relay(const std::string& command);

    // Ends every helper at once, from any thread: for a scene that ends without its teardown.
    void KillAll();

    const std::string& Folder() const { return m_folder; }
    // The ports the client connects to: the relay's when there is one.
    uint16_t GamePort() const { return m_relay ? m_relayGamePort : m_gamePort; }
    uint16_t ListPort() const { return m_relay ? m_relayListPort : m_listPort; }
    uint16_t FtpPort() const { return m_ftpPort; }
    uint16_t HttpPort() const { return m_httpPort; }

    // The room's log lines so far (all runs of it), without their time stamps.
    const std::vector<std::string>& RoomLines() const { return m_lines; }
    // The index of the first line at or after from that contains text; -1 when none does.
    long FindLine(const std::string& text, size_t from = 0) const;
    std::string LastLines(size_t count) const;

private:
    // Starts a helper and waits (bounded) for its "<word> ..." line on stdout.
    std::string StartHelper(QProcess& process, const std::string& program, const std::vector<std::string>& args,
                            const std::string& word, const std::string& what);
    void TakeRoomOutput();
    std::string HoldFile() const;
    std::string ClosedFile() const;

    std::string m_folder;
    RoomSetup m_setup;
    std::unique_ptr<QProcess> m_room, m_ftp, m_http, m_relay;
    uint16_t m_gamePort = 0, m_listPort = 0, m_ftpPort = 0, m_httpPort = 0;
    uint16_t m_relayGamePort = 0, m_relayListPort = 0;
    std::string m_relayPartial;
    std::vector<std::string> m_lines;
    std::string m_partial;
};

// The MD5 of bytes as 32 lower-case hexadecimal digits, as the upgrade list gives it.
std::string Md5Hex(const std::string& bytes);

// The services of the running scene, for the waits' failure text; null outside a scene.
Services* CurrentServices();

} // namespace live
