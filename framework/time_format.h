#pragma once
// Formats a calendar time by '%' codes: the C library's idea with the framework's own code
// set (composite codes, a '#' modifier that drops leading zeros, milliseconds, a numeric
// time-zone offset). Unknown codes leave a visible marker and formatting goes on.
#include "framework/tstring.h"
#include "platform/sys/system_time.h"

// Empty or null format: empty text. %z throws os_error "GetTZI" when the zone is unreadable.
TString FormatTimestamp(const platform::SystemTime& time, const char* format);
