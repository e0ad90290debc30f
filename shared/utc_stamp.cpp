/*
 * Supplies the UTC clock and writes a moment as text, with month names from a fixed table so that
 * they stay English in any locale.
 */
#include "shared/utc_stamp.h"

#include <cstdio>

UtcClock SystemUtcClock()
{
    return [] { return platform::GetUtcTime(); };
}

std::string FormatUtcStamp(const platform::SystemTime& t)
{
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The range is checked first because month - 1 is the index: month 0 would read before the
    // table.
    const char* month = t.month >= 1 && t.month <= 12 ? kMonths[t.month - 1] : kMonths[0];
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s %d, %d  %02d:%02d:%02d", month, int(t.day), int(t.year), int(t.hour),
                  int(t.minute), int(t.second));
    return buf;
}
