#include "upgrader/file_install.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

#include "platform/sys/file_io.h"
#include "upgrader/file_md5.h"

namespace {

class GzReader {
public:
    explicit GzReader(const std::string& path) : m_gz(gzopen(path.c_str(), "rb")) {}
    ~GzReader()
    {
        if (m_gz)
            gzclose(m_gz);
    }
    GzReader(const GzReader&) = delete;
    GzReader& operator=(const GzReader&) = delete;

    bool IsOpen() const { return m_gz != nullptr; }
    // A file that is not gzip would otherwise be read through as it stands.
    bool IsGzip() { return gzdirect(m_gz) == 0; }
    int Read(char* buffer, unsigned size) { return gzread(m_gz, buffer, size); }
    // True when the last read ended at the end of a whole, checked stream.
    bool EndedCleanly()
    {
        int error = Z_OK;
        gzerror(m_gz, &error);
        const int closed = gzclose(m_gz);
        m_gz = nullptr;
        return error == Z_OK && closed == Z_OK;
    }

private:
    gzFile m_gz;
};

class TempFile {
public:
    explicit TempFile(const std::string& target)
    {
        const std::string name = target.substr(target.rfind('/') + 1);
        m_path = platform::FolderOf(target) + "/." + name + ".upgr-XXXXXX";
        m_fd = ::mkstemp(m_path.data());
        if (m_fd >= 0)
            ::fcntl(m_fd, F_SETFD, FD_CLOEXEC);
    }
    ~TempFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_kept)
            ::unlink(m_path.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int Fd() const { return m_fd; }
    bool Commit(const std::string& target, mode_t mode)
    {
        if (::fchmod(m_fd, mode) != 0 || ::fsync(m_fd) != 0)
            return false;
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0)
            return false;
        if (::rename(m_path.c_str(), target.c_str()) != 0)
            return false;
        m_kept = true;
        platform::SyncFolder(platform::FolderOf(target));
        return true;
    }

private:
    std::string m_path;
    int m_fd = -1;
    bool m_kept = false;
};

} // namespace

bool ZlibVersionMatches(const char* runtimeVersion)
{
    return runtimeVersion != nullptr && runtimeVersion[0] == ZLIB_VERSION[0];
}

bool MakeParentFolders(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return true;
    const std::string folder = path.substr(0, slash);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return std::filesystem::is_directory(folder, ec);
}

InstallResult InstallGzip(const std::string& gzPath, const std::string& target, const std::string& expectedDigest,
                          uint64_t maxSize)
{
    GzReader gz(gzPath);
    if (!gz.IsOpen())
        return InstallResult::kGzOpen;
    if (!gz.IsGzip())
        return InstallResult::kGzRead;
    TempFile temp(target);
    if (temp.Fd() < 0)
        return InstallResult::kWrite;

    Md5Digest md5;
    std::vector<char> buffer(64 << 10);
    uint64_t total = 0;
    char head[4] = {0, 0, 0, 0};
    for (;;) {
        const int n = gz.Read(buffer.data(), static_cast<unsigned>(buffer.size()));
        if (n < 0)
            return InstallResult::kGzRead;
        if (n == 0)
            break;
        for (uint64_t i = total; i < 4 && i - total < static_cast<uint64_t>(n); ++i)
            head[i] = buffer[i - total];
        total += static_cast<uint64_t>(n);
        if (total > maxSize)
            return InstallResult::kGzRead;
        md5.Update(buffer.data(), static_cast<size_t>(n));
        if (!platform::WriteAll(temp.Fd(), buffer.data(), static_cast<size_t>(n)))
            return InstallResult::kWrite;
    }
    if (!gz.EndedCleanly())
        return InstallResult::kGzRead;
    if (!expectedDigest.empty() && strcasecmp(md5.HexFinal().c_str(), expectedDigest.c_str()) != 0)
        return InstallResult::kDigest;

    mode_t mode = 0644;
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0)
        mode = old.st_mode & 07777;
    else if ((total >= 4 && head[0] == '\x7f' && head[1] == 'E' && head[2] == 'L' && head[3] == 'F')
             || (total >= 2 && head[0] == '#' && head[1] == '!'))
        mode = 0755;
    return temp.Commit(target, mode) ? InstallResult::kDone : InstallResult::kWrite;
}
