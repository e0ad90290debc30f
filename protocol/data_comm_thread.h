#pragma once
// The link to the list server: plain TCP, protocol version 32, binary frames behind the
// 13-byte header. Everything else works as on the game link.
#include "protocol/connection_thread.h"
#include "protocol/message_types.h"

class CDataCommThread : public ConnectionThreadOf<CDataCommThread> {
public:
    static constexpr uint32_t kProtocolVersion = 32;

    explicit CDataCommThread(ConnectionFrame& frame);
    ~CDataCommThread() override;

    // Creates the process-wide list connection, attaches its queue for SendToDataCommThread
    // and starts its thread; false when one exists already or the thread does not start.
    static bool Start(ConnectionFrame& frame);
    static CDataCommThread* Get();
    // Stops the process-wide list connection, waits for its thread and frees it. Call once
    // its running flag is clear (see DeleteCommThread).
    static void Destroy();

protected:
    const char* LinkName() const override { return "list link"; }
    uint32_t ProtocolVersion() const override { return kProtocolVersion; }
    int32_t ConnectedMessageType() const override { return msgtype::kListLinkUp; }
    LinkSettings LoadSettings() override { return Frame().ListLinkSettings(); }
    bool CutFrames(TString& buffer) override;
    TString EncodeForWire(CQZMessage& message) override;
    void LogIdleTimeout(uint64_t idleMs) override;
};
