#include "games/common/card_error_log.h"

#include <atomic>
#include <cstdio>

#include "gfx/client_log.h"
#include "platform/sys/folders.h"

std::string CardErrorReport(const CQZMessage& message, int32_t seat, const platform::SystemTime& utc)
{
    char head[160];
    std::snprintf(head, sizeof head,
                  "Card IDX Error\n********************\nAction : %d\nTimeStamp (%d:%d:%d.%d)\n"
                  "********************\n\nSeat %d\nHeaders ",
                  message.Type(), utc.hour, utc.minute, utc.second, utc.milliseconds, seat);
    const TString fields = message.FieldsText();
    return std::string(head) + std::string(fields.c_str(), fields.length()) + "\n\n";
}

bool WriteCardErrorLog(const CQZMessage& message, int32_t seat)
{
    const std::string report = CardErrorReport(message, seat, platform::GetUtcTime());
    // Beside the program rather than in the current folder, which a desktop start leaves
    // anywhere (often unwritable).
    const std::string path = platform::ProgramFolder() + "/" + kCardErrorLogName;
    std::FILE* file = std::fopen(path.c_str(), "ab");
    bool written = false;
    if (file) {
        written = std::fwrite(report.data(), 1, report.size(), file) == report.size();
        written = std::fclose(file) == 0 && written;
    }
    // The client log instead of a message box: a modal box would stop the table's play for a
    // log file. One note for the whole run: a folder that refuses the file refuses every report.
    static std::atomic<bool> noted{false};
    if (!written && !noted.exchange(true))
        AppendClientLog("Cannot write " + path + ", card error reports are not kept:\n" + report);
    return written;
}
