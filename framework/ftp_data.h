#pragma once
// FTP data connections. Only the server's orderly close ends a transfer: a receive that
// times out, a reset and a failed write are errors, never the end of the file.
#include <cstdint>
#include <iosfwd>
#include <memory>

#include "framework/sock.h"
#include "framework/sock_stream.h"
#include "framework/tstring.h"

class CFtpDataConnection {
public:
    virtual ~CFtpDataConnection() = default;

    virtual bool Write(const TString& data) = 0;
    // Up to count bytes (-1: until the server closes) into Received().
    virtual bool Read(int32_t count) = 0;
    // False as soon as more than limit bytes have come; what came so far is in out.
    virtual bool ReceiveToStream(std::ostream& out, uint64_t limit) = 0;
    // False as soon as more than limit bytes have come.
    virtual bool ReceiveToString(TString& out, uint32_t limit) = 0;
    virtual bool Close() = 0;

    const TString& Received() const { return m_received; }
    const TString& ErrorText() const { return m_error; }

protected:
    TString m_received;
    TString m_error;
};

class CFtpDataConnectionPassive : public CFtpDataConnection {
public:
    static constexpr uint32_t kSocketTimeout = 30000;
    static constexpr uint32_t kReceiveWait = 10000;

    explicit CFtpDataConnectionPassive(const SockAddr& server);
    ~CFtpDataConnectionPassive() override;

    // Connects within the time.
    bool Connect(uint32_t timeoutMs);
    // Once signalled, the connect and every receive end at once; null: none.
    void SetCancelEvent(const CEvtM* cancel) { m_sock.SetCancelEvent(cancel); }
    bool IsConnected() const { return m_stream != nullptr; }
    const SockAddr& Server() const { return m_server; }
    // How long each receive waits for more data.
    void SetReceiveWait(uint32_t ms) { m_wait = ms; }

    bool Write(const TString& data) override;
    bool Read(int32_t count) override;
    bool ReceiveToStream(std::ostream& out, uint64_t limit) override;
    bool ReceiveToString(TString& out, uint32_t limit) override;
    bool Close() override;

private:
    enum class Piece { kData, kEnded, kBroken };
    Piece Receive(char* buffer, uint32_t size, uint32_t& got);

    SockAddr m_server;
    CSockClient m_sock{kSocketTimeout, kSocketTimeout, kSocketTimeout};
    std::unique_ptr<CSockStream> m_stream;
    uint32_t m_wait = kReceiveWait;
};
