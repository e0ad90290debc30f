#include "framework/ftp_data.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ostream>
#include <poll.h>
#include <sys/socket.h>

#include "framework/ftp_reply.h"
#include "platform/sys/last_error.h"

namespace {

constexpr uint32_t kPeerClosed = 10057;
constexpr uint32_t kTimedOut = 10060;
constexpr uint32_t kCancelSlice = 100;

} // namespace

CFtpDataConnectionPassive::CFtpDataConnectionPassive(const SockAddr& server) : m_server(server)
{
    m_sock.SetPeer(server);
}

CFtpDataConnectionPassive::~CFtpDataConnectionPassive()
{
    Close();
}

bool CFtpDataConnectionPassive::Connect(uint32_t timeoutMs, const std::atomic<bool>* cancel)
{
    m_error.Clear();
    if (m_stream)
        return true;
    if (cancel == nullptr) {
        if (!m_sock.Connect(timeoutMs)) {
            m_error = ftp_errors::kDataConnection;
            return false;
        }
    } else {
        // The same connect, waited for in slices so that a cancel is seen soon.
        const auto fail = [this](uint32_t code) {
            m_sock.Close();
            platform::SetLastError(code);
            m_error = ftp_errors::kDataConnection;
            return false;
        };
        if (!m_sock.Create() || !m_sock.SetBlocking(false))
            return fail(platform::GetLastError());
        if (::connect(m_sock.Handle(), m_server.Raw(), SockAddr::RawSize()) != 0) {
            if (errno != EINPROGRESS && errno != EINTR)
                return fail(platform::ErrorFromErrno(errno));
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
            for (;;) {
                if (cancel->load())
                    return fail(kTimedOut);
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                      deadline - std::chrono::steady_clock::now())
                                      .count();
                if (left <= 0)
                    return fail(kTimedOut);
                if (m_sock.Wait(POLLOUT, static_cast<uint32_t>(std::min<long long>(left, kCancelSlice))))
                    break;
            }
            int err = 0;
            socklen_t len = sizeof err;
            if (getsockopt(m_sock.Handle(), SOL_SOCKET, SO_ERROR, &err, &len) != 0)
                err = errno;
            if (err != 0)
                return fail(platform::ErrorFromErrno(err));
        }
        if (!m_sock.SetBlocking(true))
            return fail(platform::GetLastError());
    }
    m_stream = std::make_unique<CSockStream>(&m_sock, false);
    return true;
}

CFtpDataConnectionPassive::Piece CFtpDataConnectionPassive::Receive(char* buffer, uint32_t size, uint32_t& got)
{
    got = 0;
    if (!m_stream) {
        m_error = ftp_errors::kInvalidStream;
        return Piece::kBroken;
    }
    if (m_sock.Recv(buffer, size, &got, m_wait) && got > 0)
        return Piece::kData;
    if (platform::GetLastError() == kPeerClosed)
        return Piece::kEnded;
    m_error = ftp_errors::kDataConnection;
    return Piece::kBroken;
}

bool CFtpDataConnectionPassive::Write(const TString& data)
{
    if (!m_stream) {
        m_error = ftp_errors::kInvalidStream;
        return false;
    }
    m_stream->write(data.c_str(), data.length());
    m_stream->flush();
    if (!m_stream->good()) {
        m_error = ftp_errors::kDataConnection;
        return false;
    }
    return true;
}

bool CFtpDataConnectionPassive::Read(int32_t count)
{
    char buffer[4096];
    uint32_t total = 0;
    while (count < 0 || total < static_cast<uint32_t>(count)) {
        const uint32_t want =
            count < 0 ? sizeof buffer : std::min<uint32_t>(sizeof buffer, static_cast<uint32_t>(count) - total);
        uint32_t got = 0;
        switch (Receive(buffer, want, got)) {
        case Piece::kData:
            m_received.Append(buffer, got);
            total += got;
            break;
        case Piece::kEnded:
            return true;
        case Piece::kBroken:
            return false;
        }
    }
    return true;
}

bool CFtpDataConnectionPassive::ReceiveToStream(std::ostream& out)
{
    char buffer[2048];
    for (;;) {
        uint32_t got = 0;
        switch (Receive(buffer, sizeof buffer, got)) {
        case Piece::kData:
            out.write(buffer, got);
            if (!out.good()) {
                m_error = ftp_errors::kFile;
                return false;
            }
            break;
        case Piece::kEnded:
            out.flush();
            if (!out.good()) {
                m_error = ftp_errors::kFile;
                return false;
            }
            return true;
        case Piece::kBroken:
            return false;
        }
    }
}

bool CFtpDataConnectionPassive::ReceiveToString(TString& out, uint32_t limit)
{
    char buffer[1024];
    TString data;
    for (;;) {
        uint32_t got = 0;
        switch (Receive(buffer, sizeof buffer, got)) {
        case Piece::kData:
            if (got > limit - data.length()) {
                m_error = ftp_errors::kDataConnection;
                return false;
            }
            data.Append(buffer, got);
            break;
        case Piece::kEnded:
            out = data;
            return true;
        case Piece::kBroken:
            return false;
        }
    }
}

bool CFtpDataConnectionPassive::Close()
{
    if (!m_stream && !m_sock.IsValid())
        return false;
    m_stream.reset();
    m_sock.Close();
    return true;
}
