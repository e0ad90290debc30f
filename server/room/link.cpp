/*
 * Carries bytes between the room and one client over a non-blocking socket, in plain form until
 * AcceptTls has set up a TLS session and through that session afterwards. Read and Send share one
 * pattern: try the operation first, and call WaitFor only when it would block. Each call fixes one
 * deadline at its start, so repeated waits can't add up to more than the caller's bound. AcceptTls
 * belongs before the first Read or Send, because m_ssl decides which path they take.
 */
#include "server/room/link.h"

#include <fcntl.h>
#include <openssl/err.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "platform/sys/clock.h"

namespace room {

Link::Link(int fd, int stopFd) : m_fd(fd), m_stopFd(stopFd)
{
    // Adds the flag to those already set. On a blocking descriptor recv or send could hang inside
    // the kernel, where neither the deadline nor the stop descriptor is watched.
    fcntl(m_fd, F_SETFL, fcntl(m_fd, F_GETFL) | O_NONBLOCK);
}

Link::~Link()
{
    if (m_ssl) {
        if (!m_broken)
            SSL_shutdown(m_ssl); // one closing alert, no wait for the client's
        SSL_free(m_ssl);
    }
    ::close(m_fd);
}

Link::Wait Link::WaitFor(short events, uint64_t deadlineMs, bool wake)
{
    // Loops only to restart a poll that a signal interrupted, with the time left worked out
    // afresh. The comparison comes before the subtraction because the unsigned difference would
    // wrap once the deadline has passed; a past deadline still polls once with 0.
    for (;;) {
        const uint64_t now = platform::MonotonicMs();
        const int timeout = now >= deadlineMs ? 0 : static_cast<int>(deadlineMs - now);
        pollfd p[3] = {{m_fd, events, 0}, {m_stopFd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
        const int rc = ::poll(p, wake && m_wakeFd >= 0 ? 3 : 2, timeout);
        if (rc < 0 && errno == EINTR)
            continue;
        // A stop wins over a socket that is ready at the same moment.
        if (rc > 0 && p[1].revents)
            return Wait::kStopped;
        // Client data goes before a wake. When both are ready the wake stays unread in its
        // descriptor and ends a later wait instead.
        if (rc > 0 && wake && m_wakeFd >= 0 && p[2].revents && !p[0].revents) {
            uint64_t count = 0;
            if (::read(m_wakeFd, &count, sizeof count) < 0 && errno != EAGAIN)
                return Wait::kStopped;
            return Wait::kWoken;
        }
        // Ready also covers a hang-up or socket error; the caller's next read or write finds out
        // which.
        if (rc > 0)
            return Wait::kReady;
        return Wait::kTimeout;
    }
}

bool Link::AcceptTls(SSL_CTX* context, uint32_t timeoutMs)
{
    m_ssl = SSL_new(context);
    if (!m_ssl || SSL_set_fd(m_ssl, m_fd) != 1)
        return false;
    const uint64_t deadline = platform::MonotonicMs() + timeoutMs;
    for (;;) {
        // SSL_get_error also looks at the thread's error queue, so an old entry left there could
        // make a mere "want read" look fatal.
        ERR_clear_error();
        const int r = SSL_accept(m_ssl);
        if (r == 1)
            return true;
        const int error = SSL_get_error(m_ssl, r);
        const short events = error == SSL_ERROR_WANT_READ ? POLLIN : error == SSL_ERROR_WANT_WRITE ? POLLOUT : 0;
        if (!events || WaitFor(events, deadline) != Wait::kReady) {
            ERR_clear_error();
            SSL_free(m_ssl); // a failed handshake may not send a closing alert
            // Cleared so that the destructor doesn't free the session a second time.
            m_ssl = nullptr;
            return false;
        }
    }
}

Link::ReadResult Link::Read(std::string& buffer, uint32_t timeoutMs)
{
    const uint64_t deadline = platform::MonotonicMs() + timeoutMs;
    char chunk[16384];
    bool got = false;
    for (;;) {
        short events = POLLIN;
        if (m_ssl) {
            size_t n = 0;
            ERR_clear_error();
            const int r = SSL_read_ex(m_ssl, chunk, sizeof chunk, &n);
            if (r == 1) {
                buffer.append(chunk, n);
                got = true;
                continue; // the library may hold more than the socket shows
            }
            const int error = SSL_get_error(m_ssl, r);
            // TLS may need to write before it can go on reading, so the wait follows what the
            // library asks for, not the direction of the call.
            if (error == SSL_ERROR_WANT_WRITE)
                events = POLLOUT;
            else if (error != SSL_ERROR_WANT_READ) {
                ERR_clear_error();
                // A client's orderly TLS close leaves the session fit for the destructor's closing
                // alert; other errors here do not.
                m_broken = error != SSL_ERROR_ZERO_RETURN;
                // Bytes that came before the close are handed over first.
                return got ? ReadResult::kData : ReadResult::kClosed;
            }
        } else {
            const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
            if (n > 0) {
                buffer.append(chunk, static_cast<size_t>(n));
                got = true;
                continue;
            }
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
                return got ? ReadResult::kData : ReadResult::kClosed;
        }
        if (got)
            return ReadResult::kData;
        switch (WaitFor(events, deadline, true)) {
        case Wait::kReady: break;
        case Wait::kTimeout:
        case Wait::kWoken: return ReadResult::kTimeout;
        case Wait::kStopped: return ReadResult::kStopped;
        }
    }
}

bool Link::Send(std::string_view bytes, uint32_t timeoutMs)
{
    const uint64_t deadline = platform::MonotonicMs() + timeoutMs;
    size_t done = 0;
    while (done < bytes.size()) {
        short events = POLLOUT;
        if (m_ssl) {
            size_t n = 0;
            ERR_clear_error();
            // After a "want" result the library expects the same write again; done moves only on
            // success, so the retry repeats the same pointer and length.
            const int r = SSL_write_ex(m_ssl, bytes.data() + done, bytes.size() - done, &n);
            if (r == 1) {
                done += n;
                continue;
            }
            const int error = SSL_get_error(m_ssl, r);
            if (error == SSL_ERROR_WANT_READ)
                events = POLLIN;
            else if (error != SSL_ERROR_WANT_WRITE) {
                ERR_clear_error();
                m_broken = true;
                return false;
            }
        } else {
            // The flag turns a write to a departed client into an error, where a SIGPIPE would by
            // default end the process.
            const ssize_t n = ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n > 0) {
                done += static_cast<size_t>(n);
                continue;
            }
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
                return false;
        }
        // Waits without the wake descriptor, so a wake can't cut a message off halfway.
        if (WaitFor(events, deadline) != Wait::kReady)
            return false;
    }
    return true;
}

} // namespace room
