/*
 * Writes time-stamped entries to a log file in the program's folder. The file is opened and closed
 * again for each entry, so no handle is held between calls, and the error sink installed here uses
 * the same append path.
 */
#include "gfx/client_log.h"

#include <cstdio>

#include "platform/sys/folders.h"
#include "platform/ui/error_sink.h"

std::string ClientLogStamp(const platform::SystemTime& utc)
{
    // The usual twelve-hour clock: noon as "12 AM" and midnight as "0 AM" would misdate the entry.
    const int hour = utc.hour % 12 == 0 ? 12 : utc.hour % 12;
    char text[64];
    std::snprintf(text, sizeof text, "[%02d/%02d/%d - %d:%02d %s]", int(utc.month), int(utc.day), int(utc.year), hour,
                  int(utc.minute), utc.hour < 12 ? "AM" : "PM");
    return text;
}

bool AppendClientLog(const std::string& text)
{
    const std::string path = platform::ResolveDataPath(platform::ProgramFolder(), "Client.log");
    std::FILE* f = std::fopen(path.c_str(), "abe");
    if (!f)
        return false;
    const std::string entry = ClientLogStamp(platform::GetUtcTime()) + "\n\n" + text + "\n\n";
    const bool ok = std::fwrite(entry.data(), 1, entry.size(), f) == entry.size();
    // fclose comes first in the expression so that the file is closed even after a short write;
    // its final flush can also fail.
    return (std::fclose(f) == 0) && ok;
}

void LogUiErrorsToClientLog()
{
    ui::SetErrorSink([](std::string_view text) { AppendClientLog(std::string(text)); });
}
