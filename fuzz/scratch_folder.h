#pragma once
// A folder for a harness that must go through real files: in memory (/dev/shm) where there is
// one, so an execution costs no disk, and made once per run. Files written there are not synced.
#include <fcntl.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/sys/file_io.h"

// Every folder made here goes when the program ends.
struct ScratchFolders {
    ~ScratchFolders()
    {
        std::error_code ec;
        for (const std::string& folder : made)
            std::filesystem::remove_all(folder, ec);
    }
    std::vector<std::string> made;
};

inline std::string MakeScratchFolder(const char* name)
{
    static ScratchFolders folders;
    platform::SetSyncToDisk(false);
    const char* base = std::getenv("FP_FUZZ_SCRATCH");
    std::string folder =
        base != nullptr && *base != '\0' ? base : (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
    folder += "/";
    folder += name;
    folder += "-XXXXXX";
    Check(::mkdtemp(folder.data()) != nullptr);
    folders.made.push_back(folder);
    return folder;
}

// A whole file written plainly, with no temporary file and no sync: setting an input up costs
// one open and one write. 0, or the errno of the failure.
inline int WriteScratchFile(const std::string& path, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    const bool written = platform::WriteAll(fd, bytes.data(), bytes.size());
    const int error = written ? 0 : errno;
    return ::close(fd) != 0 && error == 0 ? errno : error;
}
