/*
 * Unpacks a gzip download into a temporary file and puts it in the target's place once all checks
 * have passed. InstallGzip pulls blocks from GzReader and gives each one to both the digest and
 * the temporary file. The stream's end and the digest are checked before Commit, so an early
 * return leaves the old target standing.
 */
#include "upgrader/file_install.h"

#include <filesystem>
#include <strings.h>
#include <vector>
#include <zlib.h>

#include "platform/sys/atomic_file.h"
#include "upgrader/file_md5.h"

namespace {

// Sole owner of the zlib handle; a copy would close it twice. EndedCleanly closes it early and
// clears the pointer so that the destructor does not close it again, and nothing may be read
// afterwards.
class GzReader {
public:
    // The "e" asks zlib for close-on-exec, so a program started meanwhile does not inherit the
    // descriptor.
    explicit GzReader(const std::string& path) : m_gz(gzopen(path.c_str(), "rbe")) {}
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
        // The error has to be fetched while the handle still exists. The result of gzclose matters
        // too: zlib reports a stream cut short there, although gzread just returned 0.
        int error = Z_OK;
        gzerror(m_gz, &error);
        const int closed = gzclose(m_gz);
        m_gz = nullptr;
        return error == Z_OK && closed == Z_OK;
    }

private:
    gzFile m_gz;
};

} // namespace

bool ZlibVersionMatches(const char* runtimeVersion)
{
    return runtimeVersion != nullptr && runtimeVersion[0] == ZLIB_VERSION[0];
}

bool MakeParentFolders(const std::string& path)
{
    const size_t slash = path.rfind('/');
    // Without a folder part, or directly under the root, there is nothing to create.
    if (slash == std::string::npos || slash == 0)
        return true;
    const std::string folder = path.substr(0, slash);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The folder's existence decides, not the error of the creation, so a folder that was there
    // before counts as success.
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
    platform::AtomicFile temp(target);
    if (temp.Error() != 0)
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
        // Collects the first four bytes even across short reads: after a first read of 3 bytes,
        // total is 3 and head[3] comes from buffer[0] of the next.
        for (uint64_t i = total; i < 4 && i - total < static_cast<uint64_t>(n); ++i)
            head[i] = buffer[i - total];
        total += static_cast<uint64_t>(n);
        // Checked before the block is written, so the temporary file never grows past maxSize;
        // exactly maxSize bytes are accepted.
        if (total > maxSize)
            return InstallResult::kGzRead;
        md5.Update(buffer.data(), static_cast<size_t>(n));
        if (!temp.Write(buffer.data(), static_cast<size_t>(n)))
            return InstallResult::kWrite;
    }
    if (!gz.EndedCleanly())
        return InstallResult::kGzRead;
    // HexFinal gives lower case while the list may use either, hence the comparison without case.
    if (!expectedDigest.empty() && strcasecmp(md5.HexFinal().c_str(), expectedDigest.c_str()) != 0)
        return InstallResult::kDigest;

    mode_t mode = 0644;
    if ((total >= 4 && head[0] == '\x7f' && head[1] == 'E' && head[2] == 'L' && head[3] == 'F') ||
        (total >= 2 && head[0] == '#' && head[1] == '!'))
        mode = 0755;
    return temp.Commit(mode, platform::FileMode::KeepOld) ? InstallResult::kDone : InstallResult::kWrite;
}
