/*
 * Runs a program as a child process, reads its standard output line by line against a deadline,
 * and kills and reaps it when the owner is done. The usual order is to create a folder, start the
 * child, learn its port from ReadLine or choose one beforehand, and then wait until that port
 * accepts. The child's process id and the read end of its pipe are the state that the ChildProcess
 * methods share, and -1 in either means there is nothing to stop or close.
 */
#pragma once
// Real peers for tests: a child process started without a shell, a scratch folder, and a
// bounded wait for a port to accept connections.
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace test_peer {

// A fresh folder under the temp area, removed with its contents.
class ScratchFolder {
public:
    ScratchFolder()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/fp-peer-XXXXXX";
        // mkdtemp replaces the six X characters in place, so it needs the string's own writable
        // buffer, and the pattern holds the real path afterwards.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp");
        m_path = pattern;
    }
    ~ScratchFolder()
    {
        // The error_code overload reports a failed removal instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    // A copy would remove the folder while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess() { Stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Standard output comes through a pipe (ReadLine); standard error goes to errorFile.
    bool Start(const std::vector<std::string>& argv, const std::string& errorFile)
    {
        int fds[2];
        // With O_CLOEXEC neither pipe end leaks into the new program. The duplicate made on
        // descriptor 1 does not inherit the flag, so standard output stays open there.
        if (pipe2(fds, O_CLOEXEC) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char*> args;
        // The pointers refer to the caller's strings, which outlive the spawn call. The list must
        // end with a null pointer.
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        // posix_spawn does not search PATH, so the first argument has to be a usable path. It
        // returns the error number itself.
        const int rc = posix_spawn(&m_pid, args[0], &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent has to drop its write end, or reading would never see end of file after the
        // child exits.
        close(fds[1]);
        if (rc != 0) {
            close(fds[0]);
            m_pid = -1;
            return false;
        }
        m_out = fds[0];
        return true;
    }

    // One line of its standard output, waited for at most timeoutMs.
    bool ReadLine(std::string& line, int timeoutMs)
    {
        line.clear();
        // One deadline covers the whole call, so output that trickles in without a line end cannot
        // extend the wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            // Bytes behind the first line end stay in m_pending for the next call, since one read
            // may bring several lines. An unfinished line stays there too when the call fails.
            const size_t nl = m_pending.find('\n');
            if (nl != std::string::npos) {
                line = m_pending.substr(0, nl);
                m_pending.erase(0, nl + 1);
                return true;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                    .count();
            pollfd p{m_out, POLLIN, 0};
            if (left <= 0 || poll(&p, 1, static_cast<int>(left)) != 1)
                return false;
            char buf[256];
            const ssize_t n = read(m_out, buf, sizeof buf);
            // Zero means the write end is closed, so no further line can come.
            if (n <= 0)
                return false;
            m_pending.append(buf, static_cast<size_t>(n));
        }
    }

    bool Running()
    {
        if (m_pid <= 0)
            return false;
        int status = 0;
        // WNOHANG makes this a check, not a wait. A finished child is reaped here, and its id is
        // forgotten so that Stop cannot signal another process that was given the same number.
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            return false;
        }
        return true;
    }

    void Stop()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            int status = 0;
            // SIGKILL cannot be caught or ignored, so this blocking wait ends soon, and it leaves
            // no zombie behind. Both fields are reset, which makes a second Stop do nothing.
            waitpid(m_pid, &status, 0);
            m_pid = -1;
        }
        if (m_out >= 0) {
            close(m_out);
            m_out = -1;
        }
    }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_pending;
};

// A port on 127.0.0.1 that was free a moment ago, for servers that cannot report the port
// they bound.
inline uint16_t FreeLoopbackPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The zeroed port asks the kernel to choose a free one, and getsockname then reads it back.
    // The result is 0 if any step fails.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    uint16_t port = 0;
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&a), len) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    if (fd >= 0)
        close(fd);
    return port;
}

// Connects until the port accepts, the child ends or the bound passes.
inline bool WaitForPort(uint16_t port, ChildProcess& child, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline && child.Running()) {
        // Each attempt uses a new socket, because the state of a socket after a failed connect is
        // not specified.
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(port);
        const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        close(fd);
        if (ok)
            return true;
        // With no descriptors to watch, poll is just a 10 ms sleep.
        poll(nullptr, 0, 10); // refused: the server is still starting
    }
    return false;
}

} // namespace test_peer
