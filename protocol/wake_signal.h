#pragma once
// A signal that a thread can wait on together with its socket: the descriptor is readable
// while the signal is set, so one poll() covers both.
#include <cstdint>

class WakeSignal {
public:
    WakeSignal();
    ~WakeSignal();
    WakeSignal(const WakeSignal&) = delete;
    WakeSignal& operator=(const WakeSignal&) = delete;

    // For poll() with POLLIN.
    int Fd() const { return m_fd; }
    void Set();
    // Clears the signal; call before taking the work it announced, so that work added
    // meanwhile sets it again.
    void Clear();
    bool IsSet() const;
    // True when set within the time (0xFFFFFFFF: no limit). Does not clear.
    bool Wait(uint32_t timeoutMs) const;

private:
    int m_fd = -1;
};
