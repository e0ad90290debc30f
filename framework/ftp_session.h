#pragma once
// The FTP control connection: connect, greeting, log-in, numbered commands with their
// replies, and retrieval over a passive data connection. Every operation returns a boolean
// and leaves a text in ErrorText(), empty after a success; a refused reply stays in
// LastReply().
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/event.h"
#include "framework/ftp_data.h"
#include "framework/ftp_reply.h"
#include "framework/sock.h"
#include "framework/sock_stream.h"
#include "framework/tstring.h"

class FtpSession {
public:
    static constexpr int kClosed = 0;
    static constexpr int kConnected = 1;
    static constexpr int kLoggedIn = 2;
    static constexpr int kPassive = 1;

    static constexpr uint32_t kMemoryLimit = 10240;
    static constexpr uint32_t kDataConnectWait = 380000;

    // Time-outs of the control socket.
    explicit FtpSession(uint32_t connectTimeout = 30000, uint32_t sendTimeout = 30000, uint32_t recvTimeout = 30000);
    ~FtpSession();
    FtpSession(const FtpSession&) = delete;
    FtpSession& operator=(const FtpSession&) = delete;

    void SetServer(const SockAddr& server) { m_server = server; }
    const SockAddr& Server() const { return m_server; }
    void SetUser(const TString& user) { m_user = user; }
    void SetPassword(const TString& password) { m_password = password; }
    void SetAccount(const TString& account) { m_account = account; }
    // 1 = passive, the only mode that transfers.
    void SetTransferMode(int mode) { m_mode = mode; }
    // The data connection's connect bound and the wait for each piece it receives.
    void SetDataWaits(uint32_t connectMs, uint32_t receiveMs)
    {
        m_dataConnectWait = connectMs;
        m_dataReceiveWait = receiveMs;
    }
    // Once the event is signalled every wait of the session (connects, replies, data) ends
    // at once and the operation fails. It must outlive the session's operations.
    void SetCancelEvent(const CEvtM* cancel);

    // Closes an open session first, connects, reads the greeting and, when both user name
    // and password are set, logs in.
    bool Connect();
    bool Login();
    // Sends the command word, a blank and the argument when there is one, and reads the
    // reply. An argument holding CR, LF or NUL is refused unsent.
    bool Command(int command, const TString& argument = TString());
    bool ReadReply();
    // PASV, then a data connection to the address given, on the control connection's host.
    bool OpenDataConnection();
    // The whole file, at most 10240 bytes, into out.
    bool RetrieveToMemory(const TString& path, TString& out);
    // The whole file into the local file (created or truncated; "File Error" when it cannot
    // be, or a write fails). The data connection gets three connect waits, 1 s apart. After
    // a failure the local file may hold part of the data.
    // A file may hold at most maxBytes, and never so much that less than kKeepFree stays free
    // on its disk: a server cannot fill the disk. Beyond that the transfer fails
    // ("Ftp Data connection Error"); with no room to begin with it fails before RETR
    // ("File Error").
    bool RetrieveToFile(const TString& remotePath, const std::string& localPath, uint64_t maxBytes = UINT64_MAX);
    static constexpr uint64_t kKeepFree = 64ull << 20;
    // How the free bytes of a local folder are read (tests stand in for the disk).
    using FreeSpaceProbe = std::function<std::optional<uint64_t>(const std::string& folder)>;
    void SetFreeSpaceProbe(FreeSpaceProbe probe) { m_freeSpace = std::move(probe); }
    // False when already closed. Sends no QUIT.
    bool Close();

    int State() const { return m_state; }
    bool IsOpen() const { return m_stream != nullptr && m_control != nullptr && m_control->IsValid(); }
    int ReplyCode() const { return m_replyCode; }
    const TString& LastReply() const { return m_lastReply; }
    const TString& ErrorText() const { return m_error; }

private:
    bool SendCommand(int command, const TString& argument);
    // Connects the data connection, reads the preliminary reply, lets receive() move the
    // data, then reads the final reply. Cleans up after a failure so the session stays in
    // step with the server.
    template <class Receive>
    bool Transfer(const TString& path, int connectAttempts, Receive receive);
    bool ConnectData(int attempts);
    bool Cancelled() const;
    void DropControl();
    void EndFailedTransfer();

    SockAddr m_server;
    std::unique_ptr<CSockClient> m_control;
    std::unique_ptr<CSockStream> m_stream;
    TString m_lastReply;
    std::unique_ptr<CFtpDataConnectionPassive> m_data;
    TString m_user;
    TString m_password;
    TString m_account;
    int m_mode = kPassive;
    int m_state = kClosed;
    TString m_error;

    int m_replyCode = 0;
    uint32_t m_timeouts[3];
    uint32_t m_dataConnectWait = kDataConnectWait;
    uint32_t m_dataReceiveWait = CFtpDataConnectionPassive::kReceiveWait;
    const CEvtM* m_cancel = nullptr;
    FreeSpaceProbe m_freeSpace;
};
