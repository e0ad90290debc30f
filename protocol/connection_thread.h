#pragma once
// The machine that both server links share: connect to each address in turn, throttle the
// reconnects, exchange the version, cut received bytes into messages, write what is queued,
// close an idle link, and end with one exit message to the frame. The game link (TLS, text
// frames) and the list link (plain, binary frames) fill in the differences.
//
// The thread never sleeps in small steps: every wait is one poll() on the socket and the
// outgoing queue's signal, bounded by the next deadline of the rule it waits for. Deadlines
// come from platform::MonotonicMs, so tests drive them with the manual clock.
#include <poll.h>
#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <thread>

#include "framework/sock.h"
#include "framework/tstring.h"
#include "protocol/connection_frame.h"
#include "protocol/connection_link.h"

// What a thread is waiting for, for the wait observer.
enum class LinkWait {
    kThrottle, // the pause between two connection attempts
    kConnect, // the TCP connect
    kRetryPause, // the pause after a failed connect
    kTlsHandshake, // the TLS handshake
    kVersion, // the server's answer to the version
    kIdle, // connected: data, queued messages or the idle rule
    kWrite, // a frame that the socket does not take at once
};

// Thrown to end a thread with an exit message to the frame. Each thread class throws its own
// nested kinds (see ConnectionThreadOf).
class ConnectionExit {
public:
    explicit ConnectionExit(CommExitReason reason) : m_reason(reason) {}
    CommExitReason Reason() const { return m_reason; }

private:
    CommExitReason m_reason;
};

class ConnectionThread {
public:
    static constexpr uint32_t kThrottleMs = 5000;
    static constexpr uint32_t kConnectTimeoutMs = 10000;
    static constexpr uint32_t kRetryPauseMs = 5000;
    static constexpr uint32_t kStatusCheckEveryMs = 60000;
    static constexpr uint32_t kVersionLimitMs = 30000;
    static constexpr uint32_t kIdleLimitMs = 20000;
    static constexpr uint32_t kWriteLimitMs = 20000;
    static constexpr uint32_t kReadChunk = 4096;

    // Called before each wait with its reason and its deadline on the monotonic clock. Set it
    // before Start; it runs on the connection thread.
    using WaitObserver = std::function<void(LinkWait reason, uint64_t deadlineMs)>;

    virtual ~ConnectionThread();
    ConnectionThread(const ConnectionThread&) = delete;
    ConnectionThread& operator=(const ConnectionThread&) = delete;

    // Starts the worker thread; false when it is already started or cannot start.
    bool StartThread();
    // Sets the stopping flag and wakes the thread. Setting the link's flag alone also works,
    // but is noticed only within 5 seconds.
    void RequestStop();
    // Makes the thread look at its clock and queue again (after a manual clock moved).
    void Wake() { m_link.Queue().Signal().Set(); }
    // Waits for the thread to end. Call once IsRunning is false, or from a thread that does
    // not have to answer the thread's blocking calls into the frame.
    void Join();

    ConnectionLink& Link() { return m_link; }
    bool IsRunning() const { return m_link.IsRunning(); }
    bool IsConnected() const { return m_link.IsConnected(); }
    uint32_t ReceivedCount() const { return m_received.load(); }
    // The worker's kernel thread id (0 until it runs), for CPU measurements.
    pid_t ThreadId() const { return m_tid.load(); }

    void SetWaitObserver(WaitObserver observer) { m_observer = std::move(observer); }

protected:
    enum class IoResult { kDone, kWouldBlock, kClosed };

    explicit ConnectionThread(ConnectionFrame& frame);

    ConnectionFrame& Frame() { return m_frame; }
    bool IsStopping() const { return m_link.IsStopping(); }
    static uint64_t Now();

    // ---- what each link fills in ----
    virtual const char* LinkName() const = 0;
    virtual uint32_t ProtocolVersion() const = 0;
    // Posted to the frame after every successful handshake.
    virtual int32_t ConnectedMessageType() const = 0;
    virtual LinkSettings LoadSettings() = 0;
    // Once, before the first connection (the game link sets up TLS here).
    virtual void OnRunStart() {}
    // At the start of every pass but the first.
    virtual void OnReconnect() {}
    // Before each connection attempt (the game link makes a fresh TLS object here).
    virtual void PrepareSession() {}
    // After the TCP connect: the TLS handshake on the game link. False: lost link.
    virtual bool OpenSession() { return true; }
    // Before the socket closes; graceful when the link ends in good order.
    virtual void CloseSession(bool /*graceful*/) {}
    virtual void SetSplash(int /*status*/) {}
    // Takes whole frames from the receive buffer; false when the stream is broken.
    virtual bool CutFrames(TString& buffer) = 0;
    // The bytes of one queued message on the wire; empty when it cannot be sent.
    virtual TString EncodeForWire(CQZMessage& message) = 0;
    virtual void LogIdleTimeout(uint64_t idleMs) = 0;
    [[noreturn]] virtual void RaiseExit(CommExitReason reason) = 0;
    virtual void NotifyShutdown();
    void NotifyHardUpgrade();
    void NotifyMandatoryUpgrade();

    // The transport. The plain forms use the socket; the game link's TLS replaces them. A
    // closed result has closed the link (and logged why).
    virtual IoResult ReceiveSome(char* buffer, uint32_t size, uint32_t& received);
    virtual IoResult SendSome(const char* data, uint32_t size, uint32_t& sent);
    // Poll events the transport waits for after a would-block result.
    virtual short ReadEvents() const { return POLLIN; }
    virtual short WriteEvents() const { return POLLOUT; }
    // Bytes already decrypted that poll() cannot see.
    virtual bool HasBufferedInput() { return false; }
    // What the log says when a frame does not go out in time.
    virtual const char* WriteTooLongText() const { return "Send is taking too long. Closing socket..."; }

    // ---- shared steps ----
    // Hands a received message on: type 11 is dropped, others go to the frame.
    void Deliver(std::unique_ptr<CQZMessage> message);
    // Closes the socket and marks the link down.
    void CloseLink();
    CSockClient& Socket() { return m_sock; }
    const TString& CurrentHost() const { return m_host; }
    void CountReceived() { ++m_received; }
    uint64_t LastReadMs() const { return m_lastReadMs; }
    uint64_t LastWriteMs() const { return m_lastWriteMs; }
    uint32_t ReadCount() const { return m_readCount; }
    // Derived destructors call this first: the thread must not run into a half-destroyed
    // object.
    void StopAndJoin();

    // Waits for the socket events (0: none) or the queue's signal, until the deadline. True
    // when the socket is ready; false to re-check (woken, or the time may be up).
    bool WaitFor(LinkWait reason, short socketEvents, uint64_t deadlineMs);

private:
    enum class ConnectResult { kConnected, kStopped, kGiveUp };

    static uint32_t ThreadProc(void* self);
    void Run();
    // One connection from throttle to loss; false when the thread must end.
    bool RunPass(bool first);
    void Notify(CommExitReason reason);
    void Cleanup() noexcept;
    void LogUnexpected(const char* what);

    void FillServerList();
    TString NextServerAddress();
    bool ThrottleReconnect();
    ConnectResult Connect();
    bool ConnectTo(const TString& address);
    bool RetryPause();
    bool CheckVersion();
    void PostConnected();
    void RunConnected();
    void ReadMessages();
    bool SendQueued();
    // Writes every byte of a frame or closes the link.
    bool WriteAll(const char* data, uint32_t size);

    ConnectionFrame& m_frame;
    ConnectionLink m_link;
    std::thread m_thread;
    std::atomic<pid_t> m_tid{0};
    WaitObserver m_observer;

    CSockClient m_sock;
    TString m_host;
    TString m_buffer;
    std::deque<TString> m_servers;
    bool m_forceUpgrade = false;

    std::atomic<uint32_t> m_received{0};
    bool m_attempted = false; // false until the first connection attempt
    uint64_t m_lastAttempt = 0;
    uint64_t m_lastData = 0;
    bool m_failing = false; // in a series of failed connects
    uint64_t m_lastStatusCheck = 0;
    uint64_t m_lastReadMs = 0;
    uint64_t m_lastWriteMs = 0;
    uint32_t m_readCount = 0;
};

// Gives each link class its own three nested exit exceptions, as the frame's code names them
// (CCommThread::CAppShutdownException, CDataCommThread::CAppShutdownException, ...).
template <class Owner>
class ConnectionThreadOf : public ConnectionThread {
public:
    class CAppShutdownException : public ConnectionExit {
    public:
        CAppShutdownException() : ConnectionExit(CommExitReason::kShutdown) {}
    };
    class CAppHardUpgradeException : public ConnectionExit {
    public:
        CAppHardUpgradeException() : ConnectionExit(CommExitReason::kHardUpgrade) {}
    };
    class CAppMandatoryUpgradeException : public ConnectionExit {
    public:
        CAppMandatoryUpgradeException() : ConnectionExit(CommExitReason::kMandatoryUpgrade) {}
    };

protected:
    using ConnectionThread::ConnectionThread;

    [[noreturn]] void RaiseExit(CommExitReason reason) override
    {
        switch (reason) {
        case CommExitReason::kShutdown: throw CAppShutdownException();
        case CommExitReason::kHardUpgrade: throw CAppHardUpgradeException();
        case CommExitReason::kMandatoryUpgrade: break;
        }
        throw CAppMandatoryUpgradeException();
    }
};
