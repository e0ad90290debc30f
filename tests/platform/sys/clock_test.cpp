/*
 * Checks the monotonic clock and its manual replacement, the split of a UTC time into calendar
 * fields, and the zone facts read under different TZ settings. The manual clock and TZ both hold
 * for the whole process, so each test puts them back.
 */
#include "platform/sys/clock.h"
#include "platform/sys/system_time.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

TEST(Clock, ManualClockReplacesTheRealOne)
{
    const uint64_t before = platform::MonotonicMs();
    platform::SetManualClock(0xFFFFFFF0ull);
    EXPECT_EQ(platform::MonotonicMs(), 0xFFFFFFF0ull);
    platform::AdvanceManualClock(0x20);
    // 0xFFFFFFF0 + 0x20 needs 33 bits: the millisecond clock carries on, while the tick count
    // keeps only the low 32.
    EXPECT_EQ(platform::MonotonicMs(), 0x100000010ull);
    EXPECT_EQ(platform::TickCount(), 0x10u) << "the tick count wraps at 32 bits";
    platform::UseRealClock();
    EXPECT_GE(platform::MonotonicMs(), before);
}

TEST(SystemTime, BrokenDownWithMilliseconds)
{
    // 9 March 2006 15:58:38.042 UTC, a Thursday.
    const platform::SystemTime t = platform::ToUtcTime(1141919918, 42);
    EXPECT_EQ(t.year, 2006);
    EXPECT_EQ(t.month, 3);
    EXPECT_EQ(t.day, 9);
    // Days count from Sunday as 0, which makes Thursday 4.
    EXPECT_EQ(t.dayOfWeek, 4);
    EXPECT_EQ(t.hour, 15);
    EXPECT_EQ(t.minute, 58);
    EXPECT_EQ(t.second, 38);
    EXPECT_EQ(t.milliseconds, 42);
}

TEST(SystemTime, ZoneFacts)
{
    // The bias is in minutes and positive west of UTC, so CET-1 gives -60 and EST5 gives 300. A
    // daylight bias appears only where the TZ string has a summer time rule.
    const struct {
        const char* tz;
        int32_t bias;
        int32_t daylightBias;
        const char* standardName;
    } rows[] = {
        {"UTC0", 0, 0, "UTC"},
        {"CET-1", -60, 0, "CET"},
        {"EST5EDT,M3.2.0,M11.1.0", 300, -60, "EST"},
    };
    for (const auto& r : rows) {
        setenv("TZ", r.tz, 1);
        platform::TimeZoneFacts facts;
        platform::ZoneState state{};
        ASSERT_TRUE(platform::GetTimeZoneFacts(facts, state)) << r.tz;
        EXPECT_EQ(facts.bias, r.bias) << r.tz;
        EXPECT_EQ(facts.daylightBias, r.daylightBias) << r.tz;
        EXPECT_EQ(facts.standardName, r.standardName) << r.tz;
    }
    unsetenv("TZ");
}

} // namespace
