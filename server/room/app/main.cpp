// The local room: serves the client on loopback until SIGINT or SIGTERM.
//
//   room --accounts FILE --certs DIR [--game-port N] [--list-port N] [--open NAME:TABLE]...
//        [--open-table ID[,ID...]] [--open-file FILE] [--seat-demo] [--seed N] [--bot-delay MS[-MS]]
//        [--turn-time MS] [--hold-file FILE] [--closed-file FILE] [--record DIR]
//        [--cashier-tokens FILE [--token-delay-ms N]] [--busy-buddy] [--tourney-moves]
//        [--held-seat TABLE:SEAT] [--all-in TABLE] [--tourney-table TABLE] [--watcher-chips]
//   room --make-certs DIR
//
// --open opens a table (its id or display name) for that account as soon as it logs in, as if
// its lobby had asked; it may be given more than once. --open-table opens tables for every
// account at its log-in ("demo" names the demo table), --open-file opens for every account the
// tables FILE names (one a line) when it exists at the log-in, and --seat-demo also buys the account
// in at each table opened for it. --seed fixes every shuffle and every computer player's
// choice; --bot-delay is how long computer players think (default 800-1600); --turn-time a
// person's time to answer (default 20000). --hold-file: while FILE exists, no table starts a new
// hand (the tables rest once their hands end). --closed-file: while FILE exists, the tables it
// names (one id or name a line) are closed and the ring lists leave them out. --record writes
// what each person at a table receives into DIR, one file per table and link, one message a line.
// --cashier-tokens names the file the cashier's session tokens are appended to (the web server
// reads it); --token-delay-ms holds each token reply back that long. --busy-buddy gives the demo
// a buddy, Dot, at seven tables and registered for six tourneys; with --tourney-moves each further
// information on a tourney finds the demo moved on to its next table. Both are for scenes.
// --held-seat: the computer player at that seat of that table steps away after the table's
// first hand, and its seat stays held for it. --all-in: at that table every computer player puts
// all its chips in at each turn, so side pots open. --tourney-table: that table opens as a
// multi-table tourney's, and after its first hand offers each person seated the rebuy, then the
// add-on. --watcher-chips shows the chip buttons to those who only watch too. All four are for
// scenes too.
// DIR holds "server.pem" and "server-key.pem" from a local CA; --make-certs writes them with
// that CA ("ca.pem") and the client's pass-phrase protected "key.pem". Once listening, the
// room prints one line "ports <game> <list>" on stdout; its log goes to stderr.
#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <string>
#include <vector>

#include "protocol/tls_session.h"
#include "server/room/cashier_desk.h"
#include "server/room/catalog.h"
#include "server/room/room.h"
#include "server/test_pki.h"

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: room --accounts FILE --certs DIR [--game-port N] [--list-port N]"
                         " [--open NAME:TABLE]... [--open-table ID[,ID...]] [--open-file FILE] [--seat-demo]"
                         " [--seed N]"
                         " [--bot-delay MS[-MS]] [--turn-time MS] [--hold-file FILE] [--closed-file FILE]"
                         " [--record DIR]"
                         " [--cashier-tokens FILE [--token-delay-ms N]] [--busy-buddy] [--tourney-moves]"
                         " [--held-seat TABLE:SEAT] [--all-in TABLE] [--tourney-table TABLE] [--watcher-chips]\n"
                         "       room --make-certs DIR\n");
    return 2;
}

bool ParsePort(const char* text, uint16_t& port)
{
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    if (!*text || *end || value > 65535)
        return false;
    port = static_cast<uint16_t>(value);
    return true;
}

// "demo:Local Hold'em" -> account and table; false without both.
bool ParseOpen(const std::string& text, room::OpenOnLogin& open)
{
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size())
        return false;
    open.account = text.substr(0, colon);
    open.table = text.substr(colon + 1);
    return true;
}

bool ParseNumber(const std::string& text, uint64_t& value)
{
    if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::stoull(text);
    return true;
}

bool ParseMs(const std::string& text, uint32_t& ms)
{
    uint64_t value = 0;
    if (!ParseNumber(text, value) || value > 3600000)
        return false;
    ms = uint32_t(value);
    return true;
}

// "900" or "800-1600".
bool ParseDelay(const std::string& text, room::TableSettings& settings)
{
    const size_t dash = text.find('-');
    if (dash == std::string::npos)
        return ParseMs(text, settings.botDelayMinMs) && ParseMs(text, settings.botDelayMaxMs);
    return ParseMs(text.substr(0, dash), settings.botDelayMinMs) &&
           ParseMs(text.substr(dash + 1), settings.botDelayMaxMs) && settings.botDelayMinMs <= settings.botDelayMaxMs;
}

// "TABLE:SEAT": the table by id or name, the seat from 0.
bool ParseHeldSeat(const std::string& text, room::TableSettings& settings)
{
    const size_t colon = text.rfind(':');
    uint64_t seat = 0;
    if (colon == std::string::npos || !ParseNumber(text.substr(colon + 1), seat) || seat > 9)
        return false;
    const room::CatalogTable* table = room::FindTable(text.substr(0, colon));
    if (!table || int(seat) >= table->seats)
        return false;
    settings.heldTable = table->id;
    settings.heldSeat = int(seat);
    return true;
}

bool ParseAllIn(const std::string& text, room::TableSettings& settings)
{
    const room::CatalogTable* table = room::FindTable(text);
    if (!table)
        return false;
    settings.allInTable = table->id;
    return true;
}

bool ParseTourneyTable(const std::string& text, room::TableSettings& settings)
{
    const room::CatalogTable* table = room::FindTable(text);
    if (!table)
        return false;
    settings.tourneyTable = table->id;
    return true;
}

bool ParseTables(const std::string& text, std::vector<uint32_t>& ids)
{
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string name = text.substr(start, comma - start);
        const room::CatalogTable* table =
            name == "demo" ? room::FindTable(room::kDemoTableName) : room::FindTable(name);
        if (!table)
            return false;
        ids.push_back(table->id);
        start = comma + 1;
    }
    return !ids.empty();
}

int MakeCertificates(const std::string& folder)
{
    std::filesystem::create_directories(folder);
    const server::TestPki pki = server::MakeTestPki(folder, kKeyFilePassPhrase);
    // Only the local CA, the room's pair and the client's key are wanted here.
    for (const std::string& extra : {pki.rogueCert, pki.rogueKey, pki.wrongNameCert, pki.wrongNameKey})
        std::filesystem::remove(extra);
    std::printf("certificates in %s\n", folder.c_str());
    return 0;
}

void LogLine(const std::string& line)
{
    static std::mutex lock;
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%H:%M:%S", std::localtime(&now));
    std::lock_guard<std::mutex> hold(lock);
    std::cerr << stamp << " " << line << std::endl;
}

} // namespace

int main(int argc, char** argv)
{
    std::string accountsFile, certFolder;
    room::RoomOptions options;
    room::CashierDeskOptions cashier;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--big-holdem-list") {
            options.bigHoldemList = true;
            continue;
        }
        if (arg == "--seat-demo") {
            options.seatDemo = true;
            continue;
        }
        if (arg == "--busy-buddy") {
            options.buddies.busyBuddy = true;
            continue;
        }
        if (arg == "--tourney-moves") {
            options.tourneyMoves = true;
            continue;
        }
        if (arg == "--watcher-chips") {
            options.tables.watcherChips = true;
            continue;
        }
        if (i + 1 >= argc)
            return Usage();
        const char* value = argv[++i];
        if (arg == "--make-certs") {
            try {
                return MakeCertificates(value);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "room: %s\n", e.what());
                return 1;
            }
        }
        if (arg == "--accounts")
            accountsFile = value;
        else if (arg == "--certs")
            certFolder = value;
        else if (arg == "--cashier-tokens")
            cashier.tokenFile = value;
        else if (arg == "--token-delay-ms") {
            uint16_t ms = 0;
            if (!ParsePort(value, ms))
                return Usage();
            cashier.replyDelayMs = ms;
        } else if (arg == "--open") {
            room::OpenOnLogin open;
            if (!ParseOpen(value, open))
                return Usage();
            options.opens.push_back(open);
        } else if (arg == "--open-file") {
            options.openFile = value;
        } else if (arg == "--hold-file") {
            options.tables.holdFile = value;
        } else if (arg == "--closed-file") {
            options.closedFile = value;
        } else if (arg == "--record") {
            options.recordFolder = value;
        } else if (arg == "--seed"            ? !ParseNumber(value, options.tables.seed)
                   : arg == "--bot-delay"     ? !ParseDelay(value, options.tables)
                   : arg == "--turn-time"     ? !ParseMs(value, options.tables.turnTimeMs)
                   : arg == "--open-table"    ? !ParseTables(value, options.openTables)
                   : arg == "--held-seat"     ? !ParseHeldSeat(value, options.tables)
                   : arg == "--all-in"        ? !ParseAllIn(value, options.tables)
                   : arg == "--tourney-table" ? !ParseTourneyTable(value, options.tables)
                                              : false) {
            std::fprintf(stderr, "room: bad value for %s: '%s'\n", arg.c_str(), value);
            return 2;
        } else if (arg == "--seed" || arg == "--bot-delay" || arg == "--turn-time" || arg == "--open-table" ||
                   arg == "--held-seat" || arg == "--all-in" || arg == "--tourney-table") {
            continue;
        } else if (arg == "--game-port"   ? !ParsePort(value, options.gamePort)
                   : arg == "--list-port" ? !ParsePort(value, options.listPort)
                                          : true)
            return Usage();
    }
    if (accountsFile.empty() || certFolder.empty())
        return Usage();
    for (const room::OpenOnLogin& open : options.opens)
        if (!room::FindTable(open.table)) {
            std::fprintf(stderr, "room: --open names no table of the room: '%s'\n", open.table.c_str());
            return 2;
        }

    // Only this thread takes the signals; every thread the room starts inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    options.log = LogLine;
    options.buddies.demoSeeds = true; // the demo's buddies and profile
    options.tables.tableChat = true; // the computer players talk at the tables
    auto counter = std::make_shared<room::CashierDesk>(cashier);
    options.counter = [counter](const CQZMessage& request, const std::string& account, room::DeskAnswer& answer) {
        return counter->Answer(request, account, answer);
    };
    try {
        room::Accounts accounts = room::Accounts::Load(accountsFile);
        auto tls =
            std::make_unique<server::TlsServerContext>(certFolder + "/server.pem", certFolder + "/server-key.pem");
        const size_t count = accounts.Size();
        room::Room room(std::move(accounts), std::move(tls), options);
        std::printf("ports %u %u\n", unsigned(room.GamePort()), unsigned(room.ListPort()));
        std::fflush(stdout);
        LogLine("room open with " + std::to_string(count) + " accounts: game port " + std::to_string(room.GamePort()) +
                " (TLS), list port " + std::to_string(room.ListPort()));
        int signal = 0;
        sigwait(&stopSignals, &signal);
        LogLine("room closing");
        room.Stop();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "room: %s\n", e.what());
        return 1;
    }
    return 0;
}
