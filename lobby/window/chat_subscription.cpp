/*
 * Switches the chat subscription on at once and off only after a grace period. Leaving the chat
 * tab or minimising starts the timer; coming back kills it before "1" is sent, so an old timer
 * does not end the renewed subscription.
 */
#include "lobby/window/chat_subscription.h"

#include <memory>

#include "protocol/message.h"
#include "protocol/message_types.h"

void ChatSubscription::Send(const char* on)
{
    auto message = std::make_unique<CQZMessage>(msgtype::kLobbyChatSubscription);
    message->Set("LC", on);
    m_game.Send(std::move(message));
}

void ChatSubscription::OnTabSelected(int current, int tab)
{
    // Moves between two other tabs leave a running timer alone.
    if (tab != kChatTab && current == kChatTab)
        m_timer.start(kGraceMs);
    if (tab == kChatTab && current != kChatTab) {
        m_timer.kill();
        Send("1");
    }
}

void ChatSubscription::OnSize(int current, bool minimisedOrHidden)
{
    if (current != kChatTab)
        return;
    if (minimisedOrHidden) {
        m_timer.start(kGraceMs);
        return;
    }
    m_timer.kill();
    Send("1");
}

void ChatSubscription::OnGraceOver()
{
    // Without the kill, a repeating timer would send "0" every period.
    m_timer.kill();
    Send("0");
}
