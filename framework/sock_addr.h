#pragma once
// IPv4 socket addresses, host:port parsing and name resolution.
#include <cstdint>
#include <netinet/in.h>
#include <vector>

// Both hold their value in network order.
struct InAddr {
    uint32_t value = 0;
};
struct SockPort {
    uint16_t value = 0;
    static SockPort FromHost(uint16_t port) { return {htons(port)}; }
    uint16_t HostOrder() const { return ntohs(value); }
};

class SockAddr {
public:
    SockAddr();
    SockAddr(InAddr address, SockPort port);

    // A dotted IPv4 address as it stands, else the host name's first address. False with the
    // last error set (11001 host not found, 11002 try again, 11003 no recovery, 11004 no
    // address) when it cannot be resolved.
    bool Resolve(const char* host, SockPort port);

    InAddr Address() const { return {m_addr.sin_addr.s_addr}; }
    SockPort Port() const { return {m_addr.sin_port}; }
    const sockaddr* Raw() const { return reinterpret_cast<const sockaddr*>(&m_addr); }
    static constexpr socklen_t RawSize() { return sizeof(sockaddr_in); }

private:
    sockaddr_in m_addr;
};

class SockAddrList {
public:
    bool Resolve(const char* host, SockPort port);
    uint32_t Count() const { return static_cast<uint32_t>(m_addrs.size()); }
    // Address n, or for n = -1 the one at (tick count modulo count), so that repeated
    // connects spread over a host's addresses. False when there is no such address.
    bool Pick(int32_t n, SockAddr& out) const;

private:
    std::vector<SockAddr> m_addrs;
};

namespace SockLib {

constexpr uint32_t kMaxHostLength = 256;

// Makes the process safe for sockets: a peer that closes never raises SIGPIPE.
bool Startup();
void Cleanup();

// Splits at the first ':'. Without one the whole text is the host and the port is the
// default; with one, the host part must be 1 to 256 characters (else 11003) and the rest is
// parsed by ParsePort. length -1 means up to the terminating zero.
[[nodiscard]] bool SplitHostPort(const char* text, int32_t length, uint32_t& hostLength, SockPort& port,
                                 SockPort defaultPort);

// A decimal port (last error 38 without digits, 111 above 65535, else 0), else a service
// name from the system's services table, else 0. Network order.
SockPort ParsePort(const char* text);

bool ResolveAddress(const char* host, SockPort port, SockAddr& out);

} // namespace SockLib
