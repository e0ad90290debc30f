/*
 * Finds the folder for the user's data and sums up disk and swap space in one number; the two
 * functions share no state.
 */
#include "shell/system_resources.h"

#include <sys/statvfs.h>
#include <sys/sysinfo.h>

#include <string>

#include "platform/sys/folders.h"

bool GetAppDataPath(TString& out)
{
    const std::string folder = platform::AppDataFolder();
    if (folder.empty() || !platform::MakeFolders(folder))
        return false;
    // A slash, not a backslash: callers append a file name to it.
    const std::string path = folder + "/";
    out = TString(path);
    return true;
}

int32_t GetSystemResourceInfo()
{
    struct statvfs fs {};
    if (statvfs(".", &fs) != 0)
        return -9999;
    constexpr uint64_t kMegabyte = 1024 * 1024;
    const int64_t freeDisk = int64_t(uint64_t(fs.f_bavail) * fs.f_frsize / kMegabyte);
    int64_t freeSwap = 0;
    struct sysinfo info {};
    if (sysinfo(&info) == 0)
        freeSwap = int64_t(uint64_t(info.freeswap) * info.mem_unit / kMegabyte);
    // With 50000 MB free on disk and 2000 MB of free swap this is 48000. It goes negative when
    // swap is larger, and unreadable swap counts as 0.
    const int64_t result = freeDisk - freeSwap;
    return result > INT32_MAX ? INT32_MAX : result < INT32_MIN + 1 ? INT32_MIN + 1 : int32_t(result);
}
