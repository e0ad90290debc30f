/*
 * Appends time-stamped lines to the log file, opening and closing it for each line.
 * SetNetworkLogEnabled installs AppendNetworkLogLine as the writer behind NetworkLog. One lock
 * guards both the path and the writing.
 */
#include "protocol/network_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

#include "framework/time_format.h"
#include "platform/sys/file_io.h"
#include "platform/sys/folders.h"
#include "platform/sys/last_error.h"
#include "platform/sys/system_time.h"
#include "protocol/diagnostics.h"

namespace {

std::mutex& LogLock()
{
    static std::mutex lock;
    return lock;
}

// Callers must hold LogLock while they use the reference.
std::string& PathSlot()
{
    static std::string path;
    return path;
}

} // namespace

void SetNetworkLogEnabled(bool on)
{
    if (on)
        SetNetworkLogWriter([](const TString& text) { AppendNetworkLogLine(text); });
    else
        SetNetworkLogWriter({});
}

void SetNetworkLogPath(const std::string& path)
{
    std::lock_guard<std::mutex> hold(LogLock());
    PathSlot() = path;
}

std::string NetworkLogPath()
{
    std::lock_guard<std::mutex> hold(LogLock());
    // An empty stored path selects the default, so setting "" restores it.
    return PathSlot().empty() ? platform::ProgramFolder() + "/" + kNetworkLogName : PathSlot();
}

bool AppendNetworkLogLine(const TString& text)
{
    TString line = FormatTimestamp(platform::GetLocalTime(), "%L");
    line.Append(": ", 2);
    line.Append(text);
    line.Append("\r\n", 2);
    // NetworkLogPath takes the same non-recursive lock, so the path is fetched before the lock
    // below; fetching it under that lock would deadlock.
    const std::string path = NetworkLogPath();
    // O_APPEND puts every write at the end as the kernel sees it; the lock keeps this
    // process's lines whole even when a write is cut short and resumed.
    std::lock_guard<std::mutex> hold(LogLock());
    // Opening per line lets a changed path apply from the next line on.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool ok = platform::WriteAll(fd, line.c_str(), line.length());
    ::close(fd);
    return ok;
}

void NetworkLogLastError()
{
    TString line;
    line.Format("Last error: %u", platform::GetLastError());
    NetworkLog(line);
}
