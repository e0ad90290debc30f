/*
 * Loads a certificate chain and its PEM key into an OpenSSL server context that the object owns
 * until it is destroyed.
 */
#include "server/tls_server_context.h"

#include <stdexcept>

namespace server {

TlsServerContext::TlsServerContext(const std::string& certificateFile, const std::string& keyFile)
{
    m_ctx = SSL_CTX_new(TLS_server_method());
    if (!m_ctx)
        throw std::runtime_error("TlsServerContext: no context");
    // A retried write may pass the same bytes from another address.
    SSL_CTX_set_mode(m_ctx, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    if (SSL_CTX_use_certificate_chain_file(m_ctx, certificateFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(m_ctx, keyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(m_ctx) != 1) {
        // The destructor does not run when the constructor throws, so the context is freed here.
        SSL_CTX_free(m_ctx);
        throw std::runtime_error("TlsServerContext: cannot load " + certificateFile);
    }
}

TlsServerContext::~TlsServerContext()
{
    SSL_CTX_free(m_ctx);
}

} // namespace server
