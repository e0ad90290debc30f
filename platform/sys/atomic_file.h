#pragma once
// Writing a file whole or not at all: the bytes go to a temporary file beside the target
// (created exclusively, close-on-exec, with a short name so that any target name fits the
// file-name limit), which is synced and renamed over the target; the folder is then synced.
// Readers see the old file or the new one, never a part, and a failure leaves the old file
// as it was and no temporary behind.
#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace platform {

enum class FileMode {
    KeepOld, // the old file's permission bits when there is one, else the given mode
    Set, // always the given mode
};

class AtomicFile {
public:
    // Creates the temporary file; Error() tells when that failed.
    explicit AtomicFile(std::string target);
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    // Throws away whatever was not committed.
    ~AtomicFile();

    bool Write(const void* data, size_t size);
    bool Write(std::string_view text) { return Write(text.data(), text.size()); }
    // Syncs the contents and puts them in the target's place.
    bool Commit(mode_t mode, FileMode rule);

    // The errno of the first failure, 0 while all went well.
    int Error() const { return m_error; }
    const std::string& TempPath() const { return m_tempPath; }

private:
    bool Fail(int err);

    std::string m_target;
    std::string m_tempPath;
    int m_fd = -1;
    int m_error = 0;
    bool m_done = false;
};

// The whole file in one call: 0 when written, else the errno of the failure.
int WriteFileAtomically(const std::string& path, std::string_view contents, mode_t mode, FileMode rule);

} // namespace platform
