// What an idle, connected client costs: the game link (TLS) and the list link both up, nothing
// arriving, for 10 seconds (or the seconds given as the first argument). Each thread's CPU
// time is read from its own CPU clock, and set beside a baseline thread that polls an idle
// socket the old way, a 10 ms read time-out and a 1 ms sleep per pass, over the same time.
#include <sys/socket.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "protocol/comm_thread.h"
#include "protocol/data_comm_thread.h"
#include "protocol/tls_session.h"
#include "server/listener.h"
#include "server/test_pki.h"
#include "server/tls_server_context.h"
#include "server/wire.h"

namespace {

// A frame that takes everything and does nothing.
class IdleFrame : public ConnectionFrame {
public:
    LinkSettings game;
    LinkSettings list;
    LinkSettings GameLinkSettings() override { return game; }
    LinkSettings ListLinkSettings() override { return list; }
    void PostServerMessage(std::unique_ptr<CQZMessage>) override {}
    void PostCommExit(CommExitReason) override {}
    void PostLinkLost() override {}
    bool CheckNetworkStatus() override { return true; }
    void ShowErrorBox(const TString&, const TString&) override {}
    void ShowSplash() override {}
    void HideSplash() override {}
    void SetSplashStatus(int) override {}
};

// The CPU clock of a thread of this process, by its kernel id (what pthread_getcpuclockid
// gives for a pthread).
double ThreadCpuSeconds(pid_t tid)
{
    const clockid_t clock = (~static_cast<clockid_t>(tid) << 3) | 6;
    timespec ts{};
    if (clock_gettime(clock, &ts) != 0)
        return -1;
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

double OwnCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

bool WaitUntil(const std::function<bool()>& condition)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The design this replaces: a read that waits at most 10 ms, then a 1 ms sleep, forever.
double BaselineCpuSeconds(double seconds)
{
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0)
        return -1;
    std::atomic<bool> stop{false};
    double cpu = 0;
    std::thread loop([&] {
        const double start = OwnCpuSeconds();
        char byte;
        while (!stop) {
            pollfd p{pair[0], POLLIN, 0};
            if (::poll(&p, 1, 10) == 1)
                (void)::recv(pair[0], &byte, 1, MSG_DONTWAIT);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        cpu = OwnCpuSeconds() - start;
    });
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    stop = true;
    loop.join();
    ::close(pair[0]);
    ::close(pair[1]);
    return cpu;
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    char pattern[] = "/tmp/fp_idle_XXXXXX";
    if (!mkdtemp(pattern))
        return 1;
    const std::string folder = pattern;
    // The folder holds "ca.pem" and "key.pem": the client verifies the server.
    const server::TestPki pki = server::MakeTestPki(folder, kKeyFilePassPhrase);

    server::TlsServerContext tls(pki.serverCert, pki.serverKey);
    server::Listener gameServer;
    server::Listener listServer;
    IdleFrame frame;
    frame.game.addresses = {gameServer.Address()};
    frame.game.programFolder = folder;
    frame.list.addresses = {listServer.Address()};

    int status = 0;
    {
        CCommThread game(frame);
        CDataCommThread list(frame);
        game.StartThread();
        list.StartThread();
        std::unique_ptr<server::Peer> gamePeer = gameServer.AcceptTls(tls);
        std::unique_ptr<server::Peer> listPeer = listServer.Accept();
        if (!gamePeer || !listPeer || !gamePeer->Handshake(server::kGameVersion, 1) ||
            !listPeer->Handshake(server::kListVersion, 1) ||
            !WaitUntil([&] { return game.IsConnected() && list.IsConnected(); })) {
            std::fprintf(stderr, "the links did not come up\n");
            status = 1;
        } else {
            const double game0 = ThreadCpuSeconds(game.ThreadId());
            const double list0 = ThreadCpuSeconds(list.ThreadId());
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            const double gameCpu = ThreadCpuSeconds(game.ThreadId()) - game0;
            const double listCpu = ThreadCpuSeconds(list.ThreadId()) - list0;
            const bool stillUp = game.IsConnected() && list.IsConnected();
            const double baseline = BaselineCpuSeconds(seconds);
            std::printf("CPU time over %.1f s of idle, connected links%s\n", seconds,
                        stillUp ? "" : " (a link dropped!)");
            std::printf("  game link thread (TLS)         %10.6f s\n", gameCpu);
            std::printf("  list link thread               %10.6f s\n", listCpu);
            std::printf("  baseline: 10 ms read + 1 ms sleep loop, one thread  %10.6f s\n", baseline);
            std::printf("  ratio, both links / baseline   %10.4f\n",
                        baseline > 0 ? (gameCpu + listCpu) / baseline : 0.0);
            status = stillUp ? 0 : 1;
        }
    }
    std::filesystem::remove_all(folder);
    return status;
}
