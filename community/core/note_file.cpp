/*
 * Keeps a whole notes file in memory as a header followed by records of one fixed size, and finds
 * records by walking them in file order. A change is made on a copy of the bytes, with the
 * header's count adjusted when a record comes or goes, and Replace writes that copy to disk before
 * it becomes the memory state. Bytes and layout therefore change together, and a failed write
 * alters neither. MoveOldNoteFile works on paths alone and needs no open object.
 */
#include "community/core/note_file.h"

#include <cerrno>
#include <unistd.h>

#include "platform/sys/atomic_file.h"
#include "platform/sys/file_io.h"

namespace {

// Far beyond any real notes file (58,000 notes); a larger one is read up to here, read-only.
constexpr size_t kMaxNoteFile = 64u << 20;
// Read and write for the owner only, since the notes are private to the account.
constexpr mode_t kNoteFileMode = 0600;

const uint8_t* Bytes(const std::string& s)
{
    return reinterpret_cast<const uint8_t*>(s.data());
}

} // namespace

CPlayerNoteFile::CPlayerNoteFile(UtcClock clock) : m_clock(std::move(clock))
{}

bool CPlayerNoteFile::Open(const std::string& path)
{
    // Closing first means that each failure below leaves the object closed and without the earlier
    // file's records.
    Close();
    m_path = path;
    std::string bytes;
    int err = platform::ReadFile(path, bytes, kMaxNoteFile);
    if (err == ENOENT)
        bytes.clear();
    else if (err != 0 && err != EFBIG)
        return m_error = err, false;
    // A missing file and an empty one take the same path: a bare header is written, and its bytes
    // are then read like those of any other file.
    if (bytes.empty()) {
        const auto header = EncodeNoteHeader(NoteFileHeader{});
        bytes.assign(reinterpret_cast<const char*>(header.data()), header.size());
        err = platform::WriteFileAtomically(path, bytes, kNoteFileMode, platform::FileMode::KeepOld);
        if (err != 0)
            return m_error = err, false;
    }
    m_layout = ReadNoteLayout(Bytes(bytes), bytes.size());
    // A file cut short by the size limit must not be written back shorter.
    m_layout.readOnly = m_layout.readOnly || err == EFBIG;
    m_bytes = std::move(bytes);
    m_current = kNoteHeaderSize;
    m_error = 0;
    m_open = true;
    return true;
}

void CPlayerNoteFile::Close()
{
    m_open = false;
    m_bytes.clear();
    m_layout = NoteFileLayout{};
    m_current = kNoteHeaderSize;
}

std::vector<std::string> CPlayerNoteFile::ListNames() const
{
    std::vector<std::string> names;
    if (!m_open)
        return names;
    names.reserve(m_layout.records);
    for (uint64_t i = 0; i < m_layout.records; ++i)
        names.push_back(DecodeNoteName(Bytes(m_bytes) + m_layout.OffsetOf(i)));
    return names;
}

bool CPlayerNoteFile::FindRecord(const std::string& name, int64_t& offset, PlayerNoteRecord& record) const
{
    if (!m_open)
        return false;
    for (uint64_t i = 0; i < m_layout.records; ++i) {
        const uint8_t* at = Bytes(m_bytes) + m_layout.OffsetOf(i);
        if (DecodeNoteName(at) == name) {
            offset = int64_t(m_layout.OffsetOf(i));
            record = DecodeNoteRecord(at);
            return true;
        }
    }
    return false;
}

bool CPlayerNoteFile::DeleteRecord(const std::string& name)
{
    int64_t offset = 0;
    PlayerNoteRecord record;
    // This comes before the read-only test, so an empty or unknown name succeeds even when the
    // file cannot be changed.
    if (name.empty() || !FindRecord(name, offset, record))
        return true;
    if (m_layout.readOnly)
        return false;
    std::string bytes = m_bytes;
    // The records behind the deleted one move forward by one record size, so offsets the caller
    // holds for them are no longer right and must be looked up again.
    bytes.erase(size_t(offset), kNoteRecordSize);
    SetCount(bytes, m_layout.records - 1);
    return Replace(std::move(bytes));
}

PlayerNoteRecord CPlayerNoteFile::AddRecord(const std::string& name) const
{
    PlayerNoteRecord record;
    record.created = record.modified = Stamp();
    record.name = name.substr(0, kNoteNameMax);
    return record;
}

bool CPlayerNoteFile::WriteRecord(const PlayerNoteRecord& record, int64_t where)
{
    if (!m_open || m_layout.readOnly)
        return false;
    // Both special values are negative and must become real offsets before the range test, which
    // would refuse them.
    if (where == kCurrent)
        where = m_current;
    if (where == kAppend)
        where = AppendOffset();
    // An offset equal to the end means a new record. Below it, the distance from the first record
    // must be a multiple of the record size: one record size in is accepted, one byte more leaves
    // a remainder of 1 and is refused.
    const uint64_t end = m_layout.EndOfRecords();
    const bool append = where == int64_t(end);
    // Only a record's own place: anything else would cut two records in half.
    if (where < int64_t(m_layout.firstOffset) || uint64_t(where) > end ||
        (!append && (uint64_t(where) - m_layout.firstOffset) % kNoteRecordSize != 0))
        return false;
    const NoteRecordBytes image = EncodeNoteRecord(record);
    std::string bytes = m_bytes;
    const char* chars = reinterpret_cast<const char*>(image.data());
    if (append) {
        // Inserted, not written over: whatever lies past the counted records is kept.
        bytes.insert(size_t(where), chars, image.size());
        SetCount(bytes, m_layout.records + 1);
    } else {
        bytes.replace(size_t(where), image.size(), chars, image.size());
    }
    if (!Replace(std::move(bytes)))
        return false;
    // Set only after the write succeeded, so kCurrent does not come to mean a place that was never
    // written.
    m_current = where;
    return true;
}

void CPlayerNoteFile::SetCount(std::string& bytes, uint64_t count) const
{
    // Starts from the header that was read, so its other fields are kept. The new image overwrites
    // the same number of bytes, so no record moves.
    NoteFileHeader header = m_layout.header;
    header.count = uint32_t(count);
    const auto image = EncodeNoteHeader(header);
    bytes.replace(0, image.size(), reinterpret_cast<const char*>(image.data()), image.size());
}

bool CPlayerNoteFile::Replace(std::string bytes)
{
    const int err = platform::WriteFileAtomically(m_path, bytes, kNoteFileMode, platform::FileMode::KeepOld);
    if (err != 0)
        return m_error = err, false;
    m_error = 0;
    m_bytes = std::move(bytes);
    // The layout is read again from the new bytes, because the record count and the end of the
    // records come from it.
    m_layout = ReadNoteLayout(Bytes(m_bytes), m_bytes.size());
    return true;
}

bool MoveOldNoteFile(const std::string& oldPath, const std::string& newPath)
{
    std::string old;
    if (platform::ReadFile(oldPath, old, kMaxNoteFile) != 0 || old.empty())
        return false;
    std::string current;
    // One byte is enough to tell a used file from an empty one. An error other than ENOENT also
    // refuses, so a file that could not be checked is not overwritten.
    const int err = platform::ReadFile(newPath, current, 1);
    if (err == 0 ? !current.empty() : err != ENOENT)
        return false;
    if (platform::WriteFileAtomically(newPath, old, kNoteFileMode, platform::FileMode::Set) != 0)
        return false;
    std::string copy;
    // The limit is one byte above the expected size, so that a longer file shows up as a
    // difference.
    if (platform::ReadFile(newPath, copy, old.size() + 1) != 0 || copy != old)
        return false;
    // False here means only that the old file is still there: the new one is already in place, and
    // a later call will refuse because it is not empty.
    return ::unlink(oldPath.c_str()) == 0;
}
