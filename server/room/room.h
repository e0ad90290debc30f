#pragma once
// The local room: a game server (TLS, text frames, protocol 31) and a list server (plain,
// binary frames, protocol 32) on loopback, one thread per client. Both links get a
// keep-alive (type 11) well inside the client's 20-second idle rule; a client that sends
// nothing for idleLimitMs is dropped.
#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/room/accounts.h"
#include "server/room/community_desk.h"
#include "server/room/buddy_desk.h"
#include "server/room/engine/bank.h"
#include "server/room/game_desk.h"
#include "server/room/replay_recorder.h"
#include "server/room/room_loop.h"
#include "server/room/tourney_desk.h"
#include "server/tls_server_context.h"

namespace room {

class Link;

struct RoomOptions {
    uint16_t gamePort = 0; // 0: any free port
    uint16_t listPort = 0;
    uint32_t keepAliveMs = 5000;
    uint32_t idleLimitMs = 60000;
    uint32_t handshakeLimitMs = 30000; // TLS and version exchange
    std::vector<OpenOnLogin> opens; // tables opened for an account at its log-in
    std::vector<uint32_t> openTables; // tables opened for every account at its log-in
    std::string openFile; // more of them, one id or name a line, read at each log-in
    bool seatDemo = false; // and the account bought in at each of them
    TableSettings tables;
    bool bigHoldemList = false; // the Holdem ring list holds 5000 rows
    // While this file exists, the tables it names (an id or a name a line) are closed: the ring
    // lists leave them out.
    std::string closedFile;
    BuddyDeskOptions buddies; // buddies, profiles and password changes
    bool tourneyMoves = false; // each further tourney information finds the demo at another table
    std::string recordFolder; // when set, what each person at a table gets, one file per table and link,
                              // and the hands as a replay file beside it
    // Answers the messages it takes before the game desk sees them (the cashier counter);
    // called from the client threads with the link's logged-in account.
    std::function<bool(const CQZMessage& request, const std::string& account, DeskAnswer& answer)> counter;
    // One line per event (connections, log-ins); called from the client threads.
    std::function<void(const std::string&)> log;
};

class Room {
public:
    // Listens at once. Without a TLS context the game server is plain too. Throws
    // std::runtime_error when a port cannot be bound.
    Room(Accounts accounts, std::unique_ptr<server::TlsServerContext> tls, RoomOptions options);
    ~Room();
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    uint16_t GamePort() const { return m_gamePort; }
    uint16_t ListPort() const { return m_listPort; }

    // Closes the listeners and every client link and waits for their threads. Idempotent.
    void Stop();

private:
    struct Client {
        std::thread thread;
        std::atomic<bool> done{false};
    };

    // What the room loop says to one game link, waiting to be sent by that link's thread.
    struct Mailbox {
        std::mutex lock;
        std::vector<std::string> frames;
        int wakeFd = -1;
    };

    void AcceptLoop(int listenFd, bool game);
    void Deliver(PersonId person, const CQZMessage& message);
    // Hands a desk's answer on: openings wake their tables, table messages go to the loop.
    void ToLoop(PersonId person, const GameDesk& desk, const CQZMessage& message, const DeskAnswer& answer);
    void Serve(std::unique_ptr<Link> link, bool game);
    // The version exchange; true when the client may go on.
    bool Greet(Link& link, bool game, std::string& buffer);
    void Log(const std::string& line);
    void ReapFinished();

    const Accounts m_accounts;
    Bank m_bank;
    const std::unique_ptr<server::TlsServerContext> m_tls;
    const RoomOptions m_options;
    int m_stopFd = -1;
    int m_gameFd = -1;
    int m_listFd = -1;
    uint16_t m_gamePort = 0;
    uint16_t m_listPort = 0;
    std::thread m_gameAccept;
    std::thread m_listAccept;
    std::mutex m_clientsLock;
    std::list<Client> m_clients;
    std::atomic<bool> m_stopped{false};
    std::mutex m_mailLock;
    std::map<PersonId, Mailbox*> m_mail;
    std::atomic<PersonId> m_nextPerson{1};
    std::unique_ptr<CommunityDesk> m_community;
    BuddyDesk m_buddies;
    TourneyDesk m_tourneys;
    std::unique_ptr<ReplayRecorder> m_replays; // with --record: each person's hands as replay files
    std::unique_ptr<RoomLoop> m_loop; // last: it stops first
};

} // namespace room
