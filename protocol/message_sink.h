#pragma once
// Where a window's outgoing messages go. A live table sends on the game link, a replay into
// the null sink, so a replay window cannot reach the server whatever its code does; tests
// record what would have gone out.
#include <memory>

#include "protocol/message.h"

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Takes the message; false when it was not queued (it is freed then).
    virtual bool Send(std::unique_ptr<CQZMessage> message) = 0;
};

// Sends nothing, by construction.
class NullMessageSink final : public MessageSink {
public:
    bool Send(std::unique_ptr<CQZMessage>) override { return false; }
};

// The outgoing queues of the process's game and list links (SendToCommThread and
// SendToDataCommThread); with needLogin, only while the link is connected.
class LinkMessageSink final : public MessageSink {
public:
    enum class Link { kGame, kList };
    explicit LinkMessageSink(Link link, bool needLogin = false) : m_link(link), m_needLogin(needLogin) {}
    bool Send(std::unique_ptr<CQZMessage> message) override;

private:
    Link m_link;
    bool m_needLogin;
};

// The live sinks without log-in condition, for code that is not handed one.
MessageSink& GameLinkSink();
MessageSink& ListLinkSink();
