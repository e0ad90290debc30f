#pragma once
// One client connection as a scripted server sees it. Every step is a blocking call with a
// bound, made from the test's thread while the client runs in its own; a step that does not
// happen in time returns false. A stall is scripted by not calling anything.
#include <openssl/ssl.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/message.h"

namespace server {

class TlsServerContext;

inline constexpr uint32_t kWaitMs = 10000;

class Peer {
public:
    // Takes the connected descriptor.
    explicit Peer(int fd);
    ~Peer();
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // The server's side of the TLS handshake; false when the client leaves or fails it.
    bool StartTls(TlsServerContext& tls, uint32_t timeoutMs = kWaitMs);

    bool Send(std::string_view bytes, uint32_t timeoutMs = kWaitMs);
    // Appends exactly n bytes to out.
    bool Read(size_t n, std::string& out, uint32_t timeoutMs = kWaitMs);

    // The client's 4-byte version.
    bool ReadVersion(uint32_t& version, uint32_t timeoutMs = kWaitMs);
    // Both, when the version is the expected one; with `after`, those bytes go out in the
    // same write as the status.
    bool Handshake(uint32_t expectedVersion, uint32_t status, std::string_view after = {},
                   uint32_t timeoutMs = kWaitMs);
    static std::string StatusBytes(uint32_t status);

    // Game server frames: the text form behind a 4-byte length.
    bool SendText(const CQZMessage& message);
    bool ExpectTextBody(std::string& body, uint32_t timeoutMs = kWaitMs);
    bool ExpectText(CQZMessage& message, uint32_t timeoutMs = kWaitMs);

    // List server frames: the 13-byte header and the body.
    bool SendBinary(uint32_t type, std::string_view body, bool compress = false);
    bool ExpectBinary(uint32_t& type, std::string& body, uint32_t timeoutMs = kWaitMs);

    // Closes at once, without a TLS closing alert.
    void Drop();
    // True when the client closes its end within the bound (what it sends meanwhile is read
    // and thrown away).
    bool WaitClosed(uint32_t timeoutMs = kWaitMs);

private:
    // > 0 bytes, 0 closed by the client, -1 nothing in time or an error.
    long ReadSome(char* buffer, size_t size, uint64_t deadlineMs);
    bool WaitFd(short events, uint64_t deadlineMs);

    int m_fd = -1;
    SSL* m_ssl = nullptr;
};

} // namespace server
