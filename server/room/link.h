#pragma once
// One client connection of the room, plain or TLS, on a non-blocking socket. Every wait also
// watches the room's stop descriptor, so a stopping room never waits for a client.
#include <openssl/ssl.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace room {

class Link {
public:
    // Takes the connected descriptor; stopFd becomes readable when the room stops.
    Link(int fd, int stopFd);
    ~Link();
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    // A descriptor (an eventfd) that ends a Read's wait early when it becomes readable; Read
    // then empties it and returns kTimeout.
    void SetWake(int wakeFd) { m_wakeFd = wakeFd; }

    // The server's side of the TLS handshake; false when the client leaves or fails it.
    bool AcceptTls(SSL_CTX* context, uint32_t timeoutMs);

    enum class ReadResult { kData, kTimeout, kClosed, kStopped };
    // Appends what has arrived, waiting at most timeoutMs for the first byte.
    ReadResult Read(std::string& buffer, uint32_t timeoutMs);
    // Writes everything; false when the client is gone, the room stops or the bound passes.
    bool Send(std::string_view bytes, uint32_t timeoutMs);

private:
    enum class Wait { kReady, kTimeout, kStopped, kWoken };
    Wait WaitFor(short events, uint64_t deadlineMs, bool wake = false);

    int m_fd = -1;
    int m_stopFd = -1;
    int m_wakeFd = -1;
    SSL* m_ssl = nullptr;
    bool m_broken = false; // after a fatal error no closing alert may be sent
};

} // namespace room
