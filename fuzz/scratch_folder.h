#pragma once
// A folder for a harness that must go through real files: in memory (/dev/shm) where there is
// one, so an execution costs no disk, and made once per run. Files written there are not synced.
#include <cstdlib>
#include <filesystem>
#include <string>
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
    std::string folder = base != nullptr && *base != '\0' ? base : (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
    folder += "/";
    folder += name;
    folder += "-XXXXXX";
    Check(::mkdtemp(folder.data()) != nullptr);
    folders.made.push_back(folder);
    return folder;
}
