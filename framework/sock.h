#pragma once
// TCP (and UDP) sockets in four layers: the handle, timed waits on its events, send and
// receive with time-outs, and a client connect with a time-out. Operations return false and
// leave the error as the thread's last error (10060 timed out, 10057 peer closed, 10061
// refused, ...). A time-out leaves the socket open; any other failure closes it, so a
// caller tells a lost link by the socket being invalid. Descriptors are close-on-exec and
// sends never raise SIGPIPE.
#include <cstdint>

#include "framework/event.h"
#include "framework/sock_addr.h"
#include "framework/tstring.h"

class CSockHandle {
public:
    static constexpr int kUnknown = 0;
    static constexpr int kStream = 1;
    static constexpr int kDatagram = 2;

    explicit CSockHandle(int type = kStream) : m_type(type) {}
    virtual ~CSockHandle();
    CSockHandle(const CSockHandle&) = delete;
    CSockHandle& operator=(const CSockHandle&) = delete;

    virtual bool Create();
    virtual void Close();
    // Adopts an open descriptor (closing any held one); an unknown type is read from it.
    virtual bool Attach(int fd);

    int Handle() const { return m_fd; }
    bool IsValid() const { return m_fd >= 0; }
    int Type() const { return m_type; }
    // false: non-blocking, with read and write events selected for Wait; true: blocking.
    virtual bool SetBlocking(bool blocking);

protected:
    // Closes at once without lingering, sets the last error and returns false.
    bool Fail(uint32_t code);

    int m_fd = -1;
    int m_type;
    bool m_blocking = true;
};

class CSockTimed : public CSockHandle {
public:
    using CSockHandle::CSockHandle;

    bool SetBlocking(bool blocking) override;
    // Waits for events (poll bits) on the socket; false on time-out. A failed wait throws
    // os_error "CKernel::WaitHelper" through the error convention.
    bool Wait(short events, uint32_t timeoutMs);
    short SelectedEvents() const { return m_selected; }
    // While the event is signalled every wait of this socket (connect, send, receive) ends at
    // once with the last error 995 instead of running out its time; null: none. The event
    // must outlive the socket's waits.
    void SetCancelEvent(const CEvtM* cancel) { m_cancel = cancel; }

protected:
    // The last error after a failed Wait: aborted by the cancel event, else timed out.
    static uint32_t WaitFailure();

    short m_selected = 0;
    short m_events = 0;
    const CEvtM* m_cancel = nullptr;
};

class CSock : public CSockTimed {
public:
    static constexpr uint32_t kNoLimit = 0xFFFFFFFFu;

    explicit CSock(uint32_t sendTimeout = 30000, uint32_t recvTimeout = 30000, int type = kStream);

    bool Create() override;
    // A stored time-out of 0 waits without limit.
    bool SetSendTimeout(uint32_t ms);
    bool SetRecvTimeout(uint32_t ms);
    uint32_t RecvTimeout() const { return m_recvTimeout; }

    // Sends every byte or fails: partial writes go on until all is out or the time-out (0 =
    // the stored one) ends. A time-out after part of the data went out closes the socket,
    // since the peer would read a cut frame.
    bool Send(const void* data, uint32_t length, uint32_t* sent = nullptr, uint32_t timeout = 0);
    // Receives what is there (at least one byte), waiting up to the time-out for it.
    bool Recv(void* buffer, uint32_t length, uint32_t* received = nullptr, uint32_t timeout = 0);
    // Receives into text at position (-1: its end), at most count bytes (-1: 8192 on a
    // stream socket, 512 on a datagram socket); the text ends after what was received.
    bool RecvString(TString& text, int32_t count = -1, int32_t position = -1, uint32_t timeout = 0);

protected:
    uint32_t m_sendTimeout;
    uint32_t m_recvTimeout;
};

class CSockClient : public CSock {
public:
    explicit CSockClient(uint32_t connectTimeout = 30000, uint32_t sendTimeout = 30000, uint32_t recvTimeout = 30000,
                         int type = kStream);

    void SetPeer(const SockAddr& peer) { m_peer = peer; }
    const SockAddr& Peer() const { return m_peer; }

    // Creates the socket when needed and connects within the time-out (0 = the default);
    // on failure the socket is closed.
    bool Connect(uint32_t timeout = 0);

private:
    SockAddr m_peer;
    uint32_t m_connectTimeout;
};
