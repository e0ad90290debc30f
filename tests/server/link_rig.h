#pragma once
// One connection thread against one scripted server, on the manual clock.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "server/listener.h"
#include "server/tls_server_context.h"
#include "tests/server/link_fixture.h"

template <class Thread>
class LinkRig {
public:
    // Members go in this order so the thread stops before what it uses.
    ManualClock clock;
    LogCapture log;
    FakeFrame frame;
    server::Listener listener;
    WaitRecorder waits;
    std::unique_ptr<Thread> thread;
    bool forceUpgrade = false; // the setting, for the next Start

    // Starts a thread of the class T (Thread or a test's subclass) on the listener, or on
    // the given addresses.
    template <class T = Thread>
    bool Start(bool ssl = false, const std::string& folder = {}, std::vector<TString> addresses = {})
    {
        LinkSettings settings;
        settings.addresses = addresses.empty() ? std::vector<TString>{listener.Address()} : std::move(addresses);
        settings.ssl = ssl;
        settings.programFolder = folder.empty() ? ProgramFolder(false) : folder;
        settings.forceUpgrade = forceUpgrade;
        frame.game = settings;
        frame.list = settings;
        thread = std::make_unique<T>(frame);
        thread->SetWaitObserver(waits.Observer());
        return thread->StartThread();
    }

    // Accepts the next connection and answers its version with the status (and the bytes
    // after it in the same write).
    std::unique_ptr<server::Peer> Greet(uint32_t status = 1, std::string_view after = {},
                                        server::TlsServerContext* tls = nullptr)
    {
        std::unique_ptr<server::Peer> peer = tls ? listener.AcceptTls(*tls) : listener.Accept();
        if (!peer || !peer->Handshake(Thread::kProtocolVersion, status, after))
            return nullptr;
        return peer;
    }

    // Moves the clock onto the deadline of the thread's first wait for the reason after the
    // mark and wakes it; false when no such wait comes. The mark moves past what was seen
    // before the wake, so the next call looks only at later waits.
    bool ClockToNext(LinkWait reason, size_t& mark)
    {
        uint64_t deadline = 0;
        if (!waits.WaitFor(reason, deadline, mark))
            return false;
        ManualClock::Set(deadline);
        mark = waits.Mark();
        thread->Wake();
        return true;
    }
    bool ClockToNext(LinkWait reason)
    {
        size_t mark = 0;
        return ClockToNext(reason, mark);
    }

    bool StoppedWithin(uint32_t ms)
    {
        return Eventually([this] { return !thread->IsRunning(); }, ms);
    }
};
