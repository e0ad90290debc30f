#pragma once
// A connection's outgoing messages: owned here until the connection thread takes them. Every
// push sets the queue's signal, which the connection thread polls with its socket.
#include <cstdint>
#include <memory>

#include "framework/tlist.h"
#include "protocol/message.h"
#include "protocol/wake_signal.h"

class OutgoingQueue {
public:
    OutgoingQueue() = default;
    ~OutgoingQueue() = default; // frees what is left
    OutgoingQueue(const OutgoingQueue&) = delete;
    OutgoingQueue& operator=(const OutgoingQueue&) = delete;

    void Push(std::unique_ptr<CQZMessage> message, bool front);
    // The front message, or null when the queue is empty.
    std::unique_ptr<CQZMessage> PopFront();
    uint32_t Count() { return m_list.Count(); }
    // Frees every queued message; returns how many there were.
    uint32_t DropAll();

    WakeSignal& Signal() { return m_signal; }

private:
    TSyncList<std::unique_ptr<CQZMessage>> m_list;
    WakeSignal m_signal;
};
