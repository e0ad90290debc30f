/*
 * Turns clock readings into calendar fields and works out the local zone's offsets. The two "now"
 * functions read the clock once through Now and pass seconds and milliseconds to the matching
 * converter, so both parts belong to the same moment.
 */
#include "platform/sys/system_time.h"

#include "platform/sys/last_error.h"

#include <cerrno>
#include <sys/time.h>

namespace platform {
namespace {

SystemTime FromTm(const tm& t, uint16_t ms)
{
    SystemTime st;
    st.year = static_cast<uint16_t>(t.tm_year + 1900);
    st.month = static_cast<uint16_t>(t.tm_mon + 1);
    st.dayOfWeek = static_cast<uint16_t>(t.tm_wday);
    st.day = static_cast<uint16_t>(t.tm_mday);
    st.hour = static_cast<uint16_t>(t.tm_hour);
    st.minute = static_cast<uint16_t>(t.tm_min);
    st.second = static_cast<uint16_t>(t.tm_sec > 59 ? 59 : t.tm_sec); // leap second
    st.milliseconds = ms;
    return st;
}

void Now(time_t& seconds, uint16_t& ms)
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    seconds = ts.tv_sec;
    ms = static_cast<uint16_t>(ts.tv_nsec / 1000000);
}

} // namespace

SystemTime ToLocalTime(time_t seconds, uint16_t milliseconds)
{
    tm t{};
    localtime_r(&seconds, &t);
    return FromTm(t, milliseconds);
}

SystemTime ToUtcTime(time_t seconds, uint16_t milliseconds)
{
    tm t{};
    gmtime_r(&seconds, &t);
    return FromTm(t, milliseconds);
}

SystemTime GetLocalTime()
{
    time_t s;
    uint16_t ms;
    Now(s, ms);
    return ToLocalTime(s, ms);
}

SystemTime GetUtcTime()
{
    time_t s;
    uint16_t ms;
    Now(s, ms);
    return ToUtcTime(s, ms);
}

// On failure facts and state are left as they were; on success the last error is set to 0.
bool GetTimeZoneFacts(TimeZoneFacts& facts, ZoneState& state)
{
    // Loads the zone into the timezone and tzname globals read below.
    tzset();
    const time_t now = time(nullptr);
    tm t{};
    if (localtime_r(&now, &t) == nullptr) {
        // A zero errno would be stored as success, so EINVAL stands in for it.
        SetLastErrorFromErrno(errno ? errno : EINVAL);
        return false;
    }
    facts = TimeZoneFacts{};
    // timezone counts seconds west of UTC in standard time: one hour east is -3600, a bias of -60.
    facts.bias = static_cast<int32_t>(timezone / 60);
    facts.standardName = tzname[0] ? tzname[0] : "";
    facts.daylightName = tzname[1] ? tzname[1] : "";

    long daylightOffset = 0; // seconds east of UTC while daylight time is in force
    bool hasDaylight = false;
    if (t.tm_isdst > 0) {
        daylightOffset = t.tm_gmtoff;
        hasDaylight = true;
    } else {
        // Probe both halves of the year: one of them is summer wherever the zone has one.
        for (int month : {0, 6}) {
            tm probe{};
            probe.tm_year = t.tm_year;
            probe.tm_mon = month;
            probe.tm_mday = 1;
            probe.tm_hour = 12;
            // Lets mktime decide whether daylight time applies on that day.
            probe.tm_isdst = -1;
            time_t when = mktime(&probe);
            tm back{};
            if (when != static_cast<time_t>(-1) && localtime_r(&when, &back) && back.tm_isdst > 0) {
                daylightOffset = back.tm_gmtoff;
                hasDaylight = true;
                break;
            }
        }
    }
    // With bias -60 and a daylight offset of 7200 seconds, -120 - (-60) gives -60. A zone without
    // daylight time keeps 0.
    if (hasDaylight)
        facts.daylightBias = static_cast<int32_t>(-daylightOffset / 60) - facts.bias;

    state = t.tm_isdst > 0 ? ZoneState::Daylight : t.tm_isdst == 0 ? ZoneState::Standard : ZoneState::Unknown;
    SetLastError(0);
    return true;
}

} // namespace platform
