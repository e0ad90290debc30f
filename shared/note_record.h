#pragma once
// One player note as stored: 1122 bytes of fixed fields, and the 16-byte header of the notes
// file. The text is Windows-1252 bytes. Every field is read within its own size, so a field
// with no terminator never runs into the next one.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

constexpr size_t kNoteRecordSize = 1122;
constexpr size_t kNoteHeaderSize = 16;
constexpr size_t kNoteStampMax = 31;
constexpr size_t kNoteNameMax = 32;
constexpr size_t kNoteTextMax = 1024;
constexpr size_t kNoteNameOffset = 64;
constexpr uint32_t kNoteFileVersion = 1;

struct PlayerNoteRecord {
    std::string created;
    std::string modified;
    std::string name;
    std::string text;

    bool operator==(const PlayerNoteRecord&) const = default;
};

using NoteRecordBytes = std::array<uint8_t, kNoteRecordSize>;

// Fields longer than their limits are cut.
NoteRecordBytes EncodeNoteRecord(const PlayerNoteRecord& record);
PlayerNoteRecord DecodeNoteRecord(const uint8_t* bytes);
// Only the name field, for indexes that need nothing else.
std::string DecodeNoteName(const uint8_t* bytes);

struct NoteFileHeader {
    uint32_t version = kNoteFileVersion;
    uint32_t count = 0;
    uint32_t recordSize = kNoteRecordSize;
    uint32_t firstOffset = kNoteHeaderSize;
};

std::array<uint8_t, kNoteHeaderSize> EncodeNoteHeader(const NoteFileHeader& header);

// Where the records of a file of fileSize bytes are. The header is not trusted: records are
// read only at firstOffset + i × 1122 and only as many as fit in the file, so a count that
// drifted still reads. A header of another version, record size or with an offset outside
// the file makes the file read-only.
struct NoteFileLayout {
    NoteFileHeader header;
    uint64_t firstOffset = kNoteHeaderSize;
    uint64_t records = 0; // whole records that can be read
    bool readOnly = false;

    uint64_t OffsetOf(uint64_t index) const { return firstOffset + index * kNoteRecordSize; }
    uint64_t EndOfRecords() const { return OffsetOf(records); }
};

// bytes holds at least min(fileSize, 16) bytes of the file's start.
NoteFileLayout ReadNoteLayout(const uint8_t* bytes, uint64_t fileSize);
