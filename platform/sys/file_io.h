#pragma once
// Small file steps shared by everything that reads or writes the player's data or logs. Every
// descriptor opened here is close-on-exec, so a program we start holds none of our files.
#include <cstddef>
#include <cstdint>
#include <ext/stdio_filebuf.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <sys/types.h>

namespace platform {

// Writes every byte, retrying short writes and EINTR; false on any other failure (errno set).
bool WriteAll(int fd, const void* data, size_t size);
inline bool WriteAll(int fd, const std::string& text)
{
    return WriteAll(fd, text.data(), text.size());
}

// The whole file: 0, or the errno of the failure (EFBIG when it holds more than maxSize bytes;
// out then holds the first maxSize).
int ReadFile(const std::string& path, std::string& out, size_t maxSize = SIZE_MAX);

// An output file, created or emptied, where std::ofstream would be: it cannot ask for
// close-on-exec. close() sets failbit when the last bytes cannot be written.
class OutFileStream : public std::ostream {
public:
    explicit OutFileStream(const std::string& path, mode_t mode = 0666);
    void close();

private:
    std::unique_ptr<__gnu_cxx::stdio_filebuf<char>> m_buf;
};

// Bytes an unprivileged writer may still put on the disk that holds the folder; nullopt when the
// system cannot tell.
std::optional<uint64_t> FreeBytesAt(const std::string& folder);

// Where a damaged file is kept for inspection: the path with ".damaged-<local time>" added.
std::string DamagedFileName(const std::string& path);

// The folder part of a '/' path: "." for a bare name, "/" for a file in the root.
std::string FolderOf(const std::string& path);

// Whether committed files and renames are synced to disk. On by default; fuzzers and tests that
// write thousands of scratch files turn it off, as nothing they write must outlive a power cut.
void SetSyncToDisk(bool on);
bool SyncToDisk();

// Makes a rename into the folder durable (best effort: a folder that can't be opened is skipped).
void SyncFolder(const std::string& folder);

} // namespace platform
