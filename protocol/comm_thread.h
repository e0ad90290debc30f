#pragma once
// The link to the game server: TLS unless switched off, protocol version 31, text-form
// messages behind a 4-byte length. Received type 200 goes straight back at the front of the
// queue; the link-lost notice reaches the frame on every reconnection.
#include "protocol/connection_thread.h"
#include "protocol/message_types.h"
#include "protocol/tls_session.h"

class CCommThread : public ConnectionThreadOf<CCommThread> {
public:
    static constexpr uint32_t kProtocolVersion = 31;
    // Shown once when the server's certificate fails verification: the log-in would otherwise
    // wait on "Connecting..." for good.
    static constexpr const char* kNotVerifiedText =
        "The game server could not be verified as the poker room's server.\n"
        "You have not been logged in, and your password has not been sent.\n\n"
        "Please try again later; if this goes on, reinstall the application.";

    explicit CCommThread(ConnectionFrame& frame);
    ~CCommThread() override;

    // Creates the process-wide game connection, attaches its queue for SendToCommThread and
    // starts its thread; false when one exists already or the thread does not start.
    static bool Start(ConnectionFrame& frame);
    // The process-wide game connection, or null.
    static CCommThread* Get();

protected:
    const char* LinkName() const override { return "game link"; }
    uint32_t ProtocolVersion() const override { return kProtocolVersion; }
    int32_t ConnectedMessageType() const override { return msgtype::kGameLinkUp; }
    LinkSettings LoadSettings() override;
    void OnRunStart() override;
    void OnReconnect() override;
    void PrepareSession() override;
    bool OpenSession() override;
    void CloseSession(bool graceful) override;
    void SetSplash(int status) override;
    bool CutFrames(TString& buffer) override;
    TString EncodeForWire(CQZMessage& message) override;
    void LogIdleTimeout(uint64_t idleMs) override;
    void NotifyShutdown() override;

    IoResult ReceiveSome(char* buffer, uint32_t size, uint32_t& received) override;
    IoResult SendSome(const char* data, uint32_t size, uint32_t& sent) override;
    short ReadEvents() const override { return m_readEvents; }
    short WriteEvents() const override { return m_writeEvents; }
    bool HasBufferedInput() override { return m_ssl && m_session.HasPending(); }
    const char* WriteTooLongText() const override;

private:
    void InitSSL();
    // Shows the set-up failure box and ends the thread.
    void FailSetup(const TString& text);
    // Maps a TLS step onto the transport's result; sets the events the next wait needs.
    IoResult FromStep(TlsSession::Step step, short& events);

    bool m_ssl = true;
    bool m_verifyRequested = false;
    bool m_notVerifiedShown = false;
    std::string m_programFolder;
    TlsClientContext m_context;
    TlsSession m_session;
    short m_readEvents = POLLIN;
    short m_writeEvents = POLLOUT;
};

// Stops the process-wide game connection, waits for its thread and frees it (with what is
// still queued). Call once its running flag is clear, or its blocking calls into the frame
// could wait for this thread.
void DeleteCommThread();
