#pragma once
// Broken-down calendar time with milliseconds, and the facts about the local time zone that
// time stamps need.
#include <cstdint>
#include <ctime>
#include <string>

namespace platform {

struct SystemTime {
    uint16_t year = 0;
    uint16_t month = 0; // 1..12
    uint16_t dayOfWeek = 0; // 0 = Sunday
    uint16_t day = 0; // 1..31
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;
    uint16_t milliseconds = 0;
};

SystemTime GetLocalTime();
SystemTime GetUtcTime();
// The broken-down form of a moment given in seconds and milliseconds since 1970 (UTC).
SystemTime ToLocalTime(time_t seconds, uint16_t milliseconds);
SystemTime ToUtcTime(time_t seconds, uint16_t milliseconds);

enum class ZoneState { Unknown, Standard, Daylight };

// Biases are minutes to add to local time to get UTC (west of UTC is positive), so the
// offset shown to a user is the negated bias.
struct TimeZoneFacts {
    int32_t bias = 0;
    int32_t standardBias = 0; // always 0: the standard offset is all in bias
    int32_t daylightBias = 0; // added to bias while daylight time is in force
    std::string standardName;
    std::string daylightName;
};

// Reads the zone from the TZ environment (or the system's zone) as it stands now. Returns
// false with the last error set only when the zone cannot be read.
bool GetTimeZoneFacts(TimeZoneFacts& facts, ZoneState& state);

} // namespace platform
