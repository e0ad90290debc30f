/*
 * Runs the single list server connection as a thread and supplies the parts in which it differs
 * from other links. Start publishes the instance under a lock once its thread runs, Get reads that
 * pointer, and Destroy takes it back before freeing the object. Received bytes are cut into
 * messages, which are counted and delivered; outgoing messages are encoded in binary form.
 */
#include "protocol/data_comm_thread.h"

#include <mutex>

#include "protocol/diagnostics.h"
#include "protocol/frame_cutter.h"

namespace {

std::mutex g_instanceLock;
CDataCommThread* g_instance = nullptr;

} // namespace

CDataCommThread::CDataCommThread(ConnectionFrame& frame) : ConnectionThreadOf<CDataCommThread>(frame)
{}

CDataCommThread::~CDataCommThread()
{
    // Joined here, not in a base destructor: after this body ends, a thread still running could no
    // longer reach this class's overrides.
    StopAndJoin();
}

bool CDataCommThread::Start(ConnectionFrame& frame)
{
    std::lock_guard<std::mutex> hold(g_instanceLock);
    if (g_instance)
        return false;
    auto thread = std::make_unique<CDataCommThread>(frame);
    AttachDataCommLink(&thread->Link());
    if (!thread->StartThread()) {
        // Detached before the return frees the object that the link belongs to.
        AttachDataCommLink(nullptr);
        return false;
    }
    g_instance = thread.release();
    return true;
}

CDataCommThread* CDataCommThread::Get()
{
    std::lock_guard<std::mutex> hold(g_instanceLock);
    return g_instance;
}

void CDataCommThread::Destroy()
{
    CDataCommThread* thread;
    {
        // Held for the swap alone: the delete below joins the thread, which would hang if that
        // thread were waiting in Get().
        std::lock_guard<std::mutex> hold(g_instanceLock);
        thread = g_instance;
        g_instance = nullptr;
    }
    AttachDataCommLink(nullptr);
    delete thread;
}

bool CDataCommThread::CutFrames(TString& buffer)
{
    // False means a broken stream; frames ahead of the bad one are already delivered by then.
    return CutBinaryFrames(buffer, [this](std::unique_ptr<CQZMessage> message) {
               CountReceived();
               Deliver(std::move(message));
           }) == CutResult::kWaiting;
}

// The binary header carries the length; a type without a binary form goes out as its bare
// text-form body, as the list server expects.
TString CDataCommThread::EncodeForWire(CQZMessage& message)
{
    TString wire;
    message.Write(wire, true);
    if (wire.empty()) {
        TString line;
        line.Format("Message type %d cannot be encoded: dropped", message.Type());
        NetworkLog(line);
    }
    return wire;
}

void CDataCommThread::LogIdleTimeout(uint64_t /*idleMs*/)
{
    NetworkLog("Idling for too long. Closing socket...");
    TString line;
    line.Format("Last READ took %d ms, ", static_cast<int>(LastReadMs()));
    NetworkLog(line);
    line.Format("Last WRITE took %d ms", static_cast<int>(LastWriteMs()));
    NetworkLog(line);
    line.Format("READ count %d", static_cast<int>(ReadCount()));
    NetworkLog(line);
}
