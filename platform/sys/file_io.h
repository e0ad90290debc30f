#pragma once
// Small file steps shared by everything that writes the player's data or logs.
#include <cstddef>
#include <string>

namespace platform {

// Writes every byte, retrying short writes and EINTR; false on any other failure (errno set).
bool WriteAll(int fd, const void* data, size_t size);
inline bool WriteAll(int fd, const std::string& text) { return WriteAll(fd, text.data(), text.size()); }

// The folder part of a '/' path: "." for a bare name, "/" for a file in the root.
std::string FolderOf(const std::string& path);

// Makes a rename into the folder durable (best effort: a folder that can't be opened is skipped).
void SyncFolder(const std::string& folder);

} // namespace platform
