/*
 * Appends time-stamped lines to a log file through one descriptor. Open must succeed before Write
 * has any effect; Close or the destructor releases the descriptor.
 */
#include "upgrader/upgrade_log.h"

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/sys/file_io.h"
#include "upgrader/file_install.h"

CUpgradeLog::~CUpgradeLog()
{
    Close();
}

bool CUpgradeLog::Open(const std::string& path)
{
    Close();
    if (!MakeParentFolders(path))
        return false;
    m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (m_fd < 0)
        return false;
    struct stat st {};
    // A log above kTrimAbove is emptied completely, not shortened; one of exactly that size is
    // kept.
    if (::fstat(m_fd, &st) == 0 && st.st_size > kTrimAbove && ::ftruncate(m_fd, 0) != 0) {
        Close();
        return false;
    }
    return true;
}

void CUpgradeLog::Write(const std::string& text)
{
    if (m_fd < 0)
        return;
    const std::string line = text + " -- " + TimeStamp() + "\r\n";
    // The file is opened without O_APPEND, so each write first moves to the end; otherwise it
    // would overwrite the old text from the start.
    if (::lseek(m_fd, 0, SEEK_END) < 0)
        return;
    platform::WriteAll(m_fd, line);
}

void CUpgradeLog::Close()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        // Marks the log as closed, which makes a second Close harmless and Write do nothing.
        m_fd = -1;
    }
}

std::string CUpgradeLog::TimeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    // tm_mon counts from 0 and tm_year from 1900: values 0 and 100 print as month 01 and year
    // 2000.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900,
                  local.tm_hour, local.tm_min);
    return text;
}
