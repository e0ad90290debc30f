#pragma once
// The upgrader's log "upgrtemp/upgrlog.log": one line per problem, the message, " -- " and the
// local time as "%m/%d/%Y %H:%M", ended by CR LF. Emptied at the start of a run once longer
// than 100000 bytes.
#include <cstdint>
#include <string>

class CUpgradeLog {
public:
    static constexpr int64_t kTrimAbove = 100000;

    CUpgradeLog() = default;
    ~CUpgradeLog();
    CUpgradeLog(const CUpgradeLog&) = delete;
    CUpgradeLog& operator=(const CUpgradeLog&) = delete;

    // Creates the folder and the file when missing, keeping what is there.
    bool Open(const std::string& path);
    // Nothing happens while the log is not open: a log that cannot be written never stops
    // the upgrade.
    void Write(const std::string& text);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }

    static std::string TimeStamp();

private:
    int m_fd = -1;
};
