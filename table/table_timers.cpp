/*
 * Refreshes the cached settings and tells the caller which of them changed.
 */
#include "table/table_timers.h"

#include "gfx/ticker.h"
#include "gfx/tooltip.h"

uint32_t TableTimers::RefreshOptions(const std::function<bool(const char*)>& read)
{
    uint32_t changed = 0;
    for (int i = 0; i < kOptions; ++i) {
        const bool value = read(kOptionNames[size_t(i)]);
        if (value != m_options[size_t(i)]) {
            m_options[size_t(i)] = value;
            // kShowTotalPot is 2, so its change alone returns 4.
            changed |= 1u << i;
        }
    }
    return changed;
}
