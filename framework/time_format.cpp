/*
 * Turns a calendar time and a '%' format string into text by appending to one std::string. Format
 * scans the string and hands each code to Code, or to HashCode when a '#' follows the '%'; both
 * use Digits for the plain numeric codes. Composite codes call Format again with a longer format,
 * and since none of those formats contains another composite code, the recursion ends after one
 * level. Only the zone codes look beyond the given time: they ask the platform for its time zone
 * while formatting.
 */
#include "framework/time_format.h"

#include "framework/kernel.h"
#include "platform/sys/last_error.h"

#include <cstdio>
#include <string>

namespace {

// Indexed by DayIndex: 0 is Sunday, and the last entry, 7, stands for out-of-range values.
// kDayAbbrevs must keep the same order.
const char* const kDayNames[] = {"Sunday",   "Monday", "Tuesday",  "Wednesday",
                                 "Thursday", "Friday", "Saturday", "Unknown"};
const char* const kDayAbbrevs[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Unk"};
const char* const kMonthNames[] = {"January", "February",  "March",   "April",    "May",      "June",   "July",
                                   "August",  "September", "October", "November", "December", "Unknown"};
const char* const kMonthAbbrevs[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul",
                                     "Aug", "Sep", "Oct", "Nov", "Dec", "Unk"};

// Out-of-range fields pick the "Unknown" entry instead of reading past the tables.
unsigned DayIndex(const platform::SystemTime& t)
{
    return t.dayOfWeek <= 6 ? t.dayOfWeek : 7;
}

// Turns the 1-based month into a 0-based table index: 1 gives 0, 12 gives 11, while 0 and 13 both
// give 12, the Unknown entry.
unsigned MonthIndex(const platform::SystemTime& t)
{
    return t.month >= 1 && t.month <= 12 ? t.month - 1u : 12;
}

// The width is a minimum: 7 at width 3 gives 007, but a longer number is written whole.
std::string Number(long value, int width)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*ld", width, value);
    return buf;
}

// An all-zero or empty string becomes a single 0, so 000 gives 0 and 007 gives 7.
std::string StripZeros(const std::string& s)
{
    const size_t first = s.find_first_not_of('0');
    return first == std::string::npos ? "0" : s.substr(first);
}

bool IsLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Whole or begun days since the start of 1 January.
long DayOfYear(const platform::SystemTime& t)
{
    // Days before each month in a common year; the leap day is added only from March on. 1 March
    // 2024 at 00:00 gives 0 + 59 + 1 = 60, and a later time that day gives 61.
    static const int kBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    long days = t.day > 0 ? t.day - 1 : 0;
    if (t.month >= 1 && t.month <= 12)
        days += kBefore[t.month - 1] + (t.month > 2 && IsLeap(t.year) ? 1 : 0);
    if (t.hour || t.minute || t.second || t.milliseconds)
        ++days;
    return days;
}

bool ZoneFacts(platform::TimeZoneFacts& facts, platform::ZoneState& state)
{
    // Failure leaves by exception, so callers use the facts without testing the result.
    if (!platform::GetTimeZoneFacts(facts, state))
        CKernel::ThrowException(platform::GetLastError(), "GetTZI");
    return true;
}

std::string Offset()
{
    platform::TimeZoneFacts facts;
    platform::ZoneState state;
    ZoneFacts(facts, state);
    int bias = facts.bias;
    if (state != platform::ZoneState::Standard)
        bias += facts.daylightBias;
    // The bias is what local time lacks to reach UTC, so the printed offset has the opposite sign.
    // A bias of 300 with a daylight bias of -60 gives 240, then -240, then -0400.
    const int offset = -bias;
    if (offset == 0)
        return "GMT";
    const int a = offset < 0 ? -offset : offset;
    // Built by appends: "literal" + std::string trips a false -Wrestrict in g++ 12 at -O3.
    std::string text(1, offset < 0 ? '-' : '+');
    text += Number(a / 60, 2);
    text += Number(a % 60, 2);
    return text;
}

std::string ZoneName()
{
    platform::TimeZoneFacts facts;
    platform::ZoneState state;
    ZoneFacts(facts, state);
    return state == platform::ZoneState::Daylight ? facts.daylightName : facts.standardName;
}

void Format(const platform::SystemTime& t, const char* f, std::string& out);

// A code's digits, for the plain and the '#' forms alike.
bool Digits(const platform::SystemTime& t, char code, std::string& out)
{
    switch (code) {
    case 'd': out = Number(t.day, 2); return true;
    case 'H': out = Number(t.hour, 2); return true;
    // 12-hour clock: 0 and 12 both give 12, and 13 gives 01.
    case 'I': out = Number(t.hour % 12 == 0 ? 12 : t.hour % 12, 2); return true;
    case 'j': out = Number(DayOfYear(t), 3); return true;
    case 'M': out = Number(t.minute, 2); return true;
    case 'm': out = Number(t.month, 2); return true;
    case 'S': out = Number(t.second, 2); return true;
    case 'u': out = Number(t.milliseconds, 3); return true;
    // Drops the first two digits: 2005 gives 05, or 5 with '#'.
    case 'y': {
        const std::string year = std::to_string(t.year);
        out = year.size() > 2 ? year.substr(2) : "";
        return true;
    }
    default: return false;
    }
}

void Code(const platform::SystemTime& t, char code, std::string& out)
{
    std::string digits;
    switch (code) {
    case '%': out += '%'; return;
    case 'A': out += kDayNames[DayIndex(t)]; return;
    case 'a': out += kDayAbbrevs[DayIndex(t)]; return;
    case 'B': out += kMonthNames[MonthIndex(t)]; return;
    case 'b': out += kMonthAbbrevs[MonthIndex(t)]; return;
    case 'c': Format(t, "%m-%d-%y %H:%M:%S", out); return;
    case 'D': Format(t, "%m/%d/%y", out); return;
    case 'k': Format(t, "%Y%m%d", out); return;
    case 'L': Format(t, "%Y-%m-%d %H:%M:%S.%u", out); return;
    case 'l': Format(t, "%Y-%m-%d %H:%M:%S", out); return;
    case 'N': Format(t, "%H:%M:%S.%u", out); return;
    case 'n':
    case 'X': Format(t, "%H:%M:%S", out); return;
    case 'p': out += t.hour < 12 ? "AM" : "PM"; return;
    case 'T': Format(t, "%a, %d %b %Y %H:%M:%S %z", out); return;
    // GMT is literal text here and the time is not converted, so the caller has to pass a UTC
    // time.
    case 't': Format(t, "%a, %d %b %Y %H:%M:%S GMT", out); return;
    case 'w': out += Number(t.dayOfWeek, 2); return;
    case 'x': Format(t, "%m-%d-%y", out); return;
    case 'Y': out += std::to_string(t.year); return;
    case 'Z': out += ZoneName(); return;
    case 'z': out += Offset(); return;
    default:
        if (Digits(t, code, digits)) {
            out += digits;
            return;
        }
        out += "[Invalid timestamp code '";
        out += code;
        out += "']";
    }
}

// After '#', five composites have formats of their own; the other codes accepted are those Digits
// knows, written without leading zeros.
void HashCode(const platform::SystemTime& t, char code, std::string& out)
{
    std::string digits;
    switch (code) {
    case 'D': Format(t, "%#m/%#d/%#y", out); return;
    case 'L': Format(t, "%Y%m%d%H%M%S%u", out); return;
    case 'c': Format(t, "%A, %B %d, %Y, %H:%M:%S", out); return;
    case 'k': Format(t, "%m%d%y", out); return;
    case 'l': Format(t, "%Y%m%d%H%M%S", out); return;
    default:
        if (Digits(t, code, digits)) {
            out += StripZeros(digits);
            return;
        }
        out += "[Invalid timestamp code '";
        out += code;
        out += "']";
    }
}

void Format(const platform::SystemTime& t, const char* f, std::string& out)
{
    for (const char* p = f; *p; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        // A format that ends inside a code writes the '%' and stops there.
        if (p[1] == '\0' || (p[1] == '#' && p[2] == '\0')) {
            out += '%';
            return;
        }
        if (p[1] == '#') {
            HashCode(t, p[2], out);
            p += 2;
        } else {
            Code(t, p[1], out);
            ++p;
        }
    }
}

} // namespace

TString FormatTimestamp(const platform::SystemTime& time, const char* format)
{
    if (!format || !*format)
        return TString();
    std::string out;
    Format(time, format, out);
    return TString(out);
}
