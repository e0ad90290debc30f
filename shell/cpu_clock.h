#pragma once
// The processor clock for the machine facts. Measuring it sleeps 100 ms, so it happens once,
// on a worker, and every reader takes the cached value.
#include <atomic>
#include <functional>
#include <mutex>

class CpuClock {
public:
    // The measurement, in MHz (0 when this processor cannot tell).
    using Probe = std::function<int()>;
    // True on the thread that must never wait for the measurement (the GUI thread).
    using Forbidden = std::function<bool()>;

    CpuClock(Probe probe, Forbidden forbidden);

    // Measures on the first call from an allowed thread; a caller that comes meanwhile waits
    // for that one. False, and nothing measured, on a forbidden thread.
    bool Measure();
    // 0 until measured.
    int Mhz() const { return m_mhz.load(); }

    // The time-stamp counter over 100 ms of the monotonic clock.
    static int MeasureTimeStampCounter();

private:
    Probe m_probe;
    Forbidden m_forbidden;
    std::once_flag m_once;
    std::atomic<int> m_mhz{0};
};
