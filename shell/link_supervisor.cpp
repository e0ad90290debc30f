/*
 * Keeps watch over the game and list links through the frame's timers. Start sets the one-second
 * look at the link state; OnLinkLost sets the notice timer, which StopLinkLossTimer cancels if the
 * link returns in time. OnTimer handles the ticks, and Refresh passes on the link state when it
 * differs from the last one reported.
 */
#include "shell/link_supervisor.h"

#include "protocol/comm_thread.h"
#include "protocol/connection_link.h"
#include "protocol/data_comm_thread.h"
#include "protocol/message_sink.h"
#include "protocol/message_types.h"
#include "shared/table_view.h"
#include "shell/table_windows.h"

LinkSupervisor::LinkSupervisor(Hooks hooks, const TableWindowMap& tables) : m_hooks(std::move(hooks)), m_tables(tables)
{}

void LinkSupervisor::Start()
{
    m_hooks.setTimer(kLinkStateTimer, kLinkStateMs);
    // Forced, so the listener gets a first state even when both links are down.
    Refresh(true);
}

void LinkSupervisor::OnLinkLost()
{
    m_hooks.setTimer(kLinkLossTimer, kLinkLossMs);
    m_tables.ForEach([](const TString&, TableView& table) { table.LogDisconnected(); });
    Refresh();
}

void LinkSupervisor::StopLinkLossTimer()
{
    m_hooks.killTimer(kLinkLossTimer);
}

void LinkSupervisor::StartKeepAlive()
{
    m_hooks.setTimer(kKeepAliveTimer, kKeepAliveMs);
}

bool LinkSupervisor::OnTimer(uint32_t id)
{
    switch (id) {
    case kLinkLossTimer:
        // Once per loss. Nothing waits here: the GUI thread goes on handling events.
        m_hooks.killTimer(kLinkLossTimer);
        m_hooks.showLinkLoss();
        return true;
    case kKeepAliveTimer:
        // Only on a link that is up (the senders' log-in condition): queued while it
        // reconnects, they would go out in a burst ahead of the link-up's own messages.
        SendToCommThread(std::make_unique<CQZMessage>(msgtype::kKeepAlive), true);
        SendToDataCommThread(std::make_unique<CQZMessage>(msgtype::kKeepAlive), true);
        return true;
    case kLinkStateTimer: Refresh(); return true;
    default: return false;
    }
}

void LinkSupervisor::Refresh(bool force)
{
    // Both states are read once, so the values compared, stored and reported are the same even if
    // a connection thread changes its state meanwhile.
    const bool gameUp = IsGameLinkConnected();
    const bool listUp = IsListLinkConnected();
    if (!force && m_reported && gameUp == m_gameUp && listUp == m_listUp)
        return;
    m_reported = true;
    m_gameUp = gameUp;
    m_listUp = listUp;
    m_hooks.linkState(gameUp, listUp);
}

void LinkSupervisor::Stop()
{
    // Kills all three timers, whether or not each was set.
    for (const uint32_t timer : {kLinkLossTimer, kKeepAliveTimer, kLinkStateTimer})
        m_hooks.killTimer(timer);
}

bool LinkSupervisor::IsGameLinkConnected()
{
    CCommThread* game = CCommThread::Get();
    // No thread object counts as not connected.
    return game && game->IsConnected();
}

bool LinkSupervisor::IsListLinkConnected()
{
    CDataCommThread* list = CDataCommThread::Get();
    return list && list->IsConnected();
}
