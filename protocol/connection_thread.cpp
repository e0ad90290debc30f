/*
 * Runs one server link on its own thread. ThreadProc calls Run, which repeats RunPass; a pass goes
 * from the throttle through connect, session opening and version exchange into the connected loop.
 * A lost link only ends its pass and the next one reconnects, while a ConnectionExit leaves the
 * loop and becomes an exit message to the frame. The connected flag steers the inner loop: a
 * helper that meets a dead link calls CloseLink, which clears it, and the callers fall out.
 * Stopping works by flag plus wake-up, so the waits go through WaitFor and their callers look at
 * the flag again afterwards.
 */
#include "protocol/connection_thread.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "framework/kernel.h"
#include "platform/sys/clock.h"
#include "platform/sys/last_error.h"
#include "protocol/diagnostics.h"
#include "protocol/frame_cutter.h"
#include "protocol/message_types.h"
#include "protocol/network_log.h"

namespace {

// Last-error values for the cases where no system call leaves a usable errno: recv returning 0,
// and a connect that was not ready in time.
constexpr uint32_t kNotConnected = 10057;
constexpr uint32_t kTimedOut = 10060;
// A stopping flag set without a wake-up is still seen within this long (the longest pause of the rules).
constexpr uint64_t kMaxWaitSliceMs = 5000;

TString Concat(const char* a, const TString& b, const char* c = "")
{
    TString out(a);
    out.Append(b);
    out.Append(TString(c));
    return out;
}

} // namespace

ConnectionThread::ConnectionThread(ConnectionFrame& frame)
    : m_frame(frame), m_sock(kConnectTimeoutMs, CSock::kNoLimit, CSock::kNoLimit)
{}

ConnectionThread::~ConnectionThread()
{
    // Does nothing when the derived destructor has already joined, since the thread is no longer
    // joinable then.
    StopAndJoin();
}

uint64_t ConnectionThread::Now()
{
    return platform::MonotonicMs();
}

bool ConnectionThread::StartThread()
{
    // A thread that has ended stays joinable until Join, so a second start needs a Join first. The
    // stopping flag is not reset here either: with it set, a new thread leaves Run at once.
    if (m_thread.joinable())
        return false;
    SockLib::Startup();
    // Set before the thread exists; set afterwards, it could overwrite the false that Cleanup
    // stores when the thread ends quickly.
    m_link.SetRunning(true);
    try {
        m_thread = CKernel::StartThread(&ConnectionThread::ThreadProc, this, LinkName());
    } catch (const std::system_error&) {
        m_link.SetRunning(false);
        return false;
    }
    return true;
}

void ConnectionThread::RequestStop()
{
    // The flag goes first: a thread woken before it is set would see no stop and could go back
    // into poll() for up to 5 seconds.
    m_link.SetStopping(true);
    Wake();
}

void ConnectionThread::Join()
{
    // A thread that joins itself gets an exception from std::thread, so a call from the worker is
    // ignored.
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

void ConnectionThread::StopAndJoin()
{
    if (!m_thread.joinable())
        return;
    RequestStop();
    Join();
}

// ---- thread body ----

uint32_t ConnectionThread::ThreadProc(void* self)
{
    auto* thread = static_cast<ConnectionThread*>(self);
    thread->m_tid = static_cast<pid_t>(::gettid());
    // An exception must not leave the thread function, or the process terminates. The last two
    // handlers get what was thrown outside a pass, for example by LoadSettings or OnRunStart; the
    // thread then ends without an exit message.
    try {
        thread->Run();
    } catch (const ConnectionExit& exit) {
        thread->Notify(exit.Reason());
    } catch (const std::exception& e) {
        thread->LogUnexpected(e.what());
    } catch (...) {
        thread->LogUnexpected("unknown exception");
    }
    // Comes after Notify, so a frame reacting to the exit message may still see IsRunning true for
    // a moment.
    thread->Cleanup();
    return 0;
}

void ConnectionThread::Notify(CommExitReason reason)
{
    // This runs inside one of ThreadProc's handlers, whose sibling catch clauses do not cover it:
    // an exception escaping from here would skip Cleanup.
    try {
        switch (reason) {
        case CommExitReason::kShutdown: NotifyShutdown(); break;
        case CommExitReason::kHardUpgrade: NotifyHardUpgrade(); break;
        case CommExitReason::kMandatoryUpgrade: NotifyMandatoryUpgrade(); break;
        }
    } catch (const std::exception& e) {
        LogUnexpected(e.what());
    }
}

void ConnectionThread::NotifyShutdown()
{
    m_frame.PostCommExit(CommExitReason::kShutdown);
}

void ConnectionThread::NotifyHardUpgrade()
{
    m_frame.PostCommExit(CommExitReason::kHardUpgrade);
}

void ConnectionThread::NotifyMandatoryUpgrade()
{
    m_frame.PostCommExit(CommExitReason::kMandatoryUpgrade);
}

// Runs on every end of the thread; what is still queued is left to the link's destructor,
// which counts it.
void ConnectionThread::Cleanup() noexcept
{
    try {
        // Run closes the link before it returns normally, so the flag is still true only when an
        // exception left Run while connected. A version refusal is raised before the flag is set
        // and therefore closes ungracefully.
        CloseSession(m_link.IsConnected());
    } catch (...) {}
    m_sock.Close();
    m_link.SetConnected(false);
    // Cleared last: whoever waits for false before calling Join can then count on the session and
    // socket being closed.
    m_link.SetRunning(false);
}

void ConnectionThread::LogUnexpected(const char* what)
{
    TString line;
    line.Format("Unexpected error on the %s: %s", LinkName(), what);
    NetworkLog(line);
}

void ConnectionThread::Run()
{
    if (IsStopping())
        return;
    FillServerList();
    if (IsStopping())
        return;
    OnRunStart();
    bool first = true;
    while (!IsStopping()) {
        try {
            // True covers a lost link and also a stop noticed inside the pass; the loop condition
            // tells them apart. False ends the thread.
            if (!RunPass(first))
                break;
        } catch (const ConnectionExit&) {
            // ConnectionExit is not a std::exception, so without this clause the catch-all below
            // would treat it as a lost link and reconnect.
            throw;
        } catch (const std::exception& e) {
            // Anything else is a lost link: the next pass reconnects.
            LogUnexpected(e.what());
            CloseLink();
        } catch (...) {
            LogUnexpected("unknown exception");
            CloseLink();
        }
        first = false;
    }
    CloseLink();
}

bool ConnectionThread::RunPass(bool first)
{
    if (!first)
        OnReconnect();
    // Also reached on the first pass and after a link that is already down, so CloseSession
    // overrides must cope with having no open session.
    CloseLink();
    PrepareSession();
    if (!ThrottleReconnect())
        return false;
    if (Connect() != ConnectResult::kConnected)
        return false;
    // Half a frame left from the previous connection would otherwise be joined to the first bytes
    // of the new one.
    m_buffer.Clear();
    SetSplash(kSplashNegotiating);
    if (!OpenSession())
        return true;
    SetSplash(kSplashCheckingVersion);
    if (!CheckVersion())
        return true;
    PostConnected();
    RunConnected();
    return true;
}

// ---- connecting ----

void ConnectionThread::FillServerList()
{
    const LinkSettings settings = LoadSettings();
    m_forceUpgrade = settings.forceUpgrade;
    m_servers.assign(settings.addresses.begin(), settings.addresses.end());
}

// Rotates the list: with A, B, C it returns A and leaves B, C, A. The position survives
// reconnections because the list is filled once per run. An empty list gives an empty address,
// which ConnectTo counts as a failed attempt.
TString ConnectionThread::NextServerAddress()
{
    if (m_servers.empty())
        return TString();
    TString address = m_servers.front();
    m_servers.pop_front();
    m_servers.push_back(address);
    return address;
}

bool ConnectionThread::ThrottleReconnect()
{
    // The pause is measured from the start of the previous attempt, not from the loss. With an
    // attempt at 100000, a link lost at 102000 waits until 105000, and one lost at 140000 does not
    // wait. Retries inside Connect do not move this time; they have their own pause.
    if (m_attempted) {
        const uint64_t due = m_lastAttempt + kThrottleMs;
        while (Now() < due) {
            if (IsStopping())
                return false;
            // May return early when a message is queued, hence the loop around it.
            WaitFor(LinkWait::kThrottle, 0, due);
        }
    }
    if (IsStopping())
        return false;
    m_attempted = true;
    m_lastAttempt = Now();
    return true;
}

ConnectionThread::ConnectResult ConnectionThread::Connect()
{
    for (;;) {
        if (IsStopping())
            return ConnectResult::kStopped;
        const TString address = NextServerAddress();
        SetSplash(kSplashConnecting);
        const bool connected = ConnectTo(address);
        // A stop while connecting never leads into the handshake.
        if (IsStopping())
            return ConnectResult::kStopped;
        if (connected) {
            m_failing = false;
            return ConnectResult::kConnected;
        }
        const uint64_t now = Now();
        // Checks on the first failure of a series, then only when more than 60 seconds have
        // passed. With failures every 15 seconds from 0, the next check comes at 75 and not at 60,
        // as the comparison is strict. A successful connect ends the series.
        if (!m_failing || now - m_lastStatusCheck > kStatusCheckEveryMs) {
            m_failing = true;
            m_lastStatusCheck = now;
            if (!m_frame.CheckNetworkStatus()) {
                // Posted directly instead of thrown; kGiveUp then makes RunPass return false, so
                // the thread ends with this one exit message.
                m_frame.PostCommExit(CommExitReason::kShutdown);
                return ConnectResult::kGiveUp;
            }
        }
        SetSplash(kSplashConnectFailed);
        if (!RetryPause())
            return ConnectResult::kStopped;
    }
}

bool ConnectionThread::ConnectTo(const TString& address)
{
    m_sock.Close();
    uint32_t hostLength = 0;
    SockPort port;
    bool ok = !address.empty() &&
              SockLib::SplitHostPort(address.c_str(), int32_t(address.length()), hostLength, port, SockPort{});
    m_host = ok ? address.Substr(0, hostLength) : TString();
    SockAddr peer;
    ok = ok && SockLib::ResolveAddress(m_host.c_str(), port, peer);
    NetworkLog(Concat("Connecting to '", address, "'"));
    if (ok) {
        m_sock.SetPeer(peer);
        // Non-blocking before connect(), so that the wait for it can be bounded and interrupted by
        // a stop.
        ok = m_sock.Create() && m_sock.SetBlocking(false);
    }
    if (ok && ::connect(m_sock.Handle(), peer.Raw(), SockAddr::RawSize()) != 0) {
        // An interrupted connect() carries on in the background, so EINTR is waited out like
        // EINPROGRESS instead of calling it again.
        if (errno != EINPROGRESS && errno != EINTR) {
            platform::SetLastErrorFromErrno(errno);
            ok = false;
        } else {
            const uint64_t deadline = Now() + kConnectTimeoutMs;
            bool ready = false;
            while (!ready && !IsStopping() && Now() < deadline)
                ready = WaitFor(LinkWait::kConnect, POLLOUT, deadline);
            // Holds -1 for not ready (deadline or stop), 0 for connected, or a positive errno.
            // Readiness alone proves nothing, as a refused connection also wakes poll(); SO_ERROR
            // tells which it was.
            int err = ready ? 0 : -1;
            socklen_t len = sizeof err;
            if (ready && getsockopt(m_sock.Handle(), SOL_SOCKET, SO_ERROR, &err, &len) != 0)
                err = errno;
            if (err > 0)
                platform::SetLastErrorFromErrno(err);
            else if (err < 0)
                platform::SetLastError(kTimedOut);
            ok = err == 0;
        }
    }
    if (!ok) {
        m_sock.Close();
        NetworkLog("Connection failed");
        return false;
    }
    NetworkLog("Connection established");
    return true;
}

bool ConnectionThread::RetryPause()
{
    const uint64_t due = Now() + kRetryPauseMs;
    while (Now() < due) {
        if (IsStopping())
            return false;
        WaitFor(LinkWait::kRetryPause, 0, due);
    }
    return !IsStopping();
}

// ---- the version handshake ----

bool ConnectionThread::CheckVersion()
{
    const TString version = BigEndianBytes(ProtocolVersion());
    // The length is passed explicitly because a small version number has zero bytes in front.
    if (!WriteAll(version.c_str(), version.length()))
        return false;
    const uint64_t start = Now();
    char status[4];
    uint32_t have = 0;
    // The four bytes may arrive in pieces. No more than the missing ones are requested, so
    // messages following the status stay in the transport for ReadMessages.
    while (have < sizeof status) {
        if (IsStopping())
            return false;
        uint32_t got = 0;
        const IoResult r = ReceiveSome(status + have, sizeof status - have, got);
        if (r == IoResult::kClosed) {
            CloseLink();
            return false;
        }
        if (r == IoResult::kDone) {
            have += got;
            continue;
        }
        if (Now() - start > kVersionLimitMs) {
            NetworkLog("Checking version for too long. Closing socket...");
            CloseLink();
            return false;
        }
        // The extra millisecond matches the strict comparison above: from a start at 1000 the
        // limit is exceeded at 31001, not at 31000.
        if (!HasBufferedInput())
            WaitFor(LinkWait::kVersion, ReadEvents(), start + kVersionLimitMs + 1);
    }
    // Zero is the refusal; any other status passes unless an upgrade is forced. RaiseExit throws,
    // so the socket is closed later by Cleanup.
    if (ReadBigEndian(status) == 0 || m_forceUpgrade)
        RaiseExit(CommExitReason::kHardUpgrade);
    return true;
}

void ConnectionThread::PostConnected()
{
    // Set before posting: the frame may answer the message at once with a send that needs the
    // connection, which is refused while the flag is false.
    m_link.SetConnected(true);
    m_frame.PostServerMessage(std::make_unique<CQZMessage>(ConnectedMessageType()));
}

// ---- connected ----

void ConnectionThread::RunConnected()
{
    // Starts the idle clock afresh; a time left from the previous connection could close this one
    // in its first round.
    m_lastData = Now();
    while (m_link.IsConnected()) {
        if (IsStopping())
            return;
        uint64_t began = Now();
        ReadMessages();
        m_lastReadMs = Now() - began;
        if (!m_link.IsConnected())
            break;
        began = Now();
        const bool sent = SendQueued();
        m_lastWriteMs = Now() - began;
        if (!sent)
            break;
        const uint64_t now = Now();
        // Only received bytes move m_lastData, so a link that still sends but hears nothing for
        // over 20 seconds is closed.
        if (now - m_lastData > kIdleLimitMs) {
            LogIdleTimeout(now - m_lastData);
            CloseLink();
            break;
        }
        // Decrypted bytes waiting in the session do not make the socket readable, so waiting now
        // could leave them unread until something else arrives.
        if (!HasBufferedInput())
            WaitFor(LinkWait::kIdle, ReadEvents(), m_lastData + kIdleLimitMs + 1);
    }
}

void ConnectionThread::ReadMessages()
{
    if (IsStopping())
        return;
    // One chunk per call keeps sending and the idle rule in turn with reading; bytes left in the
    // socket make the next poll() return at once.
    char chunk[kReadChunk];
    uint32_t got = 0;
    const IoResult r = ReceiveSome(chunk, sizeof chunk, got);
    if (r == IoResult::kClosed) {
        CloseLink();
        return;
    }
    if (r == IoResult::kWouldBlock)
        return;
    // An incomplete frame stays in the buffer until later chunks finish it.
    m_buffer.Append(chunk, got);
    m_lastData = Now();
    ++m_readCount;
    if (!CutFrames(m_buffer))
        CloseLink();
}

// A message whose write failed is freed, not queued again: after a reconnection a stale
// answer is useless and the server asks again. The log says what was lost.
bool ConnectionThread::SendQueued()
{
    while (std::unique_ptr<CQZMessage> message = m_link.Queue().PopFront()) {
        const TString wire = EncodeForWire(*message);
        // A message that cannot be encoded is freed and skipped without harming the link.
        if (wire.empty())
            continue;
        if (!WriteAll(wire.c_str(), wire.length())) {
            TString line;
            line.Format("Message type %d not sent (%u bytes): dropped", message->Type(), wire.length());
            NetworkLog(line);
            return false;
        }
    }
    return true;
}

bool ConnectionThread::WriteAll(const char* data, uint32_t size)
{
    const uint64_t start = Now();
    uint32_t done = 0;
    while (done < size) {
        uint32_t n = 0;
        const IoResult r = SendSome(data + done, size - done, n);
        if (r == IoResult::kClosed) {
            CloseLink();
            return false;
        }
        if (r == IoResult::kDone) {
            done += n;
            continue;
        }
        // Part of a frame may be out: the link cannot go on after giving up on the rest.
        if (IsStopping()) {
            CloseLink();
            return false;
        }
        // The limit covers the whole frame from its first byte; partial progress does not extend
        // it. It is tested only when the transport would block.
        if (Now() - start > kWriteLimitMs) {
            NetworkLog(WriteTooLongText());
            CloseLink();
            return false;
        }
        // The events are asked for anew each round, since a TLS write may need the socket to
        // become readable first.
        WaitFor(LinkWait::kWrite, WriteEvents(), start + kWriteLimitMs + 1);
    }
    return true;
}

// ---- shared pieces ----

void ConnectionThread::Deliver(std::unique_ptr<CQZMessage> message)
{
    // The server's keep-alive has done its work by arriving.
    if (message->Type() == msgtype::kServerKeepAlive)
        return;
    m_frame.PostServerMessage(std::move(message));
}

void ConnectionThread::CloseLink()
{
    CloseSession(false);
    m_sock.Close();
    m_link.SetConnected(false);
}

bool ConnectionThread::WaitFor(LinkWait reason, short socketEvents, uint64_t deadlineMs)
{
    const uint64_t now = Now();
    if (now >= deadlineMs)
        return false;
    if (m_observer)
        m_observer(reason, deadlineMs);
    // Long waits are cut into slices: with 20 seconds to go, poll() gets 5000 and a quiet slice
    // returns false, so callers must loop on their own deadline.
    const int timeout = static_cast<int>(std::min(deadlineMs - now, kMaxWaitSliceMs));
    WakeSignal& signal = m_link.Queue().Signal();
    pollfd fds[2] = {{signal.Fd(), POLLIN, 0}, {m_sock.Handle(), socketEvents, 0}};
    const bool withSocket = socketEvents != 0 && m_sock.IsValid();
    int rc;
    do
        rc = ::poll(fds, withSocket ? 2 : 1, timeout);
    while (rc < 0 && errno == EINTR);
    if (rc < 0)
        CKernel::ThrowException(platform::SetLastErrorFromErrno(errno), "ConnectionThread::WaitFor");
    // Cleared before the caller looks at the queue and flags again, so a signal set after this
    // point still ends the next wait.
    if (fds[0].revents != 0)
        signal.Clear();
    // Errors and hang-ups count as ready too; the following read, write or SO_ERROR query finds
    // out what happened.
    return withSocket && fds[1].revents != 0;
}

ConnectionThread::IoResult ConnectionThread::ReceiveSome(char* buffer, uint32_t size, uint32_t& received)
{
    received = 0;
    if (!m_sock.IsValid())
        return IoResult::kClosed;
    ssize_t n;
    do
        n = ::recv(m_sock.Handle(), buffer, size, MSG_DONTWAIT);
    while (n < 0 && errno == EINTR);
    if (n > 0) {
        received = static_cast<uint32_t>(n);
        return IoResult::kDone;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return IoResult::kWouldBlock;
    if (n == 0) {
        platform::SetLastError(kNotConnected);
        NetworkLog("Connection closed by the server");
    } else {
        platform::SetLastErrorFromErrno(errno);
        NetworkLogLastError();
    }
    // The socket is still open here; the callers follow this result with CloseLink.
    return IoResult::kClosed;
}

ConnectionThread::IoResult ConnectionThread::SendSome(const char* data, uint32_t size, uint32_t& sent)
{
    sent = 0;
    if (!m_sock.IsValid())
        return IoResult::kClosed;
    ssize_t n;
    // Without MSG_NOSIGNAL, writing to a connection the server has closed would raise SIGPIPE,
    // which by default ends the process.
    do
        n = ::send(m_sock.Handle(), data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    while (n < 0 && errno == EINTR);
    if (n > 0) {
        sent = static_cast<uint32_t>(n);
        return IoResult::kDone;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return IoResult::kWouldBlock;
    // A return of 0 sets no errno, so EPIPE stands in for it.
    platform::SetLastErrorFromErrno(n < 0 ? errno : EPIPE);
    NetworkLogLastError();
    return IoResult::kClosed;
}
