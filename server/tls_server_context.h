#pragma once
// The servers' side of TLS: a context with a certificate and its key.
#include <openssl/ssl.h>

#include <string>

namespace server {

class TlsServerContext {
public:
    // Throws std::runtime_error when the files do not load or do not match.
    TlsServerContext(const std::string& certificateFile, const std::string& keyFile);
    ~TlsServerContext();
    TlsServerContext(const TlsServerContext&) = delete;
    TlsServerContext& operator=(const TlsServerContext&) = delete;

    SSL_CTX* Get() const { return m_ctx; }

private:
    SSL_CTX* m_ctx = nullptr;
};

} // namespace server
