// The local room: serves the client on loopback until SIGINT or SIGTERM.
//
//   room --accounts FILE --certs DIR [--game-port N] [--list-port N] [--open NAME:TABLE]...
//   room --make-certs DIR
//
// --open opens a table (its id or display name) for that account as soon as it logs in, as if
// its lobby had asked; it may be given more than once.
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

#include "protocol/tls_session.h"
#include "server/room/catalog.h"
#include "server/room/room.h"
#include "server/test_pki.h"

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: room --accounts FILE --certs DIR [--game-port N] [--list-port N]"
                         " [--open NAME:TABLE]...\n"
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
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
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
        else if (arg == "--open") {
            room::OpenOnLogin open;
            if (!ParseOpen(value, open))
                return Usage();
            options.opens.push_back(open);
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
