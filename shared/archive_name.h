#pragma once
// Archive pages of the hand history are named by the server's clock text ("Jan 5 13:04:09"
// becomes "Jan_5_13-04-09.html") and sit beside the current page. No archive is ever replaced:
// a name in use gets "_2", "_3"... Before the server's time is known, local time in the same
// form stands in.
#include <string>
#include <string_view>

#include "platform/sys/system_time.h"

// "Jan 5 13:04:09": the clock text the lobby keeps, made from a moment.
std::string HistoryClockText(const platform::SystemTime& time);

// The file name for a clock text; copy 1 has no number.
std::string ArchiveFileName(std::string_view clock, int copy);

// A path beside page that no file holds yet; the clock text, else localNow's.
std::string FreeArchivePath(const std::string& page, std::string_view clock, const platform::SystemTime& localNow);

// Renames page to a free archive name without ever replacing a file: 0 and movedTo, or the
// errno of the failure (the page then stays where it was).
int MovePageToArchive(const std::string& page, std::string_view clock, const platform::SystemTime& localNow,
                      std::string& movedTo);
