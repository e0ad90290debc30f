/*
 * Converts player notes and the notes file's header between structs and fixed-offset bytes.
 * Encoding starts from zeroed arrays, so the gaps between fields stay zero, and decoding stops at
 * the first zero or the field's limit. ReadNoteLayout bounds the record area by the real file size
 * before records are located.
 */
#include "shared/note_record.h"

#include <algorithm>
#include <cstring>

#include "shared/le_bytes.h"

namespace {

constexpr size_t kCreatedOffset = 0;
constexpr size_t kModifiedOffset = 32;
// The name ends at 64 + 32 = 96, and byte 96 stays zero; the text ends at 97 + 1024 = 1121,
// leaving one zero byte.
constexpr size_t kTextOffset = 97;

// Writes no terminator: the caller's buffer must already be zeroed.
void PutField(uint8_t* out, const std::string& value, size_t max)
{
    std::memcpy(out, value.data(), std::min(value.size(), max));
}

std::string GetField(const uint8_t* in, size_t size)
{
    const void* nul = std::memchr(in, 0, size);
    const size_t n = nul ? size_t(static_cast<const uint8_t*>(nul) - in) : size;
    return std::string(reinterpret_cast<const char*>(in), n);
}

} // namespace

NoteRecordBytes EncodeNoteRecord(const PlayerNoteRecord& record)
{
    NoteRecordBytes out{};
    PutField(out.data() + kCreatedOffset, record.created, kNoteStampMax);
    PutField(out.data() + kModifiedOffset, record.modified, kNoteStampMax);
    PutField(out.data() + kNoteNameOffset, record.name, kNoteNameMax);
    PutField(out.data() + kTextOffset, record.text, kNoteTextMax);
    return out;
}

PlayerNoteRecord DecodeNoteRecord(const uint8_t* bytes)
{
    PlayerNoteRecord r;
    r.created = GetField(bytes + kCreatedOffset, kNoteStampMax);
    r.modified = GetField(bytes + kModifiedOffset, kNoteStampMax);
    r.name = DecodeNoteName(bytes);
    r.text = GetField(bytes + kTextOffset, kNoteTextMax);
    return r;
}

std::string DecodeNoteName(const uint8_t* bytes)
{
    return GetField(bytes + kNoteNameOffset, kNoteNameMax);
}

std::array<uint8_t, kNoteHeaderSize> EncodeNoteHeader(const NoteFileHeader& h)
{
    std::array<uint8_t, kNoteHeaderSize> out{};
    PutLe32(out.data(), h.version);
    PutLe32(out.data() + 4, h.count);
    PutLe32(out.data() + 8, h.recordSize);
    PutLe32(out.data() + 12, h.firstOffset);
    return out;
}

NoteFileLayout ReadNoteLayout(const uint8_t* bytes, uint64_t fileSize)
{
    NoteFileLayout layout;
    if (fileSize < kNoteHeaderSize) {
        // An empty file is a new one; a few stray bytes are a damaged one.
        layout.readOnly = fileSize != 0;
        return layout;
    }
    NoteFileHeader& h = layout.header;
    h.version = GetLe32(bytes);
    h.count = GetLe32(bytes + 4);
    h.recordSize = GetLe32(bytes + 8);
    h.firstOffset = GetLe32(bytes + 12);
    // Must precede the division below: an offset beyond the file would wrap the unsigned
    // subtraction into a huge record count.
    if (h.firstOffset < kNoteHeaderSize || h.firstOffset > fileSize) {
        layout.readOnly = true;
        return layout;
    }
    layout.firstOffset = h.firstOffset;
    // With count 5 and 3482 bytes, (3482 - 16) / 1122 gives 3 records; the partial tail is
    // ignored.
    layout.records = std::min<uint64_t>(h.count, (fileSize - h.firstOffset) / kNoteRecordSize);
    layout.readOnly = h.version != kNoteFileVersion || h.recordSize != kNoteRecordSize;
    return layout;
}
