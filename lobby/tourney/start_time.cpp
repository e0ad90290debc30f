/*
 * Parses a server time such as "Jan 5, 14:30", takes the year it lacks from the server's date,
 * converts it and writes it out in the same form. FormatStartTime cuts the text at the comma,
 * blank and colon, checks the pieces with Number and hands a std::tm to the conversion, which
 * rewrites it in place.
 */
#include "lobby/tourney/start_time.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace {

constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// The whole text as a number within [low, high].
bool Number(std::string_view s, int low, int high, int& out)
{
    s = Trim(s);
    // from_chars stops at the first character that is no digit, so the end check turns down
    // "30:00" as a minute.
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
    return error == std::errc() && end == s.data() + s.size() && out >= low && out <= high;
}

} // namespace

bool PlatformToLocalTime(std::tm& time)
{
    const time_t utc = timegm(&time);
    // timegm gives -1 on failure, so the last second of 1969 counts as a failure too.
    if (utc == time_t(-1))
        return false;
    return localtime_r(&utc, &time) != nullptr;
}

std::string FormatStartTime(std::string_view text, bool haveServerDate, int serverYear, int serverMonth,
                            const ToLocalTime& toLocal)
{
    if (!haveServerDate)
        return {};
    text = Trim(text);
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return {};
    const std::string_view date = text.substr(0, comma);
    const std::string_view clock = text.substr(comma + 1);
    const size_t blank = date.find(' ');
    const size_t colon = clock.find(':');
    if (blank == std::string_view::npos || colon == std::string_view::npos)
        return {};
    int month = -1;
    for (size_t m = 0; m < kMonths.size(); ++m)
        if (date.substr(0, blank) == kMonths[m])
            month = int(m);
    int day, hour, minute;
    if (month < 0 || !Number(date.substr(blank + 1), 1, 31, day) || !Number(clock.substr(0, colon), 0, 23, hour) ||
        !Number(clock.substr(colon + 1), 0, 59, minute))
        return {};

    // Server in December (11) and tourney in January (0) are 11 apart, so the tourney is next
    // year; 0 - 11 = -11 puts it in the previous one. Gaps under 8 months keep the server's year.
    int year = serverYear;
    const int apart = serverMonth - month;
    if (apart >= 8)
        ++year;
    else if (apart >= -11 && apart <= -8)
        --year;

    std::tm time{};
    time.tm_year = year;
    time.tm_mon = month;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    // toLocal may be the caller's own, and its month indexes kMonths below.
    if (!toLocal || !toLocal(time) || time.tm_mon < 0 || time.tm_mon > 11)
        return {};
    char out[32];
    std::snprintf(out, sizeof out, "%s %d, %02d:%02d", kMonths[size_t(time.tm_mon)], time.tm_mday, time.tm_hour,
                  time.tm_min);
    return out;
}
