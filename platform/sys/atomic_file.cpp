/*
 * Gathers the bytes in a temporary file and renames it over the target on Commit. The first
 * failure stays in m_error and makes later Write and Commit calls return false, so
 * WriteFileAtomically needs to look only at Error() at the end.
 */
#include "platform/sys/atomic_file.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/sys/file_io.h"

namespace platform {

AtomicFile::AtomicFile(std::string target) : m_target(std::move(target))
{
    // Fixed length, whatever the target's name: a name at the limit still gets its temporary.
    m_tempPath = FolderOf(m_target) + "/.tmp-XXXXXX";
    m_fd = ::mkostemp(m_tempPath.data(), O_CLOEXEC);
    if (m_fd < 0) {
        Fail(errno);
        // The empty path tells the destructor that there is no file to unlink.
        m_tempPath.clear();
    }
}

AtomicFile::~AtomicFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_done && !m_tempPath.empty())
        ::unlink(m_tempPath.c_str());
}

bool AtomicFile::Fail(int err)
{
    // 0 in m_error means no failure, so an errno of 0 is stored as EIO.
    if (m_error == 0)
        m_error = err != 0 ? err : EIO;
    return false;
}

bool AtomicFile::Write(const void* data, size_t size)
{
    if (m_error != 0 || m_done)
        return false;
    return WriteAll(m_fd, data, size) || Fail(errno);
}

bool AtomicFile::Commit(mode_t mode, FileMode rule)
{
    if (m_error != 0 || m_done)
        return false;
    struct stat old {};
    // The mask strips the file type from st_mode and keeps the permission bits.
    if (rule == FileMode::KeepOld && ::stat(m_target.c_str(), &old) == 0)
        mode = old.st_mode & 07777;
    if (::fchmod(m_fd, mode) != 0 || (SyncToDisk() && ::fsync(m_fd) != 0))
        return Fail(errno);
    const int fd = m_fd;
    // Cleared before the close, so the destructor cannot close the same number again after it has
    // been reused for another file.
    m_fd = -1;
    if (::close(fd) != 0)
        return Fail(errno);
    if (::rename(m_tempPath.c_str(), m_target.c_str()) != 0)
        return Fail(errno);
    // From here the temporary name no longer exists, and the destructor must not unlink it.
    m_done = true;
    // The rename itself is durable only once the folder is synced.
    SyncFolder(FolderOf(m_target));
    return true;
}

int WriteFileAtomically(const std::string& path, std::string_view contents, mode_t mode, FileMode rule)
{
    AtomicFile file(path);
    if (file.Write(contents))
        file.Commit(mode, rule);
    return file.Error();
}

} // namespace platform
