#pragma once
// The upgrade list "upgrinfo.txt": one line per file, its path relative to the program
// folder ("/" between folders), a TAB and the MD5 of its contents in hex. Nothing else may
// stand in it: an empty line is a format error.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct UpgradeListEntry {
    std::string name;
    std::string digest;
};

struct UpgradeList {
    enum class Error {
        kNone,
        kNoTab, // a line without TAB (an empty line too)
        kUnsafePath, // a path that could leave the program folder
    };
    std::vector<UpgradeListEntry> entries; // up to the first bad line; a repeated path once
    Error error = Error::kNone;
};

inline constexpr size_t kMaxListedPath = 255;

// Lines end at LF; a CR right before it is dropped.
UpgradeList ParseUpgradeList(std::string_view text);

// Relative, made of components other than "", "." and "..", without "\", ":" or control
// characters, at most 255 bytes.
bool IsSafeListedPath(std::string_view name);
