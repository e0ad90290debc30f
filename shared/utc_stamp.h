#pragma once
// The stamps that notes and statistics carry: "Jan 5, 2026  13:04:09" in UTC. The clock is
// handed in so that tests can fix the moment.
#include <functional>
#include <string>

#include "platform/sys/system_time.h"

using UtcClock = std::function<platform::SystemTime()>;

// The system's UTC clock.
UtcClock SystemUtcClock();

// A month outside 1-12 reads "Jan".
std::string FormatUtcStamp(const platform::SystemTime& time);
