/*
 * Accepts clients on two loopback ports, one for game links and one for list links, and serves
 * each on a thread of its own. After the version exchange that thread loops: it sends the frames
 * waiting in its mailbox and what the clock makes due, sleeps in a read until the nearest
 * deadline, then answers the whole frames that came in. Table messages go on to the room loop,
 * whose replies come back through Deliver into the mailbox, so the loop's thread does not write to
 * a client's socket.
 */
#include "server/room/lists/list_server.h"
#include "server/room/lists/tourney_lists.h"
#include "server/room/room.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <set>
#include <stdexcept>

#include "framework/amount.h"
#include "framework/sock_addr.h"
#include "platform/sys/clock.h"
#include "protocol/binary_form.h"
#include "protocol/message_lines.h"
#include "server/room/catalog.h"
#include "server/room/game_desk.h"
#include "server/room/clock_news.h"
#include "server/room/ping_news.h"
#include "server/room/link.h"
#include "server/wire.h"

namespace room {
namespace {

// Longest game frame body either side accepts.
constexpr uint32_t kMaxTextFrame = 100000;

// Returns a listening socket that the caller must close; on failure it closes the socket itself
// and throws. Port 0 lets the kernel choose, which is why boundPort is read back with getsockname.
int ListenOn(uint16_t port, uint16_t& boundPort)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("room: no socket");
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    socklen_t len = sizeof a;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        ::close(fd);
        throw std::runtime_error("room: cannot listen on 127.0.0.1:" + std::to_string(port));
    }
    boundPort = ntohs(a.sin_port);
    return fd;
}

std::string KeepAliveFrame(bool game)
{
    return game ? server::TextFrame(CQZMessage(msgtype::kServerKeepAlive))
                : server::BinaryFrame(msgtype::kServerKeepAlive, {});
}

// kMore: the buffer holds nothing or the start of a frame, so read on. kBroken: there is no frame
// boundary to go on from and the link must close. Frames cut before the bad one are already in the
// output, and Serve answers them first.
enum class Cut { kMore, kBroken };

// Takes every whole game frame off the front of the buffer.
Cut CutTextFrames(std::string& buffer, std::vector<CQZMessage>& out)
{
    // A read may bring part of a frame or several. With 17 bytes, a length of 10 and its body take
    // 14; the 3 left are too few for a length and wait for the next read.
    while (buffer.size() >= 4) {
        const uint32_t length = server::ReadBigEndian32(buffer);
        // Checked before waiting for the body, so a huge length ends the link instead of letting
        // the buffer grow towards it.
        if (length > kMaxTextFrame)
            return Cut::kBroken;
        if (buffer.size() - 4 < length)
            break;
        CQZMessage message;
        message.ParseText(TString(buffer.data() + 4, length));
        buffer.erase(0, 4 + size_t(length));
        out.push_back(std::move(message));
    }
    return Cut::kMore;
}

// Takes every whole list frame off the front of the buffer: their types, and the bodies that
// name a table or tourney.
Cut CutBinaryFrames(std::string& buffer, std::vector<uint32_t>& types, std::vector<std::string>& bodies)
{
    while (buffer.size() >= BinaryMessageHeader::kSize) {
        const BinaryMessageHeader header = BinaryMessageHeader::Read(reinterpret_cast<const uint8_t*>(buffer.data()));
        if (header.marker != BinaryMessageHeader::kMarker || header.bodyLength > kMaxBinaryBodyLength)
            return Cut::kBroken;
        if (buffer.size() - BinaryMessageHeader::kSize < header.bodyLength)
            break;
        // Types and bodies grow together, one of each per frame, because Serve pairs them by
        // index. An empty body is pushed too.
        bodies.push_back(buffer.substr(BinaryMessageHeader::kSize, header.bodyLength));
        buffer.erase(0, BinaryMessageHeader::kSize + size_t(header.bodyLength));
        types.push_back(header.type);
    }
    return Cut::kMore;
}

bool Accepted(const DeskAnswer& answer, int32_t type = msgtype::kLogin)
{
    TString result;
    return !answer.messages.empty() && answer.messages.front().Type() == type &&
           answer.messages.front().Get("R", result) && result == TString(kLoginAccepted);
}

// The tables the file names, one id or name a line; none while it does not exist.
std::set<uint32_t> ClosedTables(const std::string& path)
{
    // The file is read afresh at each call, so edits count from the next one. Lines FindTable does
    // not know are skipped, and a table named twice is in the set once.
    std::set<uint32_t> closed;
    if (path.empty())
        return closed;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (const CatalogTable* table = line.empty() ? nullptr : FindTable(line))
            closed.insert(table->id);
    }
    return closed;
}

} // namespace

// Members are initialised in the order room.h declares them: m_accounts and m_options come before
// the bank and the desks built from them. The accept threads start last, when both ports are bound
// and the objects they use exist.
Room::Room(Accounts accounts, std::unique_ptr<server::TlsServerContext> tls, RoomOptions options)
    : m_accounts(std::move(accounts)), m_bank(m_accounts), m_tls(std::move(tls)), m_options(std::move(options)),
      m_buddies(m_accounts, m_options.buddies, [this](PersonId person, const CQZMessage& m) { Deliver(person, m); }),
      m_tourneys("demo", m_options.tourneyMoves)
{
    m_loop = std::make_unique<RoomLoop>(
        m_options.tables, m_bank, [this](PersonId person, const CQZMessage& m) { Deliver(person, m); },
        [this](const std::string& line) { Log(line); });
    if (!m_options.recordFolder.empty()) {
        m_replays = std::make_unique<ReplayRecorder>(m_options.recordFolder);
        m_loop->SetHandStartHook([this](PersonId person, const CQZMessage& reset, const CQZMessage& state) {
            m_replays->StartHand(person, reset, state);
        });
    }
    m_loop->Start();
    m_community = std::make_unique<CommunityDesk>([this](PersonId person, const CQZMessage& m) { Deliver(person, m); },
                                                  [this](const std::string& line) { Log(line); });
    SockLib::Startup(); // a client that goes away must not end the room with SIGPIPE
    m_stopFd = ::eventfd(0, EFD_CLOEXEC);
    if (m_stopFd < 0)
        throw std::runtime_error("room: no event descriptor");
    // A constructor that throws gets no destructor call, so the descriptors opened so far are
    // closed by hand. Members already built are still destroyed, which stops the loop's thread.
    try {
        m_gameFd = ListenOn(m_options.gamePort, m_gamePort);
        m_listFd = ListenOn(m_options.listPort, m_listPort);
    } catch (...) {
        if (m_gameFd >= 0)
            ::close(m_gameFd);
        ::close(m_stopFd);
        throw;
    }
    m_gameAccept = std::thread([this] { AcceptLoop(m_gameFd, true); });
    m_listAccept = std::thread([this] { AcceptLoop(m_listFd, false); });
}

Room::~Room()
{
    Stop();
    ::close(m_stopFd);
}

// The order matters. The accept threads are joined first, so no client can be added after that;
// the clients are joined last. Game links that end then still push a Drop to the stopped loop,
// where it just stays in the queue.
void Room::Stop()
{
    if (m_stopped.exchange(true))
        return;
    const uint64_t one = 1;
    if (::write(m_stopFd, &one, sizeof one) != sizeof one)
        Log("room: cannot signal the stop"); // never happens with an eventfd below its limit
    m_gameAccept.join();
    m_listAccept.join();
    m_loop->Stop();
    ::close(m_gameFd);
    ::close(m_listFd);
    // Holding the lock across the joins cannot deadlock, because client threads do not take
    // m_clientsLock.
    std::lock_guard<std::mutex> hold(m_clientsLock);
    for (Client& client : m_clients)
        client.thread.join();
    m_clients.clear();
}

void Room::Log(const std::string& line)
{
    if (m_options.log)
        m_options.log(line);
}

// Joins clients whose thread has set done, its last step, so the wait is short. A finished client
// keeps its entry until the next connection on either link, or until Stop.
void Room::ReapFinished()
{
    std::lock_guard<std::mutex> hold(m_clientsLock);
    for (auto it = m_clients.begin(); it != m_clients.end();) {
        if (it->done) {
            it->thread.join();
            it = m_clients.erase(it);
        } else {
            ++it;
        }
    }
}

void Room::AcceptLoop(int listenFd, bool game)
{
    for (;;) {
        pollfd p[2] = {{listenFd, POLLIN, 0}, {m_stopFd, POLLIN, 0}};
        if (::poll(p, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            Log("room: poll failed, no more clients accepted");
            return;
        }
        if (p[1].revents)
            return;
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue; // the client gave up meanwhile, or descriptors ran out for a moment
        ReapFinished();
        auto link = std::make_unique<Link>(fd, m_stopFd);
        std::lock_guard<std::mutex> hold(m_clientsLock);
        // The thread keeps a reference to this entry; a list does not move its elements when
        // others come or go. The lock is held until client.thread is assigned: a client that ends
        // at once sets done early, and ReapFinished must not meet an entry whose thread is not
        // stored yet.
        Client& client = m_clients.emplace_back();
        client.thread = std::thread([this, &client, game, l = std::move(link)]() mutable {
            Serve(std::move(l), game);
            client.done = true;
        });
    }
}

// Records first, so with recording on, a message that names a table is written down even when the
// person's link has gone. Then it queues the frame for the link's own thread to send.
void Room::Deliver(PersonId person, const CQZMessage& message)
{
    if (!m_options.recordFolder.empty() && !message.Name().empty()) {
        const std::string path =
            m_options.recordFolder + "/" + ToStd(message.Name()) + "-" + std::to_string(person) + ".txt";
        if (std::FILE* f = std::fopen(path.c_str(), "ab")) {
            const std::string line = ToStd(WriteMessageLine(message)) + "\n";
            std::fwrite(line.data(), 1, line.size(), f);
            std::fclose(f);
        }
        // The reset is left out because the hand-start hook has already given it to StartHand;
        // taken again, it would stand twice in the hand.
        if (m_replays && message.Type() != msgtype::kResetForNewHand)
            m_replays->Take(person, message);
    }
    // Held until the wake is written. The mailbox lives on the stack of Serve, and Unregister
    // needs this lock to erase it and close its descriptor, so neither can go away in between.
    std::lock_guard<std::mutex> hold(m_mailLock);
    const auto it = m_mail.find(person);
    if (it == m_mail.end())
        return; // the link is gone; the table learns it from the loop
    std::lock_guard<std::mutex> holdBox(it->second->lock);
    it->second->frames.push_back(server::TextFrame(message));
    const uint64_t one = 1;
    if (::write(it->second->wakeFd, &one, sizeof one) < 0)
        return; // the counter is full: the link is woken anyway
}

// Serve calls this after the answer is sent, so the client has its openings before the tables
// speak. An opening is queued ahead of its buy-in, and the loop keeps that order.
void Room::ToLoop(PersonId person, const GameDesk& desk, const CQZMessage& message, const DeskAnswer& answer)
{
    // What the buy-ins below already asked for: the bank takes them only when the tables do.
    int64_t askedChips = 0;
    int64_t askedCash = 0;
    for (const CQZMessage& out : answer.messages) {
        if (out.Type() != msgtype::kOpenTable || out.Name().empty())
            continue;
        const CatalogTable* table = FindTable(ToStd(out.Name()));
        if (!table)
            continue;
        m_loop->Open(person, desk.Account(), table->id);
        if (m_options.seatDemo && message.Type() == msgtype::kLogin && !desk.Account().empty()) {
            const Balance balance = m_bank.Of(desk.Account());
            int64_t& asked = table->playMoney ? askedChips : askedCash;
            // The balance may not show buy-ins still queued, so what was asked is taken off. With
            // 5000 and two tables of maximum 4000 in the same money, the first asks for 4000 and
            // the second for 1000; a third would ask for 0.
            const int64_t have = (table->playMoney ? balance.chips : balance.cash) - asked;
            const int64_t amount = std::max<int64_t>(0, std::min<int64_t>(have, table->maxBuyInCents));
            asked += amount;
            CQZMessage buy(msgtype::kBuyIn, out.Name());
            buy.Set("D", "-1");
            buy.Set("A", FormatCents(int32_t(amount)));
            m_loop->Take(person, buy);
        }
    }
    static const int32_t kTableTypes[] = {msgtype::kBuyIn,      msgtype::kTableChat,  msgtype::kSitOutTourney,
                                          msgtype::kLeaveTable, msgtype::kRebuy,      msgtype::kAnswer,
                                          msgtype::kSitOut,     msgtype::kPlayerInfo, msgtype::kHandSummary,
                                          msgtype::kRejoin,     msgtype::kRebuyPrompt};
    if (!message.Name().empty() &&
        std::find(std::begin(kTableTypes), std::end(kTableTypes), message.Type()) != std::end(kTableTypes))
        m_loop->Take(person, message, desk.Account());
}

// Takes four bytes of version and leaves what came after them in the buffer, where Serve reads
// them as the start of the first frame.
bool Room::Greet(Link& link, bool game, std::string& buffer)
{
    const char* name = game ? "game link" : "list link";
    if (game && m_tls && !link.AcceptTls(m_tls->Get(), m_options.handshakeLimitMs)) {
        Log(std::string(name) + ": TLS handshake failed");
        return false;
    }
    // Starts after TLS, so the version exchange has the full limit again. One deadline covers the
    // reads together: a client that sends a byte at a time gains no extra time.
    const uint64_t deadline = platform::MonotonicMs() + m_options.handshakeLimitMs;
    while (buffer.size() < 4) {
        const uint64_t now = platform::MonotonicMs();
        if (now >= deadline || link.Read(buffer, uint32_t(deadline - now)) != Link::ReadResult::kData)
            return false;
    }
    const uint32_t version = server::ReadBigEndian32(buffer);
    buffer.erase(0, 4);
    const uint32_t expected = game ? server::kGameVersion : server::kListVersion;
    // Status 0 tells a client of another version to upgrade; any other value lets it in.
    const uint32_t status = version == expected ? 1 : 0;
    if (!link.Send(server::BigEndian32(status), m_options.handshakeLimitMs))
        return false;
    if (status == 0) {
        Log(std::string(name) + ": version " + std::to_string(version) + " refused");
        return false;
    }
    Log(std::string(name) + ": client connected");
    return true;
}

void Room::Serve(std::unique_ptr<Link> link, bool game)
{
    const char* name = game ? "game link" : "list link";
    std::string buffer;
    if (!Greet(*link, game, buffer))
        return;
    const std::string beat = KeepAliveFrame(game);
    GameDesk desk(m_accounts, m_options.opens, &m_bank, m_options.openTables, m_options.openFile,
                  m_options.tables.tourneyTable);
    // Numbers a connection, not an account: two links logged in to the same account are two
    // persons.
    const PersonId person = m_nextPerson++;
    Mailbox mailbox;
    if (game) {
        mailbox.wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        link->SetWake(mailbox.wakeFd);
        std::lock_guard<std::mutex> hold(m_mailLock);
        m_mail[person] = &mailbox;
    }
    // Whatever way the link ends, the loop forgets it and nothing is posted to it any more.
    struct Unregister {
        Room& room;
        PersonId person;
        Mailbox& mailbox;
        ~Unregister()
        {
            if (mailbox.wakeFd < 0)
                return;
            room.m_loop->Drop(person);
            room.m_community->Drop(person);
            room.m_buddies.LogOut(person);
            // Kept to the end of the destructor, past the close: Deliver could otherwise write to
            // a number the system has given to another descriptor.
            std::lock_guard<std::mutex> hold(room.m_mailLock);
            room.m_mail.erase(person);
            ::close(mailbox.wakeFd);
        }
    } unregister{*this, person, mailbox};
    uint64_t lastIn = platform::MonotonicMs();
    uint64_t nextBeat = lastIn + m_options.keepAliveMs;
    ClockNews news(!game, lastIn);
    PingNews ping;
    lists::ListServer listServer(
        m_options.bigHoldemList, [this](uint32_t id, int listed) { return m_tourneys.Registered(id, listed); },
        [this] { return ClosedTables(m_options.closedFile); });
    for (;;) {
        std::vector<std::string> frames;
        {
            // Swapped out under the lock and sent without it, so a slow client does not hold up
            // Deliver.
            std::lock_guard<std::mutex> hold(mailbox.lock);
            frames.swap(mailbox.frames);
        }
        for (const std::string& frame : frames)
            if (!link->Send(frame, m_options.keepAliveMs))
                return;
        const uint64_t now = platform::MonotonicMs();
        if (game) {
            DeskAnswer due;
            m_buddies.Due(person, now, due);
            for (const std::string& note : due.notes)
                Log(note);
            for (const CQZMessage& out : due.messages)
                if (!link->Send(server::TextFrame(out), m_options.keepAliveMs))
                    return;
            if (const std::optional<CQZMessage> pingTime = ping.TakeDue(now))
                if (!link->Send(server::TextFrame(*pingTime), m_options.keepAliveMs))
                    return;
            for (const CQZMessage& offer : m_tourneys.DueOffers(desk.Account(), now)) {
                Log("game link: seat offered to " + desk.Account() + " at " + ToStd(offer.Name()));
                if (!link->Send(server::TextFrame(offer), m_options.keepAliveMs))
                    return;
            }
        }
        if (now >= nextBeat) {
            if (!link->Send(beat, m_options.keepAliveMs))
                break;
            // Counted from now, not from the missed time, so a delay is not followed by a burst of
            // beats.
            nextBeat = now + m_options.keepAliveMs;
        }
        if (!news.SendDue(*link, now, m_options.keepAliveMs))
            break;
        if (now - lastIn >= m_options.idleLimitMs) {
            Log(std::string(name) + ": client silent too long, closed");
            return;
        }
        const uint64_t house = game ? m_community->Tick(now) : CommunityDesk::kNever;
        // The nearest moment at which something is due. With nextBeat at 14000 and nothing sooner,
        // a read begun at 10000 waits up to 4000. Terms that do not concern a list link are kNever
        // or repeat nextBeat, which leaves the minimum alone. nextBeat is at most keepAliveMs
        // ahead, so the wait fits 32 bits.
        uint64_t until = std::min({nextBeat, news.NextMs(), ping.NextMs(), lastIn + m_options.idleLimitMs, house,
                                   game ? m_buddies.NextMs(person) : nextBeat});
        // 0 means there is no offer to wait for and must stay out of the minimum, or the read
        // would not wait at all.
        if (const uint64_t offer = game ? m_tourneys.NextOfferMs(desk.Account()) : 0)
            until = std::min(until, offer);
        const Link::ReadResult r = link->Read(buffer, until > now ? uint32_t(until - now) : 0);
        if (r == Link::ReadResult::kStopped)
            return;
        if (r == Link::ReadResult::kClosed)
            break;
        if (r == Link::ReadResult::kTimeout)
            continue;
        lastIn = platform::MonotonicMs();

        if (!game) {
            std::vector<uint32_t> types;
            std::vector<std::string> bodies;
            const Cut cut = CutBinaryFrames(buffer, types, bodies);
            for (size_t f = 0; f < types.size(); ++f) {
                const uint32_t type = types[f];
                if (const std::optional<std::string> body = m_tourneys.ListReply(type, bodies[f])) {
                    Log("list link: " + std::to_string(type) + " answered: tourney details of " +
                        std::to_string(TourneyDesk::RequestedTourney(bodies[f])));
                    if (!link->Send(server::BinaryFrame(type, *body, body->size() > lists::kCompressAbove),
                                    m_options.keepAliveMs))
                        return;
                    continue;
                }
                lists::RingStates live;
                for (const auto& [id, row] : m_loop->LiveRows())
                    live[id] = {row.seated, row.averagePotCents};
                const lists::ListAnswer answer = listServer.Answer(type, live, bodies[f]);
                if (answer.frame.empty())
                    continue;
                Log(answer.note);
                if (!link->Send(answer.frame, m_options.keepAliveMs))
                    return;
            }
            if (cut == Cut::kBroken) {
                Log("list link: unframed bytes, closed");
                return;
            }
            continue;
        }
        std::vector<CQZMessage> messages;
        const Cut cut = CutTextFrames(buffer, messages);
        for (const CQZMessage& message : messages) {
            // The first to take the message ends the search: community, tourneys, buddies,
            // counter, then the game desk for the rest. What the community desk takes skips the
            // steps below too, so it does not reach the loop.
            if (m_community->Take(person, desk.Account(), message, platform::MonotonicMs()))
                continue;
            DeskAnswer answer;
            if (m_tourneys.Answer(message, desk.Account(), platform::MonotonicMs(), answer)) {
            } else if (m_buddies.Answer(person, message, answer)) {
            } else if (!m_options.counter || !m_options.counter(message, desk.Account(), answer)) {
                answer = desk.Answer(message, int64_t(std::time(nullptr)));
            }
            if (message.Type() == msgtype::kLogout) {
                m_buddies.LogOut(person);
                ping.OnLogOut();
            } else if (message.Type() == msgtype::kLogin && !desk.Account().empty() && Accepted(answer)) {
                m_buddies.LogIn(person, desk.Account(), platform::MonotonicMs(), answer);
                ping.OnLogIn(platform::MonotonicMs());
            } else if (message.Type() == msgtype::kSignUp && Accepted(answer, msgtype::kSignUp)) {
                TString name, location;
                message.Get("N", name);
                message.Get("L", location);
                m_buddies.SignedUp(ToStd(name), ToStd(location));
            }
            for (const std::string& note : answer.notes)
                Log(note);
            for (const CQZMessage& out : answer.messages)
                if (!link->Send(server::TextFrame(out), m_options.keepAliveMs))
                    return;
            ToLoop(person, desk, message, answer);
        }
        if (cut == Cut::kBroken) {
            Log("game link: frame over the size limit, closed");
            return;
        }
    }
    // Reached by the breaks alone: the client closed, or a beat or clock news could not be sent.
    // The returns above skip this line.
    Log(std::string(name) + ": client left");
}

} // namespace room
