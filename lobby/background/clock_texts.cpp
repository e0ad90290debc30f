#include "lobby/background/clock_texts.h"

#include <cstdio>

#include "platform/sys/system_time.h"

namespace lobby {

ClockTexts MakeClockTexts(int64_t serverTime, int playersOnline, bool localTime)
{
    ClockTexts t;
    if (serverTime <= kNoServerTimeBefore) {
        t.caption = "Retrieving...";
    } else {
        static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        const platform::SystemTime st =
            localTime ? platform::ToLocalTime(time_t(serverTime), 0) : platform::ToUtcTime(time_t(serverTime), 0);
        t.caption = localTime ? "Server Clock (Local)" : "Server Clock (GMT)";
        const int month = st.month >= 1 && st.month <= 12 ? st.month - 1 : 0;
        char text[64];
        std::snprintf(text, sizeof text, "%s %d %02d:%02d:%02d", kMonths[month], int(st.day), int(st.hour),
                      int(st.minute), int(st.second));
        t.time = text;
        t.hasTime = true;
        t.yearsSince1900 = int(st.year) - 1900;
        t.month = month;
    }
    if (playersOnline == -1) {
        t.players = "Retrieving...";
    } else {
        char text[48];
        std::snprintf(text, sizeof text, "%d  Players Online", playersOnline);
        t.players = text;
    }
    return t;
}

} // namespace lobby
