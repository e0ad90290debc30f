/*
 * Opens a loopback TCP socket and wraps each accepted connection in a Peer. The constructor does
 * the whole set-up, so the port is known before a client is pointed at it. Accept bounds its wait
 * with poll, and AcceptTls runs the server's handshake on the Peer that Accept returned.
 */
#include "server/listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "framework/sock_addr.h"

namespace server {

Listener::Listener()
{
    // Writes to a client that has gone must fail, not end the test program.
    SockLib::Startup();
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    // The zeroed address asks for port 0, so bind picks a free one; getsockname then writes it
    // back into the address, from which the port is read below.
    if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(m_fd, 16) != 0 ||
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        // A constructor that throws gets no destructor call, so the descriptor is closed here.
        Close();
        throw std::runtime_error("server::Listener: cannot listen on loopback");
    }
    m_port = ntohs(a.sin_port);
}

Listener::~Listener()
{
    Close();
}

void Listener::Close()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

TString Listener::Address() const
{
    TString address;
    address.Format("127.0.0.1:%u", unsigned(m_port));
    return address;
}

std::unique_ptr<Peer> Listener::Accept(uint32_t timeoutMs)
{
    if (m_fd < 0)
        return nullptr;
    pollfd p{m_fd, POLLIN, 0};
    int rc;
    do
        rc = ::poll(&p, 1, static_cast<int>(timeoutMs));
    while (rc < 0 && errno == EINTR);
    if (rc != 1)
        return nullptr;
    const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
    return fd < 0 ? nullptr : std::make_unique<Peer>(fd);
}

std::unique_ptr<Peer> Listener::AcceptTls(TlsServerContext& tls, uint32_t timeoutMs)
{
    std::unique_ptr<Peer> peer = Accept(timeoutMs);
    // Returning null destroys the Peer, which closes the connection.
    if (peer && !peer->StartTls(tls, timeoutMs))
        return nullptr;
    return peer;
}

} // namespace server
