#pragma once
// The game link's TLS: the client context (the key file with its pass phrase, and whether the
// server is verified) and the TLS object of one connection over a non-blocking socket.
#include <openssl/ssl.h>

#include <cstdint>
#include <string>

#include "framework/tstring.h"

inline constexpr char kKeyFileName[] = "key.pem";
inline constexpr char kCaFileName[] = "ca.pem";
inline constexpr char kKeyFilePassPhrase[] = "marlwen";

// Creates a context while holding the process-wide SSL lock.
SSL_CTX* CreateSslContext(const SSL_METHOD* method);

// Writes each error queued in the library on this thread to the network log, one line each.
void DumpSSLErrors();

class TlsClientContext {
public:
    TlsClientContext() = default;
    ~TlsClientContext();
    TlsClientContext(const TlsClientContext&) = delete;
    TlsClientContext& operator=(const TlsClientContext&) = delete;

    // Creates the context and loads "key.pem" from the folder. The server is verified when
    // "ca.pem" is in the folder (it is then the only trusted issuer) or when asked (the
    // system's trusted issuers). False when the context or the key cannot be set up.
    bool Init(const std::string& programFolder, bool verifyRequested);
    bool Verifies() const { return m_verify; }
    SSL_CTX* Get() const { return m_ctx; }

private:
    SSL_CTX* m_ctx = nullptr;
    bool m_verify = false;
};

class TlsSession {
public:
    enum class Step {
        kDone,
        kWantRead, // retry once the socket is readable
        kWantWrite, // retry once the socket is writable
        kClosed, // the peer closed the TLS connection in good order
        kFailed, // any other error; the library's queue says more
    };

    TlsSession() = default;
    ~TlsSession() { Free(); }
    TlsSession(const TlsSession&) = delete;
    TlsSession& operator=(const TlsSession&) = delete;

    // A fresh object for the next connection; false when the library cannot make one.
    bool Reset(SSL_CTX* ctx);
    // Binds to the socket and names the expected host (name or address) for verification.
    bool Bind(int fd, const TString& host);
    Step Handshake();
    Step Read(char* buffer, uint32_t size, uint32_t& received);
    // Takes part of the data when the socket takes only part.
    Step Write(const char* data, uint32_t size, uint32_t& sent);
    bool HasPending() const;
    // Sends the closing alert once, without waiting for the peer's.
    void Shutdown();
    void Free();
    // The verification result of the handshake (X509_V_OK when verified or not asked).
    long VerifyResult() const;

private:
    Step Classify(int result);

    SSL* m_ssl = nullptr;
    bool m_broken = false; // after a fatal error no closing alert may be sent
};
