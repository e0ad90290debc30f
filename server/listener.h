#pragma once
// A scripted server's listening socket on 127.0.0.1 and a port the system picks.
#include <cstdint>
#include <memory>

#include "framework/tstring.h"
#include "server/peer.h"

namespace server {

class TlsServerContext;

class Listener {
public:
    // Throws std::runtime_error when the socket cannot listen.
    Listener();
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    uint16_t Port() const { return m_port; }
    // "127.0.0.1:<port>", as the client's server list holds it.
    TString Address() const;

    // The next connection, or null when none comes within the bound.
    std::unique_ptr<Peer> Accept(uint32_t timeoutMs = kWaitMs);
    // The same, past the server's side of the TLS handshake.
    std::unique_ptr<Peer> AcceptTls(TlsServerContext& tls, uint32_t timeoutMs = kWaitMs);
    // Stops listening: connections are refused from here on.
    void Close();

private:
    int m_fd = -1;
    uint16_t m_port = 0;
};

} // namespace server
