/*
 * Turns text into IPv4 addresses and ports in network order. SockAddr::Resolve and
 * SockAddrList::Resolve share ResolveAll, which takes a dotted address without a lookup and asks
 * getaddrinfo for other names; the first keeps one result, the second the whole list for Pick.
 * SplitHostPort cuts host:port text and leaves the port part to ParsePort.
 */
#include "framework/sock_addr.h"

#include "platform/sys/clock.h"
#include "platform/sys/last_error.h"

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <netdb.h>
#include <string>

namespace {

constexpr uint32_t kHostNotFound = 11001;
constexpr uint32_t kTryAgain = 11002;
constexpr uint32_t kNoRecovery = 11003;
constexpr uint32_t kNoData = 11004;

uint32_t ResolverError(int rc)
{
    switch (rc) {
    case EAI_NONAME: return kHostNotFound;
    case EAI_AGAIN: return kTryAgain;
#ifdef EAI_NODATA
    case EAI_NODATA: return kNoData;
#endif
#ifdef EAI_ADDRFAMILY
    case EAI_ADDRFAMILY: return kNoData;
#endif
    // The real cause is in errno here, so no call that changes it may come between getaddrinfo and
    // this read.
    case EAI_SYSTEM: return platform::ErrorFromErrno(errno);
    default: return kNoRecovery;
    }
}

bool ResolveAll(const char* host, SockPort port, std::vector<SockAddr>& out)
{
    out.clear();
    if (!host || !*host) {
        platform::SetLastError(kHostNotFound);
        return false;
    }
    if (std::strlen(host) >= SockLib::kMaxHostLength) {
        platform::SetLastError(kNoRecovery);
        return false;
    }
    in_addr dotted{};
    if (inet_pton(AF_INET, host, &dotted) == 1) {
        out.emplace_back(InAddr{dotted.s_addr}, port);
        platform::SetLastError(0);
        return true;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Without a socket type getaddrinfo can list an address once for each type, and the duplicates
    // would skew Count and Pick.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (const int rc = getaddrinfo(host, nullptr, &hints, &list); rc != 0) {
        platform::SetLastError(ResolverError(rc));
        return false;
    }
    for (const addrinfo* a = list; a; a = a->ai_next)
        if (a->ai_family == AF_INET)
            out.emplace_back(InAddr{reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr.s_addr}, port);
    freeaddrinfo(list);
    platform::SetLastError(out.empty() ? kNoData : 0);
    return !out.empty();
}

} // namespace

SockAddr::SockAddr() : m_addr{}
{
    m_addr.sin_family = AF_INET;
}

SockAddr::SockAddr(InAddr address, SockPort port) : SockAddr()
{
    m_addr.sin_addr.s_addr = address.value;
    m_addr.sin_port = port.value;
}

bool SockAddr::Resolve(const char* host, SockPort port)
{
    // Resolved into a separate list so that a failed lookup leaves this address as it was; a
    // SockAddrList, in contrast, is left empty.
    std::vector<SockAddr> all;
    if (!ResolveAll(host, port, all))
        return false;
    *this = all.front();
    return true;
}

bool SockAddrList::Resolve(const char* host, SockPort port)
{
    return ResolveAll(host, port, m_addrs);
}

bool SockAddrList::Pick(int32_t n, SockAddr& out) const
{
    if (m_addrs.empty())
        return false;
    // The empty list is ruled out above, since the modulo would divide by zero. At tick 1003 with
    // 4 addresses, -1 picks 3; other negative values turn into huge indexes and are refused.
    const uint32_t i = n == -1 ? platform::TickCount() % Count() : static_cast<uint32_t>(n);
    if (i >= Count())
        return false;
    out = m_addrs[i];
    return true;
}

namespace SockLib {

bool Startup()
{
    std::signal(SIGPIPE, SIG_IGN);
    return true;
}

void Cleanup()
{}

SockPort ParsePort(const char* text)
{
    const char* p = text ? text : "";
    while (*p == ' ' || *p == '\t')
        ++p;
    uint32_t value = 0;
    bool digits = false;
    bool overflow = false;
    for (; *p >= '0' && *p <= '9'; ++p) {
        digits = true;
        value = value * 10 + static_cast<uint32_t>(*p - '0');
        if (value > 0xFFFF) {
            overflow = true; // a port out of range is refused, not folded into range
            // Pinning the value keeps long digit strings from wrapping back into range: after
            // 70000 it is 65536, and one more digit gives at least 655360, again above the limit.
            value = 0xFFFF + 1;
        }
    }
    if (digits) {
        platform::SetLastError(overflow ? 111 : 0);
        return overflow ? SockPort{} : SockPort::FromHost(static_cast<uint16_t>(value));
    }
    // Stays set even when the service name is found, so the last error tells a name from a number.
    platform::SetLastError(38);
    if (!text || !*text)
        return {};
    servent entry{};
    servent* found = nullptr;
    char buf[1024];
    if (getservbyname_r(text, "tcp", &entry, buf, sizeof buf, &found) == 0 && found)
        return {static_cast<uint16_t>(found->s_port)};
    return {};
}

bool SplitHostPort(const char* text, int32_t length, uint32_t& hostLength, SockPort& port, SockPort defaultPort)
{
    const size_t len = length < 0 ? std::strlen(text) : static_cast<size_t>(length);
    const char* colon = static_cast<const char*>(std::memchr(text, ':', len));
    if (!colon) {
        hostLength = static_cast<uint32_t>(len);
        port = defaultPort;
        return true;
    }
    const size_t host = static_cast<size_t>(colon - text);
    if (host < 1 || host > kMaxHostLength) {
        platform::SetLastError(kNoRecovery);
        return false;
    }
    hostLength = static_cast<uint32_t>(host);
    // Copied because the text may go on past length, while ParsePort needs a terminating zero. A
    // bad port doesn't fail the split: "host:" gives port 0 and last error 38.
    port = ParsePort(std::string(colon + 1, len - host - 1).c_str());
    return true;
}

bool ResolveAddress(const char* host, SockPort port, SockAddr& out)
{
    return out.Resolve(host, port);
}

} // namespace SockLib
