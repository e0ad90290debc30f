#pragma once
// Notes files made byte by byte, a fixed clock, and writes that fail half-way.
#include <sys/resource.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shared/note_record.h"
#include "shared/utc_stamp.h"

// "Jan 5, 2026  13:04:09"
UtcClock FixedClock();

std::string NoteHeaderBytes(uint32_t version, uint32_t count, uint32_t recordSize, uint32_t firstOffset);
std::string NoteBytes(const std::string& name, const std::string& text = {});
// A header claiming count records, followed by one record a name.
std::string NoteFileBytes(const std::vector<std::string>& names, uint32_t count);
std::string NoteFileBytes(const std::vector<std::string>& names);

// While it lives, files may not grow past a few bytes, so every write of a file fails.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int);
};
