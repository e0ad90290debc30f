/*
 * Wraps the system calls for reading, writing and syncing files and works out a few path names.
 * Failures come back as return values, errno or stream state, except in SyncFolder, which ignores
 * them. A process-wide switch decides whether SyncFolder does its work.
 */
#include "platform/sys/file_io.h"

#include <atomic>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {

bool WriteAll(int fd, const void* data, size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so one is supplied here; callers would
            // otherwise read a stale value.
            if (n == 0)
                errno = EIO;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

int ReadFile(const std::string& path, std::string& out, size_t maxSize)
{
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int err = 0;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // What was read before an error stays in out.
            err = n < 0 ? errno : 0;
            break;
        }
        // out never grows past maxSize, so this can't wrap. With a limit of 10, 8 bytes held and 5
        // read, 2 are added and EFBIG is returned.
        const size_t room = maxSize - out.size();
        if (static_cast<size_t>(n) > room) {
            out.append(buffer, room);
            err = EFBIG;
            break;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return err;
}

// The base starts without a buffer because m_buf is constructed after it.
OutFileStream::OutFileStream(const std::string& path, mode_t mode) : std::ostream(nullptr)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        return; // no buffer: the stream stays bad
    // The buffer takes over the descriptor and closes it.
    m_buf = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(fd, std::ios::out | std::ios::binary);
    // Setting the buffer also clears the bad state left by the null one.
    rdbuf(m_buf.get());
}

void OutFileStream::close()
{
    if (!m_buf || !m_buf->close())
        setstate(std::ios::failbit);
}

std::optional<uint64_t> FreeBytesAt(const std::string& folder)
{
    struct statvfs fs {};
    if (::statvfs(folder.c_str(), &fs) != 0)
        return std::nullopt;
    // Widened before multiplying, so large disks don't overflow a 32-bit type: 1000 blocks of 4096
    // bytes give 4096000.
    return uint64_t(fs.f_bavail) * uint64_t(fs.f_frsize);
}

std::string DamagedFileName(const std::string& path)
{
    const time_t now = time(nullptr);
    tm t{};
    localtime_r(&now, &t);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &t);
    return path + ".damaged-" + stamp;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

namespace {
std::atomic<bool> g_syncToDisk{true};
} // namespace

void SetSyncToDisk(bool on)
{
    // Relaxed order is enough, as the flag guards no other data.
    g_syncToDisk.store(on, std::memory_order_relaxed);
}

bool SyncToDisk()
{
    return g_syncToDisk.load(std::memory_order_relaxed);
}

// Syncing a file does not cover its directory entry, so after a rename the folder needs its own
// fsync.
void SyncFolder(const std::string& folder)
{
    if (!SyncToDisk())
        return;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace platform
