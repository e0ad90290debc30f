#pragma once
// Critical sections (re-entrant within their owning thread) and the scoped lock with its
// time-out rules.
#include <cstdint>
#include <mutex>

class TCritSec {
public:
    explicit TCritSec(bool enter = false);
    TCritSec(const TCritSec&) = delete;
    TCritSec& operator=(const TCritSec&) = delete;

    void Enter() { m_mutex.lock(); }
    bool TryEnter() { return m_mutex.try_lock(); }
    bool TryEnterFor(uint32_t ms);
    void Leave() { m_mutex.unlock(); }

private:
    std::recursive_timed_mutex m_mutex;
};

class TSyncLok {
public:
    static constexpr uint32_t kTimeout = 258;
    static constexpr uint32_t kAlreadyHeld = 259;

    // timeout 0 takes no lock; -1 or -2 wait without limit; anything else tries once, then
    // TimedEnter. With report, a lock not taken throws os_error "TSyncLok::HardLock".
    explicit TSyncLok(TCritSec& section, int32_t timeout = -1, bool report = true);
    ~TSyncLok() { Unlock(); }
    TSyncLok(const TSyncLok&) = delete;
    TSyncLok& operator=(const TSyncLok&) = delete;

    // 0 when taken, 258 when timed out, 259 when this lock already holds the section.
    uint32_t HardLock(int32_t timeout = -1, bool report = true);
    void Unlock();
    bool IsHeld() const { return !m_notHeld; }

    // 0 when entered, 258 otherwise; gives up after the pauses of the polling rule
    // (500, 400, 300, 200, 100 ms for time-outs of 500 and more), about 1.5 s at most.
    static uint32_t TimedEnter(TCritSec& section, int32_t timeout);

private:
    TCritSec& m_section;
    bool m_notHeld = true;
};
