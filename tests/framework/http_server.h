#pragma once
// A real HTTP server (Debian's nginx, unprivileged, one process) on 127.0.0.1 serving a
// folder; pages under /ssi/ go through server-side includes, so an HTTP/1.1 request gets
// them chunked; connections kept after a page under /idle/ are closed 100 ms later; a PUT
// under /upload/ writes a file.
#include <fstream>
#include <stdexcept>
#include <string>

#include "tests/framework/child_process.h"

namespace test_peer {

class HttpServer {
public:
    explicit HttpServer(const std::string& root)
    {
        std::filesystem::create_directories(m_dir / "tmp");
        // Another process may take the free port first: then try another one.
        for (int attempt = 0; attempt < 5 && m_port == 0; ++attempt) {
            const uint16_t port = FreeLoopbackPort();
            WriteConfig(root, port);
            if (!m_process.Start(
                    {"/usr/sbin/nginx", "-e", m_dir / "error.log", "-p", m_dir.Path(), "-c", m_dir / "nginx.conf"},
                    m_dir / "stderr.log"))
                throw std::runtime_error("cannot start nginx");
            if (WaitForPort(port, m_process, 20000))
                m_port = port;
            else
                m_process.Stop();
        }
        if (m_port == 0)
            throw std::runtime_error("nginx did not start: " + ErrorLog());
    }

    uint16_t Port() const { return m_port; }

    std::string ErrorLog() const
    {
        std::ifstream in(m_dir / "error.log");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    void WriteConfig(const std::string& root, uint16_t port)
    {
        const std::string tmp = m_dir / "tmp";
        std::ofstream conf(m_dir / "nginx.conf", std::ios::trunc);
        conf << "daemon off;\nmaster_process off;\nerror_log " << (m_dir / "error.log") << " warn;\npid "
             << (m_dir / "nginx.pid") << ";\nevents { worker_connections 64; }\nhttp {\n  access_log off;\n"
             << "  client_body_temp_path " << tmp << "/body;\n  proxy_temp_path " << tmp << "/proxy;\n"
             << "  fastcgi_temp_path " << tmp << "/fastcgi;\n  uwsgi_temp_path " << tmp << "/uwsgi;\n"
             << "  scgi_temp_path " << tmp << "/scgi;\n"
             << "  types { text/html html; text/plain txt; }\n"
             << "  server {\n    listen 127.0.0.1:" << port << ";\n    root " << root << ";\n"
             << "    location /ssi/ { ssi on; ssi_types text/plain; }\n"
             << "    location /idle/ { keepalive_timeout 100ms; }\n"
             << "    location /upload/ { dav_methods PUT; }\n  }\n}\n";
    }

    ScratchFolder m_dir;
    ChildProcess m_process;
    uint16_t m_port = 0;
};

} // namespace test_peer
