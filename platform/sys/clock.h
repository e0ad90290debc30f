#pragma once
// The monotonic millisecond clock behind every tick count of the system. Linux clock()
// counts CPU time, so nothing may use it for intervals. Tests switch to a manual clock so
// that rules of 5, 20 or 30 seconds can be checked without waiting.
#include <cstdint>

namespace platform {

// Milliseconds since an arbitrary fixed point; never goes back.
uint64_t MonotonicMs();
// The low 32 bits of MonotonicMs, wrapping like the system tick count.
uint32_t TickCount();

// Manual clock for tests: from SetManualClock on, MonotonicMs returns the set value until
// it is advanced or the real clock is restored. Process-wide.
void SetManualClock(uint64_t ms);
void AdvanceManualClock(uint64_t ms);
void UseRealClock();

} // namespace platform
