/*
 * Plays the server's end of one connection, plain or TLS, over a non-blocking descriptor. Public
 * calls turn their time bound into a deadline; when the socket is not ready, Send and ReadSome
 * wait in WaitFd until that deadline and try again. Whether m_ssl is set decides which path bytes
 * take, so StartTls has to come before any data on a TLS link. Read collects exact counts from
 * ReadSome, and the version and frame calls are built on Read and Send.
 */
#include "server/peer.h"

#include <fcntl.h>
#include <openssl/err.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "server/tls_server_context.h"
#include "server/wire.h"

namespace server {
namespace {

// The steady clock keeps deadlines from jumping when the system time is changed.
uint64_t NowMs()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace

Peer::Peer(int fd) : m_fd(fd)
{
    // Without O_NONBLOCK a read, write or handshake could block in the kernel past the deadline;
    // this way the waiting is left to WaitFd.
    fcntl(m_fd, F_SETFL, fcntl(m_fd, F_GETFL) | O_NONBLOCK);
}

Peer::~Peer()
{
    Drop();
}

void Peer::Drop()
{
    // SSL_set_fd does not hand over the descriptor, so SSL_free leaves it open and it is closed
    // separately. Resetting both members lets Drop be called early and again from the destructor.
    if (m_ssl) {
        SSL_free(m_ssl);
        m_ssl = nullptr;
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

// False once the deadline has passed, without polling, so a bound of 0 fails as soon as a wait is
// needed. True can also mean an error or hang-up on the socket, which the caller learns from its
// next read or write.
bool Peer::WaitFd(short events, uint64_t deadlineMs)
{
    const uint64_t now = NowMs();
    if (m_fd < 0 || now >= deadlineMs)
        return false;
    pollfd p{m_fd, events, 0};
    int rc;
    do
        rc = ::poll(&p, 1, static_cast<int>(deadlineMs - now));
    while (rc < 0 && errno == EINTR);
    return rc == 1;
}

bool Peer::StartTls(TlsServerContext& tls, uint32_t timeoutMs)
{
    if (m_fd < 0)
        return false;
    m_ssl = SSL_new(tls.Get());
    if (!m_ssl || SSL_set_fd(m_ssl, m_fd) != 1)
        return false;
    const uint64_t deadline = NowMs() + timeoutMs;
    for (;;) {
        // SSL_get_error also looks at this thread's error queue; an entry left from an earlier
        // call could make a plain "want read" look like a failure.
        ERR_clear_error();
        const int r = SSL_accept(m_ssl);
        if (r == 1)
            return true;
        const int error = SSL_get_error(m_ssl, r);
        // The handshake goes both ways, so either direction can be the one that holds it up.
        if (error == SSL_ERROR_WANT_READ && WaitFd(POLLIN, deadline))
            continue;
        if (error == SSL_ERROR_WANT_WRITE && WaitFd(POLLOUT, deadline))
            continue;
        ERR_clear_error();
        return false;
    }
}

bool Peer::Send(std::string_view bytes, uint32_t timeoutMs)
{
    const uint64_t deadline = NowMs() + timeoutMs;
    size_t done = 0;
    while (done < bytes.size()) {
        if (m_fd < 0)
            return false;
        const char* p = bytes.data() + done;
        const size_t left = bytes.size() - done;
        if (m_ssl) {
            size_t put = 0;
            ERR_clear_error();
            // OpenSSL expects a write that could not finish to be repeated with the same data. As
            // done moves only on success, the next round passes the same pointer and length.
            const int r = SSL_write_ex(m_ssl, p, left, &put);
            if (r == 1) {
                done += put;
                continue;
            }
            const int error = SSL_get_error(m_ssl, r);
            if (!WaitFd(error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT, deadline) ||
                (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE))
                return false;
            continue;
        }
        const ssize_t n = ::send(m_fd, p, left, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFd(POLLOUT, deadline))
            continue;
        return false;
    }
    return true;
}

// Tries the read first and waits only when nothing is there, so bytes already decrypted inside the
// TLS object are returned even though poll would not report them.
long Peer::ReadSome(char* buffer, size_t size, uint64_t deadlineMs)
{
    for (;;) {
        if (m_fd < 0)
            return -1;
        if (m_ssl) {
            size_t got = 0;
            ERR_clear_error();
            const int r = SSL_read_ex(m_ssl, buffer, size, &got);
            if (r == 1)
                return static_cast<long>(got);
            const int error = SSL_get_error(m_ssl, r);
            // A TLS read may have to send protocol data first, so it can also wait for the socket
            // to become writable.
            if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) {
                if (!WaitFd(error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT, deadlineMs))
                    return -1;
                continue;
            }
            ERR_clear_error();
            return 0; // closed in good order or not: either way the client is gone
        }
        const ssize_t n = ::recv(m_fd, buffer, size, 0);
        if (n > 0)
            return static_cast<long>(n);
        if (n == 0)
            return 0;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!WaitFd(POLLIN, deadlineMs))
                return -1;
            continue;
        }
        return 0; // reset
    }
}

// One deadline covers all the pieces. On failure, out keeps the bytes that did arrive.
bool Peer::Read(size_t n, std::string& out, uint32_t timeoutMs)
{
    const uint64_t deadline = NowMs() + timeoutMs;
    char buffer[16384];
    while (n > 0) {
        // Asking for no more than n leaves the start of the next frame unread for the next call.
        const long got = ReadSome(buffer, std::min(n, sizeof buffer), deadline);
        if (got <= 0)
            return false;
        out.append(buffer, static_cast<size_t>(got));
        n -= static_cast<size_t>(got);
    }
    return true;
}

bool Peer::ReadVersion(uint32_t& version, uint32_t timeoutMs)
{
    std::string bytes;
    if (!Read(4, bytes, timeoutMs))
        return false;
    version = ReadBigEndian32(bytes);
    return true;
}

std::string Peer::StatusBytes(uint32_t status)
{
    return BigEndian32(status);
}

bool Peer::Handshake(uint32_t expectedVersion, uint32_t status, std::string_view after, uint32_t timeoutMs)
{
    uint32_t version = 0;
    // A client with another version gets no reply; the connection stays open until the caller
    // drops it.
    if (!ReadVersion(version, timeoutMs) || version != expectedVersion)
        return false;
    std::string reply = StatusBytes(status);
    reply.append(after);
    return Send(reply);
}

bool Peer::SendText(const CQZMessage& message)
{
    return Send(TextFrame(message));
}

// The length and the body share one bound: if the length takes 3000 ms of 10000, the body has 7000
// left. A length of 0 succeeds with an empty body.
bool Peer::ExpectTextBody(std::string& body, uint32_t timeoutMs)
{
    const uint64_t deadline = NowMs() + timeoutMs;
    std::string length;
    if (!Read(4, length, timeoutMs))
        return false;
    body.clear();
    const uint64_t now = NowMs();
    return Read(ReadBigEndian32(length), body, now < deadline ? uint32_t(deadline - now) : 0);
}

bool Peer::ExpectText(CQZMessage& message, uint32_t timeoutMs)
{
    std::string body;
    if (!ExpectTextBody(body, timeoutMs))
        return false;
    message.ParseText(TString(body));
    return true;
}

bool Peer::SendBinary(uint32_t type, std::string_view body, bool compress)
{
    return Send(BinaryFrame(type, body, compress));
}

// Header layout: bytes 0-3 must be 0xFFFFFFFF, bytes 4-7 hold the body length, byte 8 is not
// looked at and bytes 9-12 hold the type. The body is handed over as it came, without unpacking,
// and shares the bound with the header.
bool Peer::ExpectBinary(uint32_t& type, std::string& body, uint32_t timeoutMs)
{
    const uint64_t deadline = NowMs() + timeoutMs;
    std::string header;
    if (!Read(13, header, timeoutMs) || ReadBigEndian32(header) != 0xFFFFFFFFu)
        return false;
    type = ReadBigEndian32(std::string_view(header).substr(9));
    body.clear();
    const uint64_t now = NowMs();
    return Read(ReadBigEndian32(std::string_view(header).substr(4)), body,
                now < deadline ? uint32_t(deadline - now) : 0);
}

// Reads until ReadSome reports the end, so a reset or a broken TLS link counts as closed too; only
// running out of time gives false.
bool Peer::WaitClosed(uint32_t timeoutMs)
{
    const uint64_t deadline = NowMs() + timeoutMs;
    char buffer[4096];
    for (;;) {
        const long got = ReadSome(buffer, sizeof buffer, deadline);
        if (got == 0)
            return true;
        if (got < 0)
            return false;
    }
}

} // namespace server
