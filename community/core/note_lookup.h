#pragma once
// The note about a seated player, looked up whenever a table's seats change. The names are
// indexed once per version of the file (its identity, size and time), so a lookup costs one
// record read rather than a scan of the file.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "shared/note_record.h"

class NoteLookup {
public:
    explicit NoteLookup(std::string path);
    ~NoteLookup();
    NoteLookup(const NoteLookup&) = delete;
    NoteLookup& operator=(const NoteLookup&) = delete;

    // The first note of exactly that name; false for an empty name or a missing file.
    [[nodiscard]] bool Find(const std::string& name, PlayerNoteRecord& record);
    // Forces a rebuild at the next lookup (the editor has just written the file).
    void Invalidate() { m_valid = false; }
    const std::string& Path() const { return m_path; }
    uint64_t RecordReads() const { return m_recordReads; }

private:
    void Refresh();

    struct Version {
        uint64_t device = 0, inode = 0, size = 0;
        int64_t seconds = 0, nanoseconds = 0;
        bool operator==(const Version&) const = default;
    };

    std::string m_path;
    std::unordered_map<std::string, uint64_t> m_index; // name → offset of its first record
    Version m_version;
    int m_fd = -1;
    bool m_valid = false;
    uint64_t m_recordReads = 0;
};
