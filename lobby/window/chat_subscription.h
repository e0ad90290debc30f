#pragma once
// The lobby-chat subscription (message 258, "LC" "1" on, "0" off): held while the chat tab
// shows, and for a while after the player leaves it or minimises the lobby, so a quick return
// misses nothing.
#include <functional>

#include "protocol/message_sink.h"

class ChatSubscription {
public:
    static constexpr unsigned kGraceMs = 180000;
    static constexpr int kChatTab = 1;

    // The grace timer is the window's: start (or restart) it, or kill it.
    struct Timer {
        std::function<void(unsigned ms)> start;
        std::function<void()> kill;
    };
    ChatSubscription(MessageSink& gameLink, Timer timer) : m_game(gameLink), m_timer(std::move(timer)) {}

    // Before the switch from the current tab to tab.
    void OnTabSelected(int current, int tab);
    void OnSize(int current, bool minimisedOrHidden);
    // The grace timer ran out: the subscription ends (the chat page then clears its history
    // before the next line).
    void OnGraceOver();

private:
    void Send(const char* on);

    MessageSink& m_game;
    Timer m_timer;
};
