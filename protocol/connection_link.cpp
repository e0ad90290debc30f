#include "protocol/connection_link.h"

#include <mutex>

#include "protocol/diagnostics.h"
#include "protocol/message_types.h"

namespace {

// Held while a send looks at a link and while a link is attached or detached, so a sender
// never reaches a link that is being destroyed.
std::mutex g_linksLock;
ConnectionLink* g_commLink = nullptr;
ConnectionLink* g_dataCommLink = nullptr;

bool QueueOn(ConnectionLink* link, std::unique_ptr<CQZMessage>& message, bool needLogin, bool front)
{
    if (!link || !link->IsRunning() || link->IsStopping())
        return false;
    if (needLogin && !link->IsConnected())
        return false;
    link->Queue().Push(std::move(message), front);
    return true;
}

} // namespace

ConnectionLink::~ConnectionLink()
{
    const uint32_t dropped = m_queue.DropAll();
    if (dropped != 0) {
        TString line;
        line.Format("%u outgoing messages dropped during shutdown", dropped);
        DebugOutput(line);
    }
}

void AttachCommLink(ConnectionLink* link)
{
    std::lock_guard<std::mutex> hold(g_linksLock);
    g_commLink = link;
}

void AttachDataCommLink(ConnectionLink* link)
{
    std::lock_guard<std::mutex> hold(g_linksLock);
    g_dataCommLink = link;
}

bool SendToCommThread(std::unique_ptr<CQZMessage> message, bool needLogin)
{
    if (!message)
        return false;
    const int32_t type = message->Type();
    const bool front = type == msgtype::kLogin || type == msgtype::kEcho;
    std::lock_guard<std::mutex> hold(g_linksLock);
    return QueueOn(g_commLink, message, needLogin, front);
}

// Also refuses once the list thread has ended: nothing would ever send or free the message
// before shutdown.
bool SendToDataCommThread(std::unique_ptr<CQZMessage> message, bool needLogin)
{
    if (!message)
        return false;
    std::lock_guard<std::mutex> hold(g_linksLock);
    return QueueOn(g_dataCommLink, message, needLogin, false);
}
