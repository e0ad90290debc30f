#pragma once
// Receivers of messages by type: after the main frame's own routing, a message is offered to
// the receiver registered for its type. GUI thread only.
#include <cstdint>

class CQZMessage;

class CQZMessageReceiver {
public:
    virtual ~CQZMessageReceiver() = default;
    // The caller keeps the message.
    virtual void OnMessage(CQZMessage& message) = 0;
};

// Unregisters its receiver when destroyed, but only while the entry still holds that
// receiver: a later registration for the type is left alone. A receiver keeps its token as a
// member, so it can never be called after it is gone.
class MessageHandlerToken {
public:
    MessageHandlerToken() = default;
    MessageHandlerToken(int32_t type, CQZMessageReceiver* receiver) : m_type(type), m_receiver(receiver) {}
    MessageHandlerToken(MessageHandlerToken&& other) noexcept;
    MessageHandlerToken& operator=(MessageHandlerToken&& other) noexcept;
    MessageHandlerToken(const MessageHandlerToken&) = delete;
    MessageHandlerToken& operator=(const MessageHandlerToken&) = delete;
    ~MessageHandlerToken() { Reset(); }

    void Reset();

private:
    int32_t m_type = -1;
    CQZMessageReceiver* m_receiver = nullptr;
};

// The type's entry becomes this receiver, replacing any earlier one.
[[nodiscard]] MessageHandlerToken RegisterMessageHandler(int32_t type, CQZMessageReceiver* receiver);
// Removes the entry only while it holds this receiver.
void UnregisterMessageHandler(int32_t type, CQZMessageReceiver* receiver);
// Calls the receiver registered for the message's type; false when there is none.
bool DispatchMessageToHandlers(CQZMessage& message);
