/*
 * Answers every time query from CLOCK_MONOTONIC or, while g_manual is set, from a stored value.
 * TickCount goes through MonotonicMs, so it follows the same switch.
 */
#include "platform/sys/clock.h"

#include <atomic>
#include <ctime>

namespace platform {
namespace {

std::atomic<bool> g_manual{false};
std::atomic<uint64_t> g_manualMs{0};

uint64_t RealMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

} // namespace

uint64_t MonotonicMs()
{
    if (g_manual.load(std::memory_order_acquire))
        return g_manualMs.load(std::memory_order_acquire);
    return RealMs();
}

uint32_t TickCount()
{
    return static_cast<uint32_t>(MonotonicMs());
}

void SetManualClock(uint64_t ms)
{
    g_manualMs.store(ms, std::memory_order_release);
    // The flag is set after the value: a thread that sees it through the acquire load also sees
    // this value or a later one.
    g_manual.store(true, std::memory_order_release);
}

void AdvanceManualClock(uint64_t ms)
{
    g_manualMs.fetch_add(ms, std::memory_order_acq_rel);
}

void UseRealClock()
{
    g_manual.store(false, std::memory_order_release);
}

} // namespace platform
