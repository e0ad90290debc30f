/*
 * Maps each message type to a single receiver and passes a message to the one entered for its
 * type. Registering returns a token that owns the entry: resetting or destroying it takes the
 * entry out, and moving it hands that duty on.
 */
#include "protocol/message_handlers.h"

#include <map>
#include <utility>

#include "protocol/message.h"

namespace {

std::map<int32_t, CQZMessageReceiver*>& Handlers()
{
    // Built on first use, so registering works even while other static objects are still being
    // constructed.
    static std::map<int32_t, CQZMessageReceiver*> handlers;
    return handlers;
}

} // namespace

MessageHandlerToken::MessageHandlerToken(MessageHandlerToken&& other) noexcept
    : m_type(other.m_type), m_receiver(std::exchange(other.m_receiver, nullptr))
{}

MessageHandlerToken& MessageHandlerToken::operator=(MessageHandlerToken&& other) noexcept
{
    if (this != &other) {
        // Reset reads m_type, so it has to run before the new type is stored.
        Reset();
        m_type = other.m_type;
        m_receiver = std::exchange(other.m_receiver, nullptr);
    }
    return *this;
}

void MessageHandlerToken::Reset()
{
    // The member is emptied while the argument is built, so a second Reset, or the destructor
    // after one, does nothing.
    if (m_receiver)
        UnregisterMessageHandler(m_type, std::exchange(m_receiver, nullptr));
}

MessageHandlerToken RegisterMessageHandler(int32_t type, CQZMessageReceiver* receiver)
{
    if (!receiver)
        return MessageHandlerToken();
    Handlers()[type] = receiver;
    return MessageHandlerToken(type, receiver);
}

void UnregisterMessageHandler(int32_t type, CQZMessageReceiver* receiver)
{
    auto& handlers = Handlers();
    const auto it = handlers.find(type);
    if (it != handlers.end() && it->second == receiver)
        handlers.erase(it);
}

bool DispatchMessageToHandlers(CQZMessage& message)
{
    auto& handlers = Handlers();
    const auto it = handlers.find(message.Type());
    if (it == handlers.end())
        return false;
    // The receiver may unregister itself while it runs; nothing here is used after the call.
    it->second->OnMessage(message);
    return true;
}
