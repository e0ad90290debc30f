#pragma once
// A multi-table tourney's start as the lists give it in server time ("Jan 5, 14:30"), shown in
// the player's local time. Qt-free; every failure gives an empty text.
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

// Turns a universal date and time into local time in place; false on failure.
using ToLocalTime = std::function<bool(std::tm& time)>;
// The platform's conversion.
bool PlatformToLocalTime(std::tm& time);

// serverYear is years since 1900 and serverMonth 0-11, as the lobby's clock keeps them; without
// them (haveServerDate false) the result is empty. The tourney's year is the server's, or the
// next or previous one when the months lie far apart.
std::string FormatStartTime(std::string_view text, bool haveServerDate, int serverYear, int serverMonth,
                            const ToLocalTime& toLocal = PlatformToLocalTime);
