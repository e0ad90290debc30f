/*
 * Runs the client's game link on a connection thread, over plain sockets or TLS. Start creates the
 * single instance and DeleteCommThread ends it, both attaching or detaching the link that senders
 * use. LoadSettings settles m_ssl, which the session and transport hooks then follow:
 * PrepareSession renews the TLS session, OpenSession does the handshake, and ReceiveSome and
 * SendSome move the bytes. CutFrames turns received bytes into messages and EncodeForWire turns
 * messages into frames.
 */
#include "protocol/comm_thread.h"

#include <openssl/x509.h>

#include <mutex>

#include "protocol/diagnostics.h"
#include "protocol/frame_cutter.h"
#include "protocol/message_types.h"
#include "protocol/network_log.h"

namespace {

constexpr char kNoSslMarker[] = "nossl";
constexpr char kSslErrorCaption[] = "SSL Error";

// Guards the pointer, not the object: what Get returned must not be used once DeleteCommThread has
// run.
std::mutex g_instanceLock;
CCommThread* g_instance = nullptr;

// An address "host:port nossl" (or with the marker anywhere) names the host without it.
TString WithoutMarker(const TString& address)
{
    TString host = address;
    host.RemoveAll(kNoSslMarker);
    const uint32_t first = host.FindFirstNotOf(" \t,;");
    // Nothing but the marker and separators gives an empty address. Otherwise the separators
    // around the host go too: "nossl, host:80" leaves ", host:80" and, from position 2 to 8,
    // "host:80".
    if (first == TString::npos)
        return TString();
    const uint32_t last = host.FindLastNotOf(" \t,;");
    return host.Substr(first, last - first + 1);
}

} // namespace

CCommThread::CCommThread(ConnectionFrame& frame) : ConnectionThreadOf<CCommThread>(frame)
{}

CCommThread::~CCommThread()
{
    // The thread runs this class's hooks and uses its members, so it must have ended before they
    // are destroyed; joining in a base destructor would be too late.
    StopAndJoin();
}

bool CCommThread::Start(ConnectionFrame& frame)
{
    std::lock_guard<std::mutex> hold(g_instanceLock);
    // A second start is refused and leaves the running thread alone.
    if (g_instance)
        return false;
    auto thread = std::make_unique<CCommThread>(frame);
    // Attached before the thread starts, and detached again if it fails to, because the unique_ptr
    // then frees the link along with the thread.
    AttachCommLink(&thread->Link());
    if (!thread->StartThread()) {
        AttachCommLink(nullptr);
        return false;
    }
    g_instance = thread.release();
    return true;
}

CCommThread* CCommThread::Get()
{
    std::lock_guard<std::mutex> hold(g_instanceLock);
    return g_instance;
}

void DeleteCommThread()
{
    CCommThread* thread;
    {
        // Only the pointer is taken under the lock. The delete below waits for the thread to end,
        // and holding the lock that long would deadlock if the thread called Get meanwhile.
        std::lock_guard<std::mutex> hold(g_instanceLock);
        thread = g_instance;
        g_instance = nullptr;
    }
    // Senders stop reaching the queue before it goes.
    AttachCommLink(nullptr);
    delete thread;
}

// ---- settings and set-up ----

LinkSettings CCommThread::LoadSettings()
{
    LinkSettings settings = Frame().GameLinkSettings();
    // One marked address switches the whole link to plain sockets, the other addresses included.
    // The code here goes by m_ssl; the ssl value in the returned settings is not changed.
    m_ssl = settings.ssl;
    for (TString& address : settings.addresses)
        if (address.Find(kNoSslMarker, 0, sizeof kNoSslMarker - 1) != TString::npos) {
            m_ssl = false;
            address = WithoutMarker(address);
        }
    m_verifyRequested = settings.verifyPeer;
    m_programFolder = settings.programFolder;
    return settings;
}

void CCommThread::OnRunStart()
{
    Frame().ShowSplash();
    SetSplash(kSplashStartingUp);
    // Relies on LoadSettings having set m_ssl, m_programFolder and m_verifyRequested.
    if (m_ssl)
        InitSSL();
}

void CCommThread::InitSSL()
{
    if (!m_context.Init(m_programFolder, m_verifyRequested)) {
        DumpSSLErrors();
        FailSetup("Failed to initialize SSL(0). Please reinstall application and try again.");
    }
    // Tried once at start-up so that a set-up problem shows before any connection; PrepareSession
    // makes a new session for each link.
    if (!m_session.Reset(m_context.Get())) {
        DumpSSLErrors();
        FailSetup("Failed to initialize SSL(1). Please reinstall application and try again.");
    }
    if (!m_context.Verifies())
        NetworkLog("SSL peer is not verified: no ca.pem in the program folder");
}

void CCommThread::FailSetup(const TString& text)
{
    Frame().ShowErrorBox(text, kSslErrorCaption);
    RaiseExit(CommExitReason::kShutdown);
}

void CCommThread::OnReconnect()
{
    Frame().PostLinkLost();
}

void CCommThread::PrepareSession()
{
    // A TLS step may have changed what the previous session was waiting for, so each new one
    // starts from the plain events.
    m_readEvents = POLLIN;
    m_writeEvents = POLLOUT;
    if (m_ssl && !m_session.Reset(m_context.Get())) {
        DumpSSLErrors();
        FailSetup("Failed to set SSL. Please reinstall application and try again.");
    }
}

// A handshake that the peer ends or that fails verification is a lost link: the loop
// reconnects. Only local set-up failures end the client.
bool CCommThread::OpenSession()
{
    if (!m_ssl)
        return true;
    if (!m_session.Bind(Socket().Handle(), CurrentHost())) {
        DumpSSLErrors();
        CloseLink();
        return false;
    }
    // One limit for the whole handshake, not per step, so a slow peer cannot extend it by sending
    // a little at a time.
    const uint64_t deadline = Now() + kVersionLimitMs;
    for (;;) {
        const TlsSession::Step step = m_session.Handshake();
        if (step == TlsSession::Step::kDone)
            break;
        if (step == TlsSession::Step::kClosed || step == TlsSession::Step::kFailed) {
            // Tells a rejected certificate from other failures: only the former names its reason
            // in the log and can bring up the message box.
            const long verify = m_session.VerifyResult();
            TString line;
            if (verify != X509_V_OK)
                line.Format("SSL handshake failed: server not verified (%s)", X509_verify_cert_error_string(verify));
            else
                line = "SSL handshake failed";
            NetworkLog(line);
            NetworkLogLastError();
            DumpSSLErrors();
            CloseLink();
            // The link keeps trying (the room may come back with its own certificate), but the
            // player is told once why the log-in goes nowhere.
            if (verify != X509_V_OK && !m_notVerifiedShown) {
                m_notVerifiedShown = true;
                Frame().ShowErrorBox(kNotVerifiedText, kSslErrorCaption);
            }
            return false;
        }
        // Looked at between steps, so a stop request does not have to wait for the handshake's
        // time limit.
        if (IsStopping()) {
            CloseLink();
            return false;
        }
        if (Now() > deadline) {
            NetworkLog("SSL handshake is taking too long. Closing socket...");
            CloseLink();
            return false;
        }
        // Waits for the direction TLS asked for. The test above is Now() > deadline, so waking
        // exactly at the deadline would not end the loop; one millisecond more does.
        WaitFor(LinkWait::kTlsHandshake, step == TlsSession::Step::kWantWrite ? POLLOUT : POLLIN, deadline + 1);
    }
    NetworkLog(m_context.Verifies() ? "SSL connection established; server verified"
                                    : "SSL connection established; server not verified");
    return true;
}

void CCommThread::CloseSession(bool graceful)
{
    if (!m_ssl)
        return;
    // The closing notice is sent only on an orderly end; the session is freed either way.
    if (graceful)
        m_session.Shutdown();
    m_session.Free();
}

void CCommThread::SetSplash(int status)
{
    Frame().SetSplashStatus(status);
}

void CCommThread::NotifyShutdown()
{
    Frame().HideSplash();
    ConnectionThreadOf<CCommThread>::NotifyShutdown();
}

// ---- frames ----

bool CCommThread::CutFrames(TString& buffer)
{
    uint32_t tooLong = 0;
    const CutResult result = CutTextFrames(
        buffer,
        [this](TString body) {
            auto message = std::make_unique<CQZMessage>();
            message->ParseText(std::move(body));
            // Counted before the type is looked at, so echoes count as received traffic too.
            CountReceived();
            if (message->Type() == msgtype::kEcho) {
                // Goes back unchanged, ahead of everything queued.
                if (!IsStopping())
                    Link().Queue().Push(std::move(message), true);
                return;
            }
            Deliver(std::move(message));
        },
        &tooLong);
    if (result == CutResult::kBroken) {
        TString line;
        line.Format("Frame of %u bytes is over the limit of %u. Closing socket...", tooLong, kMaxTextFrameLength);
        NetworkLog(line);
        return false;
    }
    return true;
}

TString CCommThread::EncodeForWire(CQZMessage& message)
{
    TString body;
    message.Write(body, false);
    TString line;
    // `line` doubles as the error flag: text in it means the message is dropped, and the empty
    // result tells the caller there is nothing to send.
    if (body.empty())
        line.Format("Message type %d cannot be encoded: dropped", message.Type());
    else if (body.length() > kMaxTextFrameLength)
        line.Format("Message type %d is too long to send (%u bytes): dropped", message.Type(), body.length());
    if (!line.empty()) {
        NetworkLog(line);
        return TString();
    }
    // The length in front counts the body only, not itself.
    TString frame = BigEndianBytes(body.length());
    frame.Append(body);
    return frame;
}

void CCommThread::LogIdleTimeout(uint64_t idleMs)
{
    TString line;
    line.Format("Idling for too long. Closing socket...%llums.", static_cast<unsigned long long>(idleMs));
    NetworkLog(line);
}

// ---- transport ----

CCommThread::IoResult CCommThread::FromStep(TlsSession::Step step, short& events)
{
    // `events` tells the caller what to poll for before repeating the same call. A TLS read may
    // have to wait until the socket can be written, and a write until it can be read, so each
    // direction keeps its own value. Closed and failed steps leave the switch and close the link.
    switch (step) {
    case TlsSession::Step::kDone: events = POLLIN; return IoResult::kDone;
    case TlsSession::Step::kWantRead: events = POLLIN; return IoResult::kWouldBlock;
    case TlsSession::Step::kWantWrite: events = POLLOUT; return IoResult::kWouldBlock;
    case TlsSession::Step::kClosed: NetworkLogLastError(); break;
    case TlsSession::Step::kFailed:
        NetworkLogLastError();
        DumpSSLErrors();
        break;
    }
    CloseLink();
    return IoResult::kClosed;
}

CCommThread::IoResult CCommThread::ReceiveSome(char* buffer, uint32_t size, uint32_t& received)
{
    if (!m_ssl)
        return ConnectionThreadOf<CCommThread>::ReceiveSome(buffer, size, received);
    return FromStep(m_session.Read(buffer, size, received), m_readEvents);
}

CCommThread::IoResult CCommThread::SendSome(const char* data, uint32_t size, uint32_t& sent)
{
    if (!m_ssl)
        return ConnectionThreadOf<CCommThread>::SendSome(data, size, sent);
    const IoResult result = FromStep(m_session.Write(data, size, sent), m_writeEvents);
    // FromStep sets POLLIN after a finished step, which suits reading; the next write has to wait
    // for POLLOUT again.
    if (result == IoResult::kDone)
        m_writeEvents = POLLOUT;
    return result;
}

const char* CCommThread::WriteTooLongText() const
{
    return m_ssl ? "WriteSSL is taking too long. Closing socket..." : ConnectionThread::WriteTooLongText();
}
