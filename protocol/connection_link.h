#pragma once
// What a connection thread shares with the threads that send through it: three flags, each
// written by one side and read by the other without a lock, and the outgoing queue. A
// connection object owns one and attaches it for the senders while it exists.
#include <atomic>
#include <memory>

#include "protocol/message.h"
#include "protocol/outgoing_queue.h"

class ConnectionLink {
public:
    // A connection counts as running from its creation until its thread has cleaned up.
    ConnectionLink() = default;
    // Frees what is still queued and reports the count to the debug output.
    ~ConnectionLink();
    ConnectionLink(const ConnectionLink&) = delete;
    ConnectionLink& operator=(const ConnectionLink&) = delete;

    bool IsStopping() const { return m_stopping.load(); }
    void SetStopping(bool on) { m_stopping.store(on); }
    bool IsConnected() const { return m_connected.load(); }
    void SetConnected(bool on) { m_connected.store(on); }
    bool IsRunning() const { return m_running.load(); }
    void SetRunning(bool on) { m_running.store(on); }

    OutgoingQueue& Queue() { return m_queue; }

private:
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_connected{false};
    std::atomic<bool> m_running{true};
    OutgoingQueue m_queue;
};

// The game and the list connection for the senders (null: that connection does not exist).
// Attaching null waits for any send under way, so the link may be destroyed right after.
void AttachCommLink(ConnectionLink* link);
void AttachDataCommLink(ConnectionLink* link);

// Queues a message for the game server: only while the connection exists, runs and is not
// stopping, and with needLogin only while it is connected. Log-in (63) and the echo (200) go
// to the front, everything else to the back. A message not queued is freed; false then.
bool SendToCommThread(std::unique_ptr<CQZMessage> message, bool needLogin);
// The same for the list server; every type goes to the back.
bool SendToDataCommThread(std::unique_ptr<CQZMessage> message, bool needLogin);
