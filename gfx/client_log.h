#pragma once
// "Client.log" beside the program: the list of images that failed to load, each entry under
// a UTC time stamp.
#include <string>

#include "platform/sys/system_time.h"

// "[MM/DD/YYYY - h:mm AM]" on the usual 12-hour clock (00:05 is 12:05 AM, 12:30 is 12:30 PM).
std::string ClientLogStamp(const platform::SystemTime& utc);
// Appends the stamp, a blank line, the text and two line ends; false when it cannot write.
bool AppendClientLog(const std::string& text);
// From now on, what the window base catches (a handler that threw) is written to the log.
void LogUiErrorsToClientLog();
