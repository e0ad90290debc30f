/*
 * Routes diagnostic text to two replaceable writers, one for the network log and one for debug
 * output. A logging call copies the writer out of its slot and runs the copy, while a setter swaps
 * the slot's content and hands back the old writer. Both slots share one lock.
 */
#include "protocol/diagnostics.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

std::mutex& WritersLock()
{
    // Built on first use, so logging works even from another file's static initialisers.
    static std::mutex lock;
    return lock;
}

DiagnosticsWriter& NetworkLogWriter()
{
    static DiagnosticsWriter writer;
    return writer;
}

DiagnosticsWriter& DebugWriter()
{
    static DiagnosticsWriter writer;
    return writer;
}

// Copied under the lock and called outside it, so a writer may log itself without deadlock.
DiagnosticsWriter Current(DiagnosticsWriter& slot)
{
    std::lock_guard<std::mutex> hold(WritersLock());
    return slot;
}

DiagnosticsWriter Replace(DiagnosticsWriter& slot, DiagnosticsWriter writer)
{
    std::lock_guard<std::mutex> hold(WritersLock());
    DiagnosticsWriter old = std::move(slot);
    slot = std::move(writer);
    // A call that copied the old writer earlier may still be running it after this returns.
    return old;
}

} // namespace

void NetworkLog(const TString& text)
{
    if (DiagnosticsWriter writer = Current(NetworkLogWriter()))
        writer(text);
}

void DebugOutput(const TString& text)
{
    if (DiagnosticsWriter writer = Current(DebugWriter())) {
        writer(text);
        return;
    }
    if (std::getenv("FP_DEBUG_OUTPUT"))
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.length()), text.c_str());
}

DiagnosticsWriter SetNetworkLogWriter(DiagnosticsWriter writer)
{
    return Replace(NetworkLogWriter(), std::move(writer));
}

DiagnosticsWriter SetDebugOutputWriter(DiagnosticsWriter writer)
{
    return Replace(DebugWriter(), std::move(writer));
}
