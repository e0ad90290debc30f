#pragma once
// One account's notes file. The file is held in memory while open; every change builds the
// new file whole and puts it in place atomically, so a failed write leaves the old file as
// it was. A file whose header cannot be trusted opens read-only and is never rewritten.
#include <cstdint>
#include <string>
#include <vector>

#include "shared/note_record.h"
#include "shared/utc_stamp.h"

class CPlayerNoteFile {
public:
    static constexpr int64_t kAppend = -1; // WriteRecord: after the last record
    static constexpr int64_t kCurrent = -2; // WriteRecord: at the remembered offset

    explicit CPlayerNoteFile(UtcClock clock = SystemUtcClock());

    // Reads the file, writing an empty one (the header alone) when it is missing or empty.
    // False, with the object closed, when it can be neither read nor made.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return m_open; }
    // A damaged header: the notes read, but nothing is written.
    bool IsReadOnly() const { return m_layout.readOnly; }
    // The errno of the last failed open or write, 0 when none failed.
    int LastError() const { return m_error; }
    const std::string& Path() const { return m_path; }

    std::vector<std::string> ListNames() const;
    // Names compare exactly; the first record of a name wins.
    [[nodiscard]] bool FindRecord(const std::string& name, int64_t& offset, PlayerNoteRecord& record) const;
    // True when the record is gone or there was none of that name; false when the file could
    // not be changed.
    bool DeleteRecord(const std::string& name);
    // A new note of that name, stamped now. Nothing is written, not even the count: a note
    // abandoned unsaved would leave the header counting a record the file never got. The note
    // takes its place at AppendOffset() when it is first saved.
    PlayerNoteRecord AddRecord(const std::string& name) const;
    // where: a record's offset, AppendOffset() or kAppend (a new record), or kCurrent.
    // The offset written becomes the remembered one.
    bool WriteRecord(const PlayerNoteRecord& record, int64_t where);

    int64_t AppendOffset() const { return int64_t(m_layout.EndOfRecords()); }
    int64_t CurrentOffset() const { return m_current; }
    std::string Stamp() const { return FormatUtcStamp(m_clock()); }

private:
    bool Replace(std::string bytes);
    void SetCount(std::string& bytes, uint64_t count) const;

    UtcClock m_clock;
    std::string m_path;
    std::string m_bytes;
    NoteFileLayout m_layout;
    int64_t m_current = kNoteHeaderSize;
    int m_error = 0;
    bool m_open = false;
};

// Moves the notes of an older install into place: only into an absent or empty file, and the
// old file is deleted only once the new one reads back the same. True when it was moved.
bool MoveOldNoteFile(const std::string& oldPath, const std::string& newPath);
