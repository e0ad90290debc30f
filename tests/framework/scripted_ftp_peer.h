#pragma once
// An FTP server played by the test on loopback, for what real servers rarely do. It greets,
// records every command and answers through a handler (an empty answer takes the default:
// 331 to USER, 230 to PASS, a PASV reply naming its data listener, else 200). RETR of a
// served path sends its bytes on the data connection, then an orderly close and "226", or
// stalls until the client lets go; any other path gets "550". With DropDataConnects the
// PASV reply names a port whose connects are silently dropped, and RETR gets no answer.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/framework/loopback.h"

namespace test_peer {

class ScriptedFtpPeer {
public:
    using Handler = std::function<std::string(const std::string& command)>;

    explicit ScriptedFtpPeer(std::string greeting = "220 Ready.\r\n", Handler handler = {})
        : m_handler(std::move(handler))
    {
        m_thread = std::thread([this, greeting = std::move(greeting)] { Run(greeting); });
    }
    ~ScriptedFtpPeer()
    {
        if (m_thread.joinable())
            m_thread.join();
        if (m_filler >= 0)
            close(m_filler);
    }
    ScriptedFtpPeer(const ScriptedFtpPeer&) = delete;
    ScriptedFtpPeer& operator=(const ScriptedFtpPeer&) = delete;

    uint16_t Port() const { return m_control.Port(); }
    uint16_t DataPort()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_deaf ? m_deaf->Port() : m_dataListener.Port();
    }

    // Before the client connects: its data connects hang as on a firewalled port (the
    // listener's queue is full, so the kernel drops their SYNs).
    void DropDataConnects()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_deaf = std::make_unique<LoopbackServer>(0);
        m_filler = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(m_deaf->Port());
        if (m_filler < 0 || connect(m_filler, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
            throw std::runtime_error("cannot fill the data listener's queue");
    }
    // True once a stalling file's bytes have gone out, within the bound.
    bool WaitForStall(int timeoutMs)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_stalled; });
    }
    // True once a command starting with prefix has come, within the bound.
    bool WaitForCommand(const std::string& prefix, int timeoutMs)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
            for (const std::string& c : m_commands)
                if (c.rfind(prefix, 0) == 0)
                    return true;
            return false;
        });
    }

    void ServeFile(const std::string& path, std::string data, bool stall = false)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_files[path] = {std::move(data), stall};
    }
    // Every command, once the client has closed the connection.
    std::vector<std::string> Commands()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_commands;
    }
    // "227 ... (h1,h2,h3,h4,p1,p2)" naming the data listener's port on the given host.
    std::string PasvReply(const char* host = "127,0,0,1")
    {
        return std::string("227 Entering Passive Mode (") + host + "," + std::to_string(DataPort() / 256) + "," +
               std::to_string(DataPort() % 256) + ").\r\n";
    }

private:
    struct File {
        std::string data;
        bool stall = false;
    };

    std::string Answer(const std::string& command)
    {
        std::string reply = m_handler ? m_handler(command) : std::string();
        if (!reply.empty())
            return reply;
        if (command.rfind("USER", 0) == 0)
            return "331 Password required.\r\n";
        if (command.rfind("PASS", 0) == 0)
            return "230 Logged in.\r\n";
        if (command == "PASV")
            return PasvReply();
        return "200 OK.\r\n";
    }

    void Run(const std::string& greeting)
    {
        const int fd = m_control.Accept(10000);
        if (fd < 0)
            return;
        timeval bound{10, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
        WriteAllTo(fd, greeting);
        std::string pending;
        char buf[1024];
        for (;;) {
            const size_t end = pending.find("\r\n");
            if (end == std::string::npos) {
                const ssize_t n = read(fd, buf, sizeof buf);
                if (n <= 0)
                    break;
                pending.append(buf, static_cast<size_t>(n));
                continue;
            }
            const std::string command = pending.substr(0, end);
            pending.erase(0, end + 2);
            bool deaf = false;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_commands.push_back(command);
                deaf = m_deaf != nullptr;
            }
            m_arrived.notify_all();
            if (deaf && command.rfind("RETR ", 0) == 0)
                continue; // the client waits for a data connection that never comes
            if (command.rfind("RETR ", 0) == 0)
                Retrieve(fd, command.substr(5));
            else
                WriteAllTo(fd, Answer(command));
        }
        close(fd);
    }

    void Retrieve(int control, const std::string& path)
    {
        File file;
        bool found = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto it = m_files.find(path);
            if (it != m_files.end()) {
                file = it->second;
                found = true;
            }
        }
        const int data = m_dataListener.Accept();
        if (!found) {
            if (data >= 0)
                close(data);
            WriteAllTo(control, "550 No such file or directory.\r\n");
            return;
        }
        WriteAllTo(control, "150 Opening BINARY mode data connection.\r\n");
        if (data < 0)
            return;
        WriteAllTo(data, file.data);
        if (file.stall) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_stalled = true;
            }
            m_arrived.notify_all();
            char buf[256];
            timeval bound{10, 0};
            setsockopt(data, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
            while (read(data, buf, sizeof buf) > 0) {}
            close(data);
            return; // no final reply: the transfer never finished
        }
        close(data);
        WriteAllTo(control, "226 Transfer complete.\r\n");
    }

    LoopbackServer m_control;
    LoopbackServer m_dataListener;
    std::unique_ptr<LoopbackServer> m_deaf;
    int m_filler = -1;
    bool m_stalled = false;
    std::condition_variable m_arrived;
    Handler m_handler;
    std::mutex m_mutex;
    std::map<std::string, File> m_files;
    std::vector<std::string> m_commands;
    std::thread m_thread;
};

} // namespace test_peer
