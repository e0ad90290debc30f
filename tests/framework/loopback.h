/*
 * Gives a test the server end of a TCP connection inside its own process. The client under test
 * connects to Port(), the test takes the connection with Accept, and the two free functions move
 * bytes over it. An accepted descriptor belongs to the caller; the class closes just the listening
 * one.
 */
#pragma once
// A listening socket on 127.0.0.1 and an ephemeral port, for socket tests.
#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

class LoopbackServer {
public:
    explicit LoopbackServer(int backlog = 8)
    {
        m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        // The port was left at zero, so bind picks a free one and getsockname writes it back into
        // the address.
        if (m_fd < 0 || bind(m_fd, reinterpret_cast<sockaddr*>(&a), len) != 0 || listen(m_fd, backlog) != 0 ||
            getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            throw std::runtime_error("loopback server");
        m_port = ntohs(a.sin_port);
    }
    ~LoopbackServer()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    // A copy would close the same descriptor twice.
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    uint16_t Port() const { return m_port; }
    int Fd() const { return m_fd; }

    // The next connection, or -1 when none arrives within the bound.
    int Accept(int timeoutMs = 5000)
    {
        pollfd p{m_fd, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) != 1)
            return -1;
        return accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
    }

private:
    int m_fd = -1;
    uint16_t m_port = 0;
};

// Reads exactly n bytes from a blocking descriptor (fewer when the peer closes).
inline std::string ReadExactly(int fd, size_t n, size_t chunk = 65536)
{
    std::string out;
    char buf[65536];
    while (out.size() < n) {
        // Never asks for more than is still missing, so later bytes stay in the socket for the
        // next read.
        const ssize_t got = read(fd, buf, std::min({chunk, sizeof buf, n - out.size()}));
        if (got <= 0)
            break;
        out.append(buf, static_cast<size_t>(got));
    }
    return out;
}

inline bool WriteAllTo(int fd, const std::string& data)
{
    size_t done = 0;
    while (done < data.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into a false return instead of a SIGPIPE.
        const ssize_t n = send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}
