/*
 * Runs the injected probe under a once flag and publishes the result through an atomic, so Mhz
 * needs no lock.
 */
#include "shell/cpu_clock.h"

#include <chrono>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

CpuClock::CpuClock(Probe probe, Forbidden forbidden) : m_probe(std::move(probe)), m_forbidden(std::move(forbidden))
{}

bool CpuClock::Measure()
{
    // Checked before call_once, so a refused call leaves the flag unspent for a later thread.
    if (m_forbidden && m_forbidden())
        return false;
    std::call_once(m_once, [this] { m_mhz.store(m_probe ? m_probe() : 0); });
    return true;
}

int CpuClock::MeasureTimeStampCounter()
{
#if defined(__x86_64__) || defined(__i386__)
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const uint64_t cyclesBefore = __rdtsc();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const uint64_t cycles = __rdtsc() - cyclesBefore;
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
    // Cycles per microsecond are MHz: 300,000,000 cycles over 100,000 microseconds give 3000.
    return micros > 0 ? int(cycles / uint64_t(micros)) : 0;
#else
    return 0;
#endif
}
