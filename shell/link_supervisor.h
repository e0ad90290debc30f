#pragma once
// Watches both server links for the frame: the link-loss notice (timer 208), the keep-alives
// (timer 209) and the link state shown to the player (timer 220, and after every server
// message). It drives the frame's timers through hooks and reads the process-wide connection
// threads. GUI thread only.
#include <cstdint>
#include <functional>

class TableWindowMap;

class LinkSupervisor {
public:
    static constexpr uint32_t kLinkLossTimer = 208;
    static constexpr uint32_t kKeepAliveTimer = 209;
    static constexpr uint32_t kLinkStateTimer = 220;
    static constexpr uint32_t kLinkLossMs = 10000;
    // The servers drop a connection that has been silent for long: a keep-alive every 10 s.
    static constexpr uint32_t kKeepAliveMs = 10000;
    // The connection threads change their state without telling the frame on every path (a
    // connect under way, a drop noticed by a send); one look a second keeps the shown state
    // true. It wakes the program once a second, and nothing is drawn unless the state changed.
    static constexpr uint32_t kLinkStateMs = 1000;

    struct Hooks {
        std::function<void(uint32_t id, uint32_t ms)> setTimer;
        std::function<void(uint32_t id)> killTimer;
        // The splash's "waiting to reconnect" once per loss.
        std::function<void()> showLinkLoss;
        // Either link went up or down since the last report.
        std::function<void(bool gameUp, bool listUp)> linkState;
    };

    LinkSupervisor(Hooks hooks, const TableWindowMap& tables);

    // The start-up is done: the link state is watched from here on.
    void Start();
    // The game link was lost: the notice timer and every open table's note.
    void OnLinkLost();
    // The game link is up again: no notice, and keep-alives from here on.
    void StopLinkLossTimer();
    void StartKeepAlive();
    // False when the id is not one of its timers.
    bool OnTimer(uint32_t id);
    // Reports the link state when it changed, or always when forced (a new listener).
    void Refresh(bool force = false);
    void Stop();

    static bool IsGameLinkConnected();
    static bool IsListLinkConnected();

private:
    Hooks m_hooks;
    const TableWindowMap& m_tables;
    bool m_reported = false;
    bool m_gameUp = false;
    bool m_listUp = false;
};
