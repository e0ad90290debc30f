#pragma once
// A real FTP server (Debian's pyftpdlib) on 127.0.0.1 and a port of its own choosing,
// serving a folder read-only to one user.
#include <fstream>
#include <stdexcept>
#include <string>

#include "tests/framework/child_process.h"

namespace test_peer {

class FtpServer {
public:
    FtpServer(const std::string& home, const std::string& user, const std::string& password)
    {
        // Failed log-ins are answered at once (the library delays them by default).
        static const char kScript[] = R"(
import logging, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
logging.basicConfig(level=logging.ERROR)
auth = DummyAuthorizer()
auth.add_user(sys.argv[2], sys.argv[3], sys.argv[1], perm='elr')
FTPHandler.authorizer = auth
FTPHandler.auth_failed_timeout = 0
server = FTPServer(('127.0.0.1', 0), FTPHandler)
print('PORT', server.address[1], flush=True)
server.serve_forever()
)";
        if (!m_process.Start({"/usr/bin/python3", "-c", kScript, home, user, password}, m_logs / "ftp.err"))
            throw std::runtime_error("cannot start the FTP server");
        std::string line;
        if (!m_process.ReadLine(line, 20000) || line.rfind("PORT ", 0) != 0)
            throw std::runtime_error("the FTP server did not start: " + ErrorLog());
        m_port = static_cast<uint16_t>(std::stoi(line.substr(5)));
    }

    uint16_t Port() const { return m_port; }
    // Ends the server: later connects are refused.
    void Stop() { m_process.Stop(); }

    std::string ErrorLog() const
    {
        std::ifstream in(m_logs / "ftp.err");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    ScratchFolder m_logs;
    ChildProcess m_process;
    uint16_t m_port = 0;
};

} // namespace test_peer
