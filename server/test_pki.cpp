/*
 * Makes new keys and certificates and writes them to a folder for TLS tests: a good server
 * certificate, one from a CA that is not written out, one for another host name, and a lone client
 * key. The CA comes first because it signs two of the others. Failures caught by Require are
 * thrown as runtime_error. The folder must already exist.
 */
#include "server/test_pki.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>

namespace server {
namespace {

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509* c) const { X509_free(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

void Require(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string("MakeTestPki: ") + what);
}

Key NewKey()
{
    Key key(EVP_EC_gen("P-256"));
    Require(key != nullptr, "key generation");
    return key;
}

void AddExtension(X509* cert, X509V3_CTX* ctx, int nid, const char* value)
{
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, ctx, nid, value);
    Require(ext != nullptr, "extension");
    // The certificate takes a copy, so the extension is still ours to free.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// A certificate for the key, signed by the issuer (itself when issuer is null).
Cert NewCert(const char* commonName, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey, const char* altNames)
{
    // Grows with each certificate in the process, since an issuer must not use one serial number
    // twice.
    static long serial = 1;
    Cert cert(X509_new());
    Require(cert != nullptr, "certificate");
    X509* x = cert.get();
    // The field counts from zero, so 2 means version 3, which extensions need.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), serial++);
    // Starting an hour back allows for a clock that runs slightly behind.
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 30L * 24 * 3600);
    X509_set_pubkey(x, key);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509_set_issuer_name(x, issuer ? X509_get_subject_name(issuer) : name);

    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The "hash" extension below is worked out from this subject's public key, so the key must be
    // set before.
    X509V3_set_ctx(&ctx, issuer ? issuer : x, x, nullptr, nullptr, 0);
    // Missing alternative names make it a CA certificate, with signing rights and no server use.
    const bool ca = altNames == nullptr;
    AddExtension(x, &ctx, NID_basic_constraints, ca ? "critical,CA:TRUE" : "CA:FALSE");
    AddExtension(x, &ctx, NID_key_usage, ca ? "critical,keyCertSign,cRLSign" : "critical,digitalSignature");
    AddExtension(x, &ctx, NID_subject_key_identifier, "hash");
    if (!ca) {
        AddExtension(x, &ctx, NID_ext_key_usage, "serverAuth");
        AddExtension(x, &ctx, NID_subject_alt_name, altNames);
    }
    // Signed last, because the signature covers all that was set above. X509_sign returns the
    // signature's size, or 0 on failure.
    Require(X509_sign(x, issuerKey ? issuerKey : key, EVP_sha256()) > 0, "signing");
    return cert;
}

FILE* OpenPrivate(const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "wbe");
    Require(f != nullptr, "cannot write a file");
    // Set before anything is written, and whatever the umask or an older file's mode, so only the
    // owner can read the contents.
    fchmod(fileno(f), 0600);
    return f;
}

void WriteCert(const std::string& path, X509* cert)
{
    FILE* f = OpenPrivate(path);
    const bool ok = PEM_write_X509(f, cert) == 1;
    // Closed before the check, since Require may throw and the file would stay open.
    std::fclose(f);
    Require(ok, "writing a certificate");
}

void WriteKey(const std::string& path, EVP_PKEY* key, const char* passPhrase = nullptr)
{
    FILE* f = OpenPrivate(path);
    // Without a pass phrase there is no cipher and the key is written in the clear. With no
    // callback given, OpenSSL takes the last argument as the pass phrase itself.
    const bool ok = PEM_write_PrivateKey(f, key, passPhrase ? EVP_aes_256_cbc() : nullptr, nullptr, 0, nullptr,
                                         const_cast<char*>(passPhrase)) == 1;
    std::fclose(f);
    Require(ok, "writing a key");
}

} // namespace

TestPki MakeTestPki(const std::string& folder, const char* passPhrase)
{
    constexpr char kLoopbackNames[] = "DNS:localhost,IP:127.0.0.1";
    TestPki pki;
    pki.caFile = folder + "/ca.pem";
    pki.serverCert = folder + "/server.pem";
    pki.serverKey = folder + "/server-key.pem";
    pki.rogueCert = folder + "/rogue.pem";
    pki.rogueKey = folder + "/rogue-key.pem";
    pki.wrongNameCert = folder + "/elsewhere.pem";
    pki.wrongNameKey = folder + "/elsewhere-key.pem";
    pki.clientKey = folder + "/key.pem";

    Key caKey = NewKey();
    Cert ca = NewCert("Test Room CA", caKey.get(), nullptr, nullptr, nullptr);
    WriteCert(pki.caFile, ca.get());

    Key serverKey = NewKey();
    // The temporary certificate lives until the whole statement ends, so its raw pointer is valid
    // while it is written.
    WriteCert(pki.serverCert, NewCert("localhost", serverKey.get(), ca.get(), caKey.get(), kLoopbackNames).get());
    WriteKey(pki.serverKey, serverKey.get());

    Key rogueCaKey = NewKey();
    // This CA is never saved, so a client that trusts only ca.pem refuses its certificate although
    // the names fit.
    Cert rogueCa = NewCert("Unknown CA", rogueCaKey.get(), nullptr, nullptr, nullptr);
    Key rogueKey = NewKey();
    WriteCert(pki.rogueCert,
              NewCert("localhost", rogueKey.get(), rogueCa.get(), rogueCaKey.get(), kLoopbackNames).get());
    WriteKey(pki.rogueKey, rogueKey.get());

    Key otherKey = NewKey();
    // The reverse case: the chain leads to the trusted CA, but the name doesn't match localhost.
    WriteCert(pki.wrongNameCert,
              NewCert("elsewhere.invalid", otherKey.get(), ca.get(), caKey.get(), "DNS:elsewhere.invalid").get());
    WriteKey(pki.wrongNameKey, otherKey.get());

    Key clientKey = NewKey();
    // The only key that takes the pass phrase; the server keys are written without one.
    WriteKey(pki.clientKey, clientKey.get(), passPhrase);
    return pki;
}

} // namespace server
