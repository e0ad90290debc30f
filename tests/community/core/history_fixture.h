#pragma once
// A fixed local moment for archive names: Mar 7 08:05:09.
#include "platform/sys/system_time.h"

inline platform::SystemTime HistoryLocalMoment()
{
    platform::SystemTime t;
    t.year = 2026;
    t.month = 3;
    t.day = 7;
    t.hour = 8;
    t.minute = 5;
    t.second = 9;
    return t;
}
