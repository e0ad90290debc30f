/*
 * Checks a timestamp formatter code by code, by comparing its text for hand-made times with fixed
 * strings. Each time is built field by field, so impossible dates can be passed as well. Offsets
 * and zone names come from the TZ environment variable, which the fixture sets before each test
 * and removes after it.
 */
#include "framework/time_format.h"

#include "framework/kernel.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

// Nothing is checked or derived here: the weekday is stored as given, even when it does not fit
// the date, and this is what lets tests pass month 13 or weekday 9.
platform::SystemTime At(int y, int mo, int d, int h, int mi, int s, int ms, int dow)
{
    platform::SystemTime t;
    t.year = static_cast<uint16_t>(y);
    t.month = static_cast<uint16_t>(mo);
    t.day = static_cast<uint16_t>(d);
    t.hour = static_cast<uint16_t>(h);
    t.minute = static_cast<uint16_t>(mi);
    t.second = static_cast<uint16_t>(s);
    t.milliseconds = static_cast<uint16_t>(ms);
    t.dayOfWeek = static_cast<uint16_t>(dow);
    return t;
}

std::string F(const platform::SystemTime& t, const char* format)
{
    return ToStd(FormatTimestamp(t, format));
}

class TimeFormat : public ::testing::Test {
protected:
    void SetUp() override { setenv("TZ", "CET-1", 1); } // one hour east, no daylight time
    void TearDown() override { unsetenv("TZ"); }
};

TEST_F(TimeFormat, EveryCode)
{
    // The day of the year is 31 + 28 + 9 = 68, written "068" by %j and "68" by %#j. The '#' form
    // drops leading zeros from numbers and the separators from the longer stamps.
    const auto t = At(2006, 3, 9, 15, 58, 38, 42, 4); // Thursday 9 March 2006
    const struct {
        const char* format;
        const char* expected;
    } rows[] = {
        {"%%|%A|%a|%B|%b", "%|Thursday|Thu|March|Mar"},
        {"%c", "03-09-06 15:58:38"},
        {"%D|%d|%H|%I|%j", "03/09/06|09|15|03|068"},
        {"%k|%L", "20060309|2006-03-09 15:58:38.042"},
        {"%l|%M|%m", "2006-03-09 15:58:38|58|03"},
        {"%N|%n|%p|%S", "15:58:38.042|15:58:38|PM|38"},
        {"%T", "Thu, 09 Mar 2006 15:58:38 +0100"},
        {"%t", "Thu, 09 Mar 2006 15:58:38 GMT"},
        {"%u|%w|%X|%x|%Y|%y", "042|04|15:58:38|03-09-06|2006|06"},
        {"%Z|%z", "CET|+0100"},
        {"%#D|%#L|%#k|%#l", "3/9/6|20060309155838042|030906|20060309155838"},
        {"%#c", "Thursday, March 09, 2006, 15:58:38"},
        {"%#H %#I %#M %#S %#d %#j %#m %#u %#y", "15 3 58 38 9 68 3 42 6"},
        {"at %q.", "at [Invalid timestamp code 'q']."},
        {"%#q", "[Invalid timestamp code 'q']"},
        {"", ""},
        // A format ending inside a code stops after writing the '%'.
        {"50%", "50%"},
        {"x%#", "x%"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(F(t, r.format), r.expected) << r.format;
    // A null format is treated like an empty one.
    EXPECT_EQ(F(t, nullptr), "");
}

TEST_F(TimeFormat, EdgeValues)
{
    // Hours 0 and 12 both print as 12 on the twelve-hour clock. The %j rows expect elapsed time
    // rounded up to whole days: midnight on 1 January is 000, one millisecond later is 001, and
    // the last evening of leap year 2004 is 366.
    const struct {
        platform::SystemTime t;
        const char* format;
        const char* expected;
    } rows[] = {
        {At(2006, 3, 5, 0, 30, 0, 0, 0), "%#m/%#d %#H %I%p", "3/5 0 12AM"},
        {At(2006, 3, 5, 12, 30, 0, 0, 0), "%I%p", "12PM"},
        {At(2006, 1, 1, 0, 0, 0, 0, 0), "%j", "000"},
        {At(2006, 1, 1, 0, 0, 0, 1, 0), "%j", "001"},
        {At(2004, 12, 31, 23, 0, 0, 0, 5), "%j", "366"},
        {At(2000, 1, 1, 1, 0, 0, 0, 6), "%y %#y", "00 0"},
        // Fields out of range name nothing rather than reading past the name tables.
        {At(2006, 13, 1, 0, 0, 0, 0, 9), "%B %b %A %a", "Unknown Unk Unknown Unk"},
        {At(2006, 0, 1, 0, 0, 0, 0, 7), "%B %a", "Unknown Unk"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(F(r.t, r.format), r.expected) << r.format;
}

TEST_F(TimeFormat, OffsetFollowsTheZone)
{
    const auto t = At(2006, 3, 9, 15, 58, 38, 42, 4);
    // The zone is changed within the test, so each call must pick up the current TZ value and not
    // one remembered from before. A zero offset prints as GMT, not +0000.
    setenv("TZ", "UTC0", 1);
    EXPECT_EQ(F(t, "%z"), "GMT");
    setenv("TZ", "IST-5:30", 1);
    EXPECT_EQ(F(t, "%z"), "+0530");
    // TZ counts hours west of Greenwich as positive, so 3:30 here comes out as -0330, and the
    // -5:30 above as +0530.
    setenv("TZ", "NST3:30", 1);
    EXPECT_EQ(F(t, "%z %Z"), "-0330 NST");
}

} // namespace
