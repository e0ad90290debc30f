#pragma once
// A stopwatch over whatever clock its caller passes in (the connection threads and the table
// windows use their own clock values).
#include <cstdint>

class TStopwatch {
public:
    static constexpr int32_t kStopped = 1;
    static constexpr int32_t kRunning = 2;

    void Start(int64_t now)
    {
        m_state = kRunning;
        m_start = now;
        m_stop = 0;
    }
    void Stop(int64_t now)
    {
        m_state = kStopped;
        m_stop = now;
    }
    void Reset() { m_state = 0; }

    int32_t State() const { return m_state; }
    bool IsRunning() const { return m_state == kRunning; }
    int64_t StartTime() const { return m_start; }

    int64_t ElapsedRunning(int64_t now) const { return m_state == kRunning ? now - m_start : 0; }
    int64_t ElapsedStopped() const { return m_state == kStopped ? m_stop - m_start : 0; }

private:
    int32_t m_state = 0; // 1 stopped, 2 running, anything else reset
    int64_t m_start = 0;
    int64_t m_stop = 0;
};
