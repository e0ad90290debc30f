#pragma once
// Certificates made when a test runs, so that nothing secret is kept in the repository: a CA
// that the client trusts, server certificates for loopback (one from that CA, one from a CA
// nobody trusts, one from the trusted CA for another host) and the client's pass-phrase
// protected "key.pem".
#include <string>

namespace server {

struct TestPki {
    std::string caFile; // the trusted CA's certificate ("ca.pem")
    std::string serverCert, serverKey; // trusted CA; "localhost" and 127.0.0.1
    std::string rogueCert, rogueKey; // an untrusted CA; the same names
    std::string wrongNameCert, wrongNameKey; // trusted CA; another host only
    std::string clientKey; // "key.pem", encrypted with the pass phrase
};

// Writes the files into the folder (which must exist). Throws std::runtime_error when the
// library fails.
TestPki MakeTestPki(const std::string& folder, const char* passPhrase);

} // namespace server
