/*
 * Runs the data side of an FTP transfer over a socket that connects out to the server. Connect
 * makes the stream, whose presence marks the connection as open; without it Receive and Write
 * fail. The reading methods loop over Receive, which sorts each result into data, orderly end or
 * failure, and each has its own target and bound for the bytes. A failure leaves its text in
 * m_error.
 */
#include "framework/ftp_data.h"

#include <algorithm>
#include <ostream>

#include "framework/ftp_reply.h"
#include "platform/sys/last_error.h"

namespace {

constexpr uint32_t kPeerClosed = 10057;

} // namespace

CFtpDataConnectionPassive::CFtpDataConnectionPassive(const SockAddr& server) : m_server(server)
{
    m_sock.SetPeer(server);
}

CFtpDataConnectionPassive::~CFtpDataConnectionPassive()
{
    Close();
}

bool CFtpDataConnectionPassive::Connect(uint32_t timeoutMs)
{
    m_error.Clear();
    if (m_stream)
        return true;
    if (!m_sock.Connect(timeoutMs)) {
        m_error = ftp_errors::kDataConnection;
        return false;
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
    // Recv brought no data. The error code alone tells the server's orderly close from other
    // failures, so nothing that could change it may run between Recv and this line.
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

// Adds to what earlier calls received, as nothing here clears m_received. An end before count
// bytes is still a success, so a caller that needs them all has to check the length.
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
        case Piece::kEnded: return true;
        case Piece::kBroken: return false;
        }
    }
    return true;
}

bool CFtpDataConnectionPassive::ReceiveToStream(std::ostream& out, uint64_t limit)
{
    char buffer[2048];
    uint64_t total = 0;
    for (;;) {
        uint32_t got = 0;
        switch (Receive(buffer, sizeof buffer, got)) {
        case Piece::kData:
            // total never exceeds limit, so the subtraction cannot wrap. With a limit of 3000, a
            // first piece of 2048 leaves room for 952; a piece that goes over is not written, not
            // even in part.
            if (got > limit - total) {
                m_error = ftp_errors::kDataConnection;
                return false;
            }
            total += got;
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
        case Piece::kBroken: return false;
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
        // out changes only here, so a failed transfer leaves the caller's text as it was.
        case Piece::kEnded: out = data; return true;
        case Piece::kBroken: return false;
        }
    }
}

bool CFtpDataConnectionPassive::Close()
{
    if (!m_stream && !m_sock.IsValid())
        return false;
    // The stream was given the socket's address, so it goes first.
    m_stream.reset();
    m_sock.Close();
    return true;
}
