/*
 * Opens, connects and uses socket descriptors, keeping time-outs with poll waits instead of
 * blocking kernel calls. Send and Recv first try the kernel with MSG_DONTWAIT and go to Wait only
 * when it has no room or no data; Connect waits for its result in the same way. WaitFailure reads
 * the last error that Wait left, so no call that changes it may come between them. Hard errors end
 * in Fail, which closes the descriptor, and later sends and receives then stop early.
 */
#include "framework/sock.h"

#include "framework/kernel.h"
#include "platform/sys/last_error.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr uint32_t kTimedOut = 10060;
constexpr uint32_t kNotConnected = 10057;
constexpr uint32_t kNotSocket = 10038;

using Clock = std::chrono::steady_clock;

// A socket whose peer has gone reports a reset, whether the kernel says EPIPE or ECONNRESET.
uint32_t SocketError(int err)
{
    return err == EPIPE ? 10054u : platform::ErrorFromErrno(err);
}

// A call's own time-out wins over the stored one, and 0 in both means no limit: (0, 30000) gives
// 30000, (0, 0) gives kNoLimit.
uint32_t Effective(uint32_t perCall, uint32_t stored)
{
    const uint32_t t = perCall ? perCall : stored;
    return t ? t : CSock::kNoLimit;
}

// Milliseconds left before the deadline (kNoLimit for none).
uint32_t Left(bool limited, Clock::time_point deadline)
{
    if (!limited)
        return CSock::kNoLimit;
    // Rounded up, so that 0.4 ms still counts as 1 and the caller waits once more instead of
    // giving up early.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return ms > 0 ? static_cast<uint32_t>(ms) : 0;
}

void SetTimeoutOption(int fd, int option, uint32_t ms)
{
    timeval tv{};
    // A zero timeval tells the kernel to wait without limit, so kNoLimit leaves tv as it is. 1500
    // ms becomes 1 s and 500000 us.
    if (ms != CSock::kNoLimit) {
        tv.tv_sec = ms / 1000;
        tv.tv_usec = static_cast<suseconds_t>((ms % 1000) * 1000);
    }
    setsockopt(fd, SOL_SOCKET, option, &tv, sizeof tv);
}

} // namespace

// ---- CSockHandle ----

CSockHandle::~CSockHandle()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool CSockHandle::Create()
{
    if (m_fd >= 0)
        return true;
    const int kind = m_type == kDatagram ? SOCK_DGRAM : SOCK_STREAM;
    m_fd = ::socket(AF_INET, kind | SOCK_CLOEXEC, 0);
    if (m_fd < 0) {
        platform::SetLastErrorFromErrno(errno);
        return false;
    }
    if (m_type == kUnknown)
        m_type = kStream;
    m_blocking = true;
    return true;
}

void CSockHandle::Close()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

bool CSockHandle::Attach(int fd)
{
    Close();
    if (fd < 0) {
        platform::SetLastError(kNotSocket);
        return false;
    }
    // From here the descriptor belongs to this object, so a failed type query below closes it too.
    m_fd = fd;
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    if (m_type == kUnknown) {
        int kind = 0;
        socklen_t len = sizeof kind;
        if (getsockopt(fd, SOL_SOCKET, SO_TYPE, &kind, &len) != 0)
            return Fail(platform::ErrorFromErrno(errno));
        m_type = kind == SOCK_DGRAM ? kDatagram : kStream;
    }
    m_blocking = (fcntl(fd, F_GETFL) & O_NONBLOCK) == 0;
    return true;
}

bool CSockHandle::SetBlocking(bool blocking)
{
    if (m_fd < 0) {
        platform::SetLastError(kNotSocket);
        return false;
    }
    const int flags = fcntl(m_fd, F_GETFL);
    if (flags < 0 || fcntl(m_fd, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK) != 0)
        return Fail(platform::ErrorFromErrno(errno));
    m_blocking = blocking;
    return true;
}

bool CSockHandle::Fail(uint32_t code)
{
    if (m_fd >= 0) {
        // Linger on with a zero time makes close drop unsent data and reset a TCP connection
        // instead of finishing it in the background.
        linger hard{1, 0};
        setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        ::close(m_fd);
        m_fd = -1;
    }
    platform::SetLastError(code);
    return false;
}

// ---- CSockTimed ----

bool CSockTimed::SetBlocking(bool blocking)
{
    if (!CSockHandle::SetBlocking(blocking))
        return false;
    m_selected = blocking ? 0 : POLLIN | POLLOUT;
    m_events = 0;
    return true;
}

bool CSockTimed::Wait(short events, uint32_t timeoutMs)
{
    if (m_fd < 0) {
        platform::SetLastError(kNotSocket);
        return false;
    }
    return CKernel::WaitHelper(m_fd, events, timeoutMs, m_events, m_cancel ? m_cancel->PollFd() : -1);
}

uint32_t CSockTimed::WaitFailure()
{
    return platform::GetLastError() == CKernel::kWaitAborted ? CKernel::kWaitAborted : kTimedOut;
}

// ---- CSock ----

CSock::CSock(uint32_t sendTimeout, uint32_t recvTimeout, int type)
    : CSockTimed(type), m_sendTimeout(sendTimeout), m_recvTimeout(recvTimeout)
{}

bool CSock::Create()
{
    if (IsValid())
        return true;
    if (!CSockTimed::Create())
        return false;
    // The setters only store their value while there is no descriptor, so the new one gets both
    // options here.
    SetSendTimeout(m_sendTimeout);
    SetRecvTimeout(m_recvTimeout);
    return true;
}

// The options bound blocking use of the descriptor by others (the SSL layer); our own
// calls wait with poll.
bool CSock::SetSendTimeout(uint32_t ms)
{
    m_sendTimeout = ms;
    if (IsValid())
        SetTimeoutOption(m_fd, SO_SNDTIMEO, Effective(0, ms));
    return true;
}

bool CSock::SetRecvTimeout(uint32_t ms)
{
    m_recvTimeout = ms;
    if (IsValid())
        SetTimeoutOption(m_fd, SO_RCVTIMEO, Effective(0, ms));
    return true;
}

bool CSock::Send(const void* data, uint32_t length, uint32_t* sent, uint32_t timeout)
{
    if (sent)
        *sent = 0;
    if (!IsValid()) {
        platform::SetLastError(kNotSocket);
        return false;
    }
    const uint32_t limit = Effective(timeout, m_sendTimeout);
    const bool limited = limit != kNoLimit;
    // One deadline covers the whole call, so a peer that takes a few bytes at a time can't stretch
    // it. Without a limit it is not used.
    const auto deadline = Clock::now() + std::chrono::milliseconds(limited ? limit : 0);
    const char* p = static_cast<const char*>(data);
    uint32_t done = 0;
    while (done < length) {
        const ssize_t n = ::send(m_fd, p + done, length - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            done += static_cast<uint32_t>(n);
            // Kept current after each piece, so a failed Send still tells how much went out;
            // CSockStreamBuf::SendPut keeps the rest by this count.
            if (sent)
                *sent = done;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // When left is 0 no Wait has run and the last error would be an old one, so kTimedOut
            // is then used directly.
            const uint32_t left = Left(limited, deadline);
            if (left > 0 && Wait(POLLOUT, left))
                continue; // writable, or an error that the next send reports
            // Timed out or cancelled. Part of a frame on the wire would desynchronise the peer.
            const uint32_t why = left > 0 ? WaitFailure() : kTimedOut;
            if (done > 0)
                return Fail(why);
            platform::SetLastError(why);
            return false;
        }
        return Fail(n < 0 ? SocketError(errno) : kNotConnected);
    }
    platform::SetLastError(0);
    return true;
}

bool CSock::Recv(void* buffer, uint32_t length, uint32_t* received, uint32_t timeout)
{
    if (received)
        *received = 0;
    if (!IsValid()) {
        platform::SetLastError(kNotSocket);
        return false;
    }
    // recv with no room returns 0, which on a stream would look like the peer closing.
    if (length == 0) {
        platform::SetLastError(0);
        return true;
    }
    const uint32_t limit = Effective(timeout, m_recvTimeout);
    // Two tries, each one receive and, when nothing is there, one wait of the whole time-out
    // followed by a second receive when the wait saw data.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // With a limit of 30000 and a silent peer both tries wait in full, so the call can take
        // about 60 s before it reports a time-out.
        for (int look = 0; look < 2; ++look) {
            ssize_t n;
            do
                n = ::recv(m_fd, buffer, length, MSG_DONTWAIT);
            while (n < 0 && errno == EINTR);
            // A datagram may be empty, so 0 is a success there; on a stream it means the end of
            // the data.
            if (n > 0 || (n == 0 && m_type == kDatagram)) {
                if (received)
                    *received = static_cast<uint32_t>(n);
                platform::SetLastError(0);
                return true;
            }
            if (n == 0)
                return Fail(kNotConnected); // the peer closed the connection
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                return Fail(SocketError(errno));
            if (look > 0)
                break;
            if (!Wait(POLLIN, limit)) {
                const uint32_t why = WaitFailure();
                if (why != kTimedOut) {
                    platform::SetLastError(why); // cancelled: no second try
                    return false;
                }
                break;
            }
        }
    }
    platform::SetLastError(kTimedOut);
    return false;
}

// Grows text to make room, receives straight into it and cuts it to what came. With "abc" and the
// defaults on a stream the text grows to 3 + 8192; 10 bytes received leave 13, a failure goes back
// to 3.
bool CSock::RecvString(TString& text, int32_t count, int32_t position, uint32_t timeout)
{
    const uint32_t original = text.length();
    const uint32_t pos = position < 0 ? original : static_cast<uint32_t>(position);
    const uint32_t n = count < 0 ? (m_type == kDatagram ? 512u : 8192u) : static_cast<uint32_t>(count);
    text.Resize(pos + n);
    char* chars = text.MakeUnique();
    uint32_t got = 0;
    const bool ok = Recv(chars ? chars + pos : nullptr, chars ? n : 0, &got, timeout);
    text.Unlock();
    text.Resize(ok ? pos + got : original);
    return ok;
}

// ---- CSockClient ----

CSockClient::CSockClient(uint32_t connectTimeout, uint32_t sendTimeout, uint32_t recvTimeout, int type)
    : CSock(sendTimeout, recvTimeout, type), m_connectTimeout(connectTimeout)
{}

// Switches to non-blocking mode so that connect returns at once and Wait can keep the time-out,
// then goes back to blocking when the link is up. A socket that is already open is used as it is.
bool CSockClient::Connect(uint32_t timeout)
{
    if (!IsValid() && !Create())
        return false;
    if (!SetBlocking(false))
        return false;
    // An interrupted connect goes on in the background, like one in progress.
    if (::connect(m_fd, m_peer.Raw(), SockAddr::RawSize()) != 0) {
        if (errno != EINPROGRESS && errno != EINTR)
            return Fail(SocketError(errno));
        const uint32_t limit = Effective(timeout, m_connectTimeout);
        // A time-out closes the socket too, since the attempt would otherwise go on in the kernel.
        if (!Wait(POLLOUT, limit))
            return Fail(WaitFailure());
        // The socket also turns writable when the attempt fails, so SO_ERROR has to tell success
        // from failure.
        int err = 0;
        socklen_t len = sizeof err;
        if (getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0)
            err = errno;
        if (err != 0)
            return Fail(SocketError(err));
    }
    if (!SetBlocking(true))
        return false;
    platform::SetLastError(0);
    return true;
}
