/*
 * Routes a message by m_link to one of two send functions, handing over ownership and the log-in
 * condition; each accessor returns one shared sink, built on first use.
 */
#include "protocol/message_sink.h"

#include "protocol/connection_link.h"

bool LinkMessageSink::Send(std::unique_ptr<CQZMessage> message)
{
    if (m_link == Link::kGame)
        return SendToCommThread(std::move(message), m_needLogin);
    return SendToDataCommThread(std::move(message), m_needLogin);
}

MessageSink& GameLinkSink()
{
    static LinkMessageSink sink(LinkMessageSink::Link::kGame);
    return sink;
}

MessageSink& ListLinkSink()
{
    static LinkMessageSink sink(LinkMessageSink::Link::kList);
    return sink;
}
