#include "framework/sync_lock.h"

#include "framework/kernel.h"

#include <chrono>

TCritSec::TCritSec(bool enter)
{
    if (enter)
        Enter();
}

bool TCritSec::TryEnterFor(uint32_t ms)
{
    return m_mutex.try_lock_for(std::chrono::milliseconds(ms));
}

TSyncLok::TSyncLok(TCritSec& section, int32_t timeout, bool report) : m_section(section)
{
    if (timeout != 0)
        HardLock(timeout, report);
}

uint32_t TSyncLok::HardLock(int32_t timeout, bool report)
{
    uint32_t rc = 0;
    if (!m_notHeld) {
        rc = kAlreadyHeld;
    } else if (timeout == -1 || timeout == -2) {
        m_section.Enter();
    } else if (!m_section.TryEnter()) {
        rc = TimedEnter(m_section, timeout);
    }
    if (rc == 0) {
        m_notHeld = false;
        return 0;
    }
    // Reported whatever the thread's no-throw switch says: a caller that asked for the lock
    // must not run on unguarded.
    if (report)
        throw os_error(rc, "TSyncLok::HardLock");
    return rc;
}

void TSyncLok::Unlock()
{
    if (!m_notHeld) {
        m_section.Leave();
        m_notHeld = true;
    }
}

uint32_t TSyncLok::TimedEnter(TCritSec& section, int32_t timeout)
{
    if (timeout < 1)
        return kTimeout;
    // The polling rule pauses w, w-100, ... down to the first pause of 100 ms or less; a
    // timed wait over the same total enters as soon as the section is free instead.
    uint32_t total = 0;
    for (int32_t w = timeout < 500 ? timeout : 500;; w -= 100) {
        total += static_cast<uint32_t>(w);
        if (w <= 100)
            break;
    }
    return section.TryEnterFor(total) ? 0 : kTimeout;
}
