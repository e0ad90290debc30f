#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "protocol/message.h"
#include "protocol/message_handlers.h"

namespace {

// A receiver that registers itself, as windows do, and keeps its token.
class Receiver : public CQZMessageReceiver {
public:
    explicit Receiver(int32_t type) : m_token(RegisterMessageHandler(type, this)) {}
    void OnMessage(CQZMessage& message) override { seen.push_back(message.Type()); }
    std::vector<int32_t> seen;

private:
    MessageHandlerToken m_token;
};

bool Dispatch(int32_t type)
{
    CQZMessage m(type);
    return DispatchMessageToHandlers(m);
}

TEST(MessageHandlers, ALaterRegistrationReplacesAndSurvivesTheFirst)
{
    Receiver b0(189);
    {
        Receiver a(187);
        Receiver b(187);
        EXPECT_TRUE(Dispatch(187));
        EXPECT_TRUE(a.seen.empty());
        EXPECT_EQ(b.seen, std::vector<int32_t>{187});

        auto c = std::make_unique<Receiver>(189);
        auto d = std::make_unique<Receiver>(189);
        c.reset(); // destroying the replaced receiver leaves the newer one registered
        EXPECT_TRUE(Dispatch(189));
        EXPECT_EQ(d->seen, std::vector<int32_t>{189});
        EXPECT_TRUE(b0.seen.empty());
    }
    // Gone receivers are unregistered, never called.
    EXPECT_FALSE(Dispatch(187));
    EXPECT_FALSE(Dispatch(189));
}

TEST(MessageHandlers, NoReceiverCallsNothing)
{
    Receiver r(66);
    EXPECT_FALSE(Dispatch(67));
    EXPECT_TRUE(r.seen.empty());
}

TEST(MessageHandlers, TokensMoveAndUnregisterOnlyTheirOwnEntry)
{
    Receiver a(190);
    MessageHandlerToken token = RegisterMessageHandler(190, &a);
    MessageHandlerToken moved = std::move(token);
    token.Reset(); // moved-from: nothing to undo
    EXPECT_TRUE(Dispatch(190));

    UnregisterMessageHandler(190, nullptr); // not the receiver it holds
    EXPECT_TRUE(Dispatch(190));
    moved.Reset();
    EXPECT_FALSE(Dispatch(190));
    EXPECT_EQ(a.seen, (std::vector<int32_t>{190, 190}));
}

} // namespace
