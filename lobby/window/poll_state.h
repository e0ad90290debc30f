#pragma once
// When the lobby asks the list server for lists: the list poll and its interval, the refresh
// deadlines of the selected rows, and the keep-alive of the list link, by tab, activation and
// window size. Qt-free; the window turns its timers into these calls.
#include <array>
#include <cstdint>
#include <functional>

class CQZMessage;

class PollState {
public:
    // The process clock in milliseconds.
    using Clock = std::function<uint64_t()>;

    static constexpr uint32_t kNever = 99999999;
    static constexpr int kDeadlines = 12;
    // Slots 0-5 the players of a ring game's selected table, 6-8 a single-table tourney list's
    // details; 9-11 are only ever reset.
    static constexpr int kLiveDeadlines = 9;
    static constexpr int kDefaultPollInterval = 10000;
    static constexpr int kDefaultRefreshDelay = 5000;
    static constexpr int kShortestInterval = 1000;
    static constexpr int kSelectDelay = 500;

    explicit PollState(Clock clock);

    // Arms one slot in whole seconds of the clock; every other slot is reset first, so at most
    // one is live. A delay of -1 takes the default refresh delay.
    void MakeRefreshDeadline(int slot, int delayMs = -1);
    void ResetDeadlines();
    uint32_t Deadline(int slot) const;
    // The refresh tick: the first due slot of 0-8, re-armed with the default delay (which
    // resets the others); -1 when none is due or polling is off.
    int TakeDueSlot();

    // The polling message ("L" the poll interval, "P" the default delay, in ms). True when the
    // poll interval changed and the poll timer must restart.
    bool OnListPollInterval(const CQZMessage& message);
    int PollInterval() const { return m_pollInterval; }
    int DefaultRefreshDelay() const { return m_defaultDelay; }

    // The list link came up; true the first time only (the lobby then asks for every list).
    bool OnListLinkUp();
    // The poll and refresh timers act on the tables page, and on every page until the list
    // link first came up.
    bool ListTimersActive(int currentTab) const { return currentTab == 2 || !m_listLinkSeen; }

    void OnTabSelected(int tab) { m_pollingEnabled = tab == 2; }
    void OnActivate(bool active) { m_pollingEnabled = active; }
    struct Resumed {
        bool poll = false;
        bool keepAlive = false;
    };
    // Minimised or hidden stops polling and keep-alive; any other size resumes both and hands
    // back what was missed meanwhile, once.
    Resumed OnSize(bool minimisedOrHidden);

    // The poll tick on the given tab: true when the current view's list is to be asked for now;
    // a tick while polling is off is remembered.
    bool OnPollTimer(int currentTab);
    // The keep-alive tick: true when the keep-alive goes out now.
    bool OnKeepAliveTimer();

    bool PollingEnabled() const { return m_pollingEnabled; }
    bool PollPending() const { return m_pollPending; }

private:
    Clock m_clock;
    std::array<uint32_t, kDeadlines> m_deadlines{};
    int m_pollInterval = kDefaultPollInterval;
    int m_defaultDelay = kDefaultRefreshDelay;
    bool m_pollingEnabled = true;
    bool m_pollPending = false;
    bool m_keepAliveEnabled = true;
    bool m_keepAlivePending = false;
    bool m_listLinkSeen = false;
};

// The refresh slot of a view: ring views 0-5 and 13-18 give their game, 6-8 their slot; -1 for
// the others.
int RefreshSlotOfView(int view);
