#pragma once
// Installing a downloaded file: inflate the gzip stream into a temporary file beside the
// target while its MD5 is computed, then sync it and rename it over the target, so the old
// file (a running program too) is replaced whole or not at all.
#include <cstdint>
#include <string>

enum class InstallResult {
    kDone,
    kGzOpen, // the download cannot be opened
    kGzRead, // not a gzip stream, corrupt, cut short or over the size bound
    kWrite, // the temporary file cannot be created, written, synced or renamed
    kDigest, // the unpacked contents do not have the listed MD5
};

// expectedDigest empty: no check. The old file's permission bits are kept; a new file gets
// 0644, or 0755 when it starts with "\x7fELF" or "#!". On any failure the target is untouched
// and the temporary file is gone.
InstallResult InstallGzip(const std::string& gzPath, const std::string& target, const std::string& expectedDigest,
                          uint64_t maxSize);

// zlib's own rule: libraries of the same first version digit are compatible.
bool ZlibVersionMatches(const char* runtimeVersion);

// Creates the folders before the path's last "/"; true when they exist afterwards.
bool MakeParentFolders(const std::string& path);
