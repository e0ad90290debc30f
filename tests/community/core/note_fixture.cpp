/*
 * Builds notes files in memory, a 16-byte header of four little-endian numbers followed by
 * 1122-byte records. The record count is a separate argument, so a header can contradict the data
 * behind it; the shorter overload fills in the true number. FileSizeLimit changes state of the
 * whole process for as long as it lives.
 */
#include "note_fixture.h"

#include <csignal>

#include "shared/le_bytes.h"

UtcClock FixedClock()
{
    return [] { return platform::SystemTime{2026, 1, 1, 5, 13, 4, 9, 0}; };
}

std::string NoteHeaderBytes(uint32_t version, uint32_t count, uint32_t recordSize, uint32_t firstOffset)
{
    std::string out(16, '\0');
    auto* p = reinterpret_cast<uint8_t*>(out.data());
    PutLe32(p, version);
    PutLe32(p + 4, count);
    PutLe32(p + 8, recordSize);
    PutLe32(p + 12, firstOffset);
    return out;
}

std::string NoteBytes(const std::string& name, const std::string& text)
{
    const NoteRecordBytes image = EncodeNoteRecord({"Jan 1, 2026  00:00:00", "Jan 2, 2026  00:00:00", name, text});
    return std::string(reinterpret_cast<const char*>(image.data()), image.size());
}

std::string NoteFileBytes(const std::vector<std::string>& names, uint32_t count)
{
    std::string out = NoteHeaderBytes(1, count, 1122, 16);
    for (const std::string& n : names)
        out += NoteBytes(n, "about " + n);
    return out;
}

std::string NoteFileBytes(const std::vector<std::string>& names)
{
    return NoteFileBytes(names, uint32_t(names.size()));
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    getrlimit(RLIMIT_FSIZE, &m_old);
    // Past the limit the kernel sends SIGXFSZ, which by default ends the process; once ignored,
    // the write returns an error instead.
    m_oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_old;
    // Only the soft limit drops, so the destructor can raise it again without privileges.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &m_old);
    signal(SIGXFSZ, m_oldHandler);
}
