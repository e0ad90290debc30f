#include "shared/archive_name.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

#include "framework/time_format.h"
#include "framework/tstring.h"
#include "platform/sys/file_io.h"

namespace {

// Far more than one second's hands can make; past it something else is wrong.
constexpr int kMaxCopies = 10000;

std::string FolderPrefix(const std::string& page)
{
    const size_t slash = page.rfind('/');
    return slash == std::string::npos ? std::string() : page.substr(0, slash + 1);
}

// Local time stands in for a clock not yet known: a bare ".html" is a hidden file, and every
// archive made before the server's time would share it.
std::string Clock(std::string_view clock, const platform::SystemTime& localNow)
{
    return clock.empty() ? HistoryClockText(localNow) : std::string(clock);
}

bool Exists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

} // namespace

std::string HistoryClockText(const platform::SystemTime& time)
{
    return ToStd(FormatTimestamp(time, "%b %#d %H:%M:%S"));
}

std::string ArchiveFileName(std::string_view clock, int copy)
{
    std::string name;
    for (const char c : clock) {
        // A "/" would reach into another folder.
        name.push_back(c == ' ' ? '_' : c == ':' || c == '/' ? '-' : c);
    }
    if (copy > 1)
        name += "_" + std::to_string(copy);
    return name + ".html";
}

std::string FreeArchivePath(const std::string& page, std::string_view clock, const platform::SystemTime& localNow)
{
    const std::string folder = FolderPrefix(page);
    const std::string text = Clock(clock, localNow);
    for (int copy = 1; copy < kMaxCopies; ++copy) {
        std::string path = folder + ArchiveFileName(text, copy);
        if (!Exists(path))
            return path;
    }
    return {};
}

int MovePageToArchive(const std::string& page, std::string_view clock, const platform::SystemTime& localNow,
                      std::string& movedTo)
{
    const std::string folder = FolderPrefix(page);
    const std::string text = Clock(clock, localNow);
    for (int copy = 1; copy < kMaxCopies; ++copy) {
        const std::string path = folder + ArchiveFileName(text, copy);
        if (::renameat2(AT_FDCWD, page.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) {
            platform::SyncFolder(platform::FolderOf(page));
            movedTo = path;
            return 0;
        }
        if (errno == EEXIST)
            continue;
        // A file system without the no-replace rename: look first.
        if (errno == EINVAL || errno == ENOSYS) {
            if (Exists(path))
                continue;
            if (std::rename(page.c_str(), path.c_str()) == 0) {
                platform::SyncFolder(platform::FolderOf(page));
                movedTo = path;
                return 0;
            }
        }
        return errno;
    }
    return EEXIST;
}
