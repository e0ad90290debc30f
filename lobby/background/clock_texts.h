#pragma once
// The texts of the lobby's server clock panel, from the server's time and the players online.
// Times are broken down by the platform's calendar, never by the locale.
#include <cstdint>
#include <string>

namespace lobby {

// Times up to this (22 March 2004) mean the server has not told its time yet.
constexpr int64_t kNoServerTimeBefore = 1079913600;

struct ClockTexts {
    std::string caption; // "Server Clock (GMT)", "Server Clock (Local)" or "Retrieving..."
    std::string time; // "Mar 22 14:05:09"; empty before the server's time is known
    std::string players; // "12  Players Online" or "Retrieving..."
    bool hasTime = false;
    int yearsSince1900 = 0; // of the shown time
    int month = 0; // 0 to 11
};

ClockTexts MakeClockTexts(int64_t serverTime, int playersOnline, bool localTime);

} // namespace lobby
