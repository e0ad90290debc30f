/*
 * Push stores the message before it sets the signal, so a connection thread woken by the signal
 * finds the message already in the list.
 */
#include "protocol/outgoing_queue.h"

void OutgoingQueue::Push(std::unique_ptr<CQZMessage> message, bool front)
{
    m_list.Push(std::move(message), front);
    m_signal.Set();
}

std::unique_ptr<CQZMessage> OutgoingQueue::PopFront()
{
    std::unique_ptr<CQZMessage> message;
    m_list.PopFront(message);
    return message;
}

uint32_t OutgoingQueue::DropAll()
{
    uint32_t dropped = 0;
    while (PopFront())
        ++dropped;
    return dropped;
}
