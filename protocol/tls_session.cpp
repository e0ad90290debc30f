/*
 * Wraps OpenSSL for client connections on non-blocking sockets. TlsClientContext::Init prepares a
 * context with the certificates to verify against and the private key. A TlsSession then goes
 * through Reset, Bind, Handshake until it is done, Read and Write, and finally Shutdown and Free.
 * Handshake, Read and Write each make one library call and leave a failure to Classify, which
 * tells the caller to wait for the socket and call again, or that the connection is closed or
 * failed. m_broken carries a failure over to Shutdown.
 */
#include "protocol/tls_session.h"

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/sys/file_io.h"
#include "platform/sys/last_error.h"
#include "protocol/diagnostics.h"

namespace {

std::mutex& SslLock()
{
    static std::mutex lock;
    return lock;
}

// Copies the pass phrase into the library's buffer, cut to fit and always terminated.
int PassPhraseCallback(char* buffer, int size, int /*rwflag*/, void* userData)
{
    if (!buffer || size <= 0 || !userData)
        return 0;
    const char* phrase = static_cast<const char*>(userData);
    // One byte is kept for the terminator: with size 8, a phrase of 10 characters is cut to 7 and
    // the zero goes to buffer[7]. The returned length leaves the zero out.
    const int length = std::min(static_cast<int>(std::strlen(phrase)), size - 1);
    std::memcpy(buffer, phrase, static_cast<size_t>(length));
    buffer[length] = '\0';
    return length;
}

bool FileExists(const std::string& path)
{
    return ::access(path.c_str(), R_OK) == 0;
}

// OpenSSL opens the files it is named without close-on-exec: the bytes are read here instead.
constexpr size_t kMaxPemFile = 1 << 20;
using Bio = std::unique_ptr<BIO, decltype(&BIO_free)>;

// The BIO reads from the string without copying it, so the string must outlive the BIO and stay
// unchanged while it is read. Callers declare the string first, so it is destroyed last.
Bio MemoryBio(const std::string& path, std::string& bytes)
{
    if (platform::ReadFile(path, bytes, kMaxPemFile) != 0)
        return Bio(nullptr, BIO_free);
    return Bio(BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size())), BIO_free);
}

// Every certificate and revocation list of a PEM file; false when it holds no certificate.
bool LoadVerifyFile(SSL_CTX* ctx, const std::string& path)
{
    std::string bytes;
    const Bio bio = MemoryBio(path, bytes);
    STACK_OF(X509_INFO)* infos = bio ? PEM_X509_INFO_read_bio(bio.get(), nullptr, nullptr, nullptr) : nullptr;
    if (!infos)
        return false;
    // The context keeps owning the store, and the store takes its own references, so the parsed
    // list can be freed below. A rejected entry makes the result false but does not stop the loop.
    X509_STORE* store = SSL_CTX_get_cert_store(ctx);
    bool ok = true;
    int certificates = 0;
    for (int i = 0; i < sk_X509_INFO_num(infos); ++i) {
        const X509_INFO* info = sk_X509_INFO_value(infos, i);
        if (info->x509 && X509_STORE_add_cert(store, info->x509) == 1)
            ++certificates;
        else if (info->x509)
            ok = false;
        if (info->crl && X509_STORE_add_crl(store, info->crl) != 1)
            ok = false;
    }
    sk_X509_INFO_pop_free(infos, X509_INFO_free);
    return ok && certificates > 0;
}

bool LoadPrivateKeyFile(SSL_CTX* ctx, const std::string& path)
{
    std::string bytes;
    const Bio bio = MemoryBio(path, bytes);
    EVP_PKEY* key =
        bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, PassPhraseCallback, const_cast<char*>(kKeyFilePassPhrase))
            : nullptr;
    // The key is parsed by now, so the PEM text is wiped before its memory is released; the BIO
    // still points there but is not read again.
    OPENSSL_cleanse(bytes.data(), bytes.size());
    if (!key)
        return false;
    // The context takes its own reference, so this one is released whether or not the key was
    // accepted.
    const bool ok = SSL_CTX_use_PrivateKey(ctx, key) == 1;
    EVP_PKEY_free(key);
    return ok;
}

bool IsAddressLiteral(const char* host)
{
    in_addr v4;
    in6_addr v6;
    return inet_pton(AF_INET, host, &v4) == 1 || inet_pton(AF_INET6, host, &v6) == 1;
}

} // namespace

SSL_CTX* CreateSslContext(const SSL_METHOD* method)
{
    std::lock_guard<std::mutex> hold(SslLock());
    return SSL_CTX_new(method);
}

void DumpSSLErrors()
{
    const char* file = nullptr;
    const char* data = nullptr;
    int line = 0;
    int flags = 0;
    // Each call removes the oldest entry from the calling thread's queue, so this must run on the
    // thread where the failure happened. The data pointer is text only when ERR_TXT_STRING is set.
    while (const unsigned long code = ERR_get_error_all(&file, &line, nullptr, &data, &flags)) {
        char text[201];
        ERR_error_string_n(code, text, sizeof text);
        TString entry;
        entry.Format("DumpSSLErrors: %lu:%s:%s:%d:%s\n", static_cast<unsigned long>(::gettid()), text, file ? file : "",
                     line, (data && (flags & ERR_TXT_STRING)) ? data : "");
        NetworkLog(entry);
    }
}

// ---- client context ----

TlsClientContext::~TlsClientContext()
{
    SSL_CTX_free(m_ctx);
}

bool TlsClientContext::Init(const std::string& programFolder, bool verifyRequested)
{
    // Lets Init run again; freeing null does nothing. If a later step fails, the new context stays
    // in m_ctx until the next Init or the destructor.
    SSL_CTX_free(m_ctx);
    m_ctx = CreateSslContext(TLS_client_method());
    if (!m_ctx)
        return false;
    // Writes go out piece by piece as a non-blocking socket takes them.
    SSL_CTX_set_mode(m_ctx, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);

    const std::string caFile = programFolder + "/" + kCaFileName;
    const bool haveCa = FileExists(caFile);
    // A CA file turns verification on even without a request. If it does not load, Init fails
    // rather than falling back to the default paths.
    m_verify = haveCa || verifyRequested;
    if (haveCa) {
        if (!LoadVerifyFile(m_ctx, caFile))
            return false;
    } else if (m_verify) {
        SSL_CTX_set_default_verify_paths(m_ctx);
    }
    SSL_CTX_set_verify(m_ctx, m_verify ? SSL_VERIFY_PEER : SSL_VERIFY_NONE, nullptr);

    const std::string keyFile = programFolder + "/" + kKeyFileName;
    return LoadPrivateKeyFile(m_ctx, keyFile);
}

// ---- one connection ----

bool TlsSession::Reset(SSL_CTX* ctx)
{
    Free();
    m_ssl = ctx ? SSL_new(ctx) : nullptr;
    return m_ssl != nullptr;
}

bool TlsSession::Bind(int fd, const TString& host)
{
    // The descriptor stays the caller's: SSL_free does not close one set this way.
    if (!m_ssl || SSL_set_fd(m_ssl, fd) != 1)
        return false;
    const char* name = host.c_str();
    if (host.empty())
        return true;
    // The server name extension carries host names only, so an address is just matched against the
    // certificate's IP entries, while a host name is both sent and checked.
    if (IsAddressLiteral(name))
        return X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(m_ssl), name) == 1;
    return SSL_set_tlsext_host_name(m_ssl, name) == 1 && SSL_set1_host(m_ssl, name) == 1;
}

TlsSession::Step TlsSession::Classify(int result)
{
    // Must directly follow the failed call on the same thread, because SSL_get_error also consults
    // that thread's error queue.
    const int error = SSL_get_error(m_ssl, result);
    switch (error) {
    case SSL_ERROR_WANT_READ: return Step::kWantRead;
    case SSL_ERROR_WANT_WRITE: return Step::kWantWrite;
    case SSL_ERROR_ZERO_RETURN: return Step::kClosed;
    case SSL_ERROR_SYSCALL:
        // errno was zeroed before the call, so 0 means the system gave no reason, and the last
        // error keeps its earlier value.
        if (errno != 0)
            platform::SetLastErrorFromErrno(errno);
        break;
    default: break;
    }
    m_broken = true;
    return Step::kFailed;
}

TlsSession::Step TlsSession::Handshake()
{
    if (!m_ssl)
        return Step::kFailed;
    // A stale queue entry could make SSL_get_error report a failure where the call only has to
    // wait; Read and Write clear the queue for the same reason.
    ERR_clear_error();
    errno = 0;
    const int r = SSL_connect(m_ssl);
    return r == 1 ? Step::kDone : Classify(r);
}

TlsSession::Step TlsSession::Read(char* buffer, uint32_t size, uint32_t& received)
{
    received = 0;
    if (!m_ssl)
        return Step::kFailed;
    ERR_clear_error();
    errno = 0;
    size_t got = 0;
    const int r = SSL_read_ex(m_ssl, buffer, size, &got);
    if (r == 1) {
        received = static_cast<uint32_t>(got);
        return Step::kDone;
    }
    return Classify(r);
}

TlsSession::Step TlsSession::Write(const char* data, uint32_t size, uint32_t& sent)
{
    sent = 0;
    if (!m_ssl)
        return Step::kFailed;
    ERR_clear_error();
    errno = 0;
    size_t put = 0;
    // May take only part of the data, for example 16384 of 20000 bytes, one full record; the
    // caller sends the rest later. After a want step the same bytes must be offered again, though
    // they may have moved in memory.
    const int r = SSL_write_ex(m_ssl, data, size, &put);
    if (r == 1) {
        sent = static_cast<uint32_t>(put);
        return Step::kDone;
    }
    return Classify(r);
}

bool TlsSession::HasPending() const
{
    // These bytes have already left the socket, so polling it would not announce them; read them
    // before waiting.
    return m_ssl && SSL_pending(m_ssl) > 0;
}

void TlsSession::Shutdown()
{
    // OpenSSL forbids SSL_shutdown after a fatal error, and it fails during a handshake. The
    // single call sends the close notice without waiting for the peer's.
    if (m_ssl && !m_broken && SSL_is_init_finished(m_ssl))
        SSL_shutdown(m_ssl);
    ERR_clear_error();
}

void TlsSession::Free()
{
    SSL_free(m_ssl);
    m_ssl = nullptr;
    // Reset relies on this, so a new session does not inherit the old one's failure.
    m_broken = false;
}

long TlsSession::VerifyResult() const
{
    return m_ssl ? SSL_get_verify_result(m_ssl) : X509_V_OK;
}
