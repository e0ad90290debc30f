#pragma once
// A folder for a harness that must go through real files: in memory (/dev/shm) where there is
// one, so an execution costs no disk, and made once per run. Files written there are not synced.
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "fuzz/fuzz_check.h"
#include "platform/sys/file_io.h"

inline std::string MakeScratchFolder(const char* name)
{
    platform::SetSyncToDisk(false);
    const char* base = std::getenv("FP_FUZZ_SCRATCH");
    std::string folder = base != nullptr && *base != '\0' ? base : (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
    folder += "/";
    folder += name;
    folder += "-XXXXXX";
    Check(::mkdtemp(folder.data()) != nullptr);
    return folder;
}
