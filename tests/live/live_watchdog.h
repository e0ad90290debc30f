#pragma once
// A scene's waits are bounded, but only while the scene's own loop turns. Two things can hold
// a scene past every bound without a word until the test runner kills it: a loop entered
// below a wait (a window's modal loop, a menu's) and a GUI thread that does not come back at
// all (a blocked call, a lock). The watchdog names either and ends it.
#include <atomic>
#include <functional>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class QTimer;

namespace live {

class Watchdog {
public:
    // Bounds well above a scene's own (a box's loop may hold the scene for one bound).
    static constexpr int kHeldMs = 60000;
    static constexpr int kBlockedMs = 60000;

    // beforeAbort runs on the watchdog's thread before a blocked scene is ended.
    explicit Watchdog(std::function<void()> beforeAbort);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // A turn of the scene's own wait: the scene is not held.
    static void Turned();
    // What held the scene, once the watchdog closed the windows that held it; empty otherwise.
    // Taken once: the scene fails with it.
    static std::string TakeHeld();

private:
    void Check();
    void Watch();

    std::function<void()> m_beforeAbort;
    QTimer* m_tick;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace live
