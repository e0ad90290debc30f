/*
 * Answers note lookups by name from an index of record offsets, without keeping the notes' text in
 * memory. Each Find first calls Refresh, which rebuilds the index if the file's identity, size or
 * modification time has changed, then reads the one record from the open descriptor.
 */
#include "community/core/note_lookup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

constexpr uint64_t kMaxIndexedFile = 64u << 20;

bool ReadAt(int fd, uint8_t* out, size_t size, uint64_t offset)
{
    size_t done = 0;
    while (done < size) {
        // pread may return fewer bytes than asked, so the loop goes on from where it stopped.
        // Reaching the end of the file early is a failure.
        const ssize_t n = ::pread(fd, out + done, size - done, off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

} // namespace

NoteLookup::NoteLookup(std::string path) : m_path(std::move(path))
{}

NoteLookup::~NoteLookup()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void NoteLookup::Refresh()
{
    struct stat st {};
    if (::stat(m_path.c_str(), &st) != 0) {
        m_index.clear();
        m_valid = false;
        return;
    }
    const Version now{uint64_t(st.st_dev), uint64_t(st.st_ino), uint64_t(st.st_size), st.st_mtim.tv_sec,
                      st.st_mtim.tv_nsec};
    // Device and inode are compared too, so a file replaced by another of equal size and time is
    // still noticed.
    if (m_valid && now == m_version)
        return;
    m_index.clear();
    m_valid = false;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        return;
    // What was opened is what gets indexed, even if the file was replaced meanwhile.
    m_version = {uint64_t(st.st_dev), uint64_t(st.st_ino), uint64_t(st.st_size), st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
    const uint64_t size = std::min<uint64_t>(m_version.size, kMaxIndexedFile);
    std::vector<uint8_t> bytes(size);
    if (!ReadAt(m_fd, bytes.data(), bytes.size(), 0))
        return;
    const NoteFileLayout layout = ReadNoteLayout(bytes.data(), bytes.size());
    m_index.reserve(layout.records);
    for (uint64_t i = 0; i < layout.records; ++i)
        m_index.emplace(DecodeNoteName(bytes.data() + layout.OffsetOf(i)), layout.OffsetOf(i));
    // Set last, so an early return above leaves the index unused and the next Refresh tries again.
    m_valid = true;
}

bool NoteLookup::Find(const std::string& name, PlayerNoteRecord& record)
{
    if (name.empty())
        return false;
    Refresh();
    const auto it = m_index.find(name);
    if (!m_valid || it == m_index.end())
        return false;
    NoteRecordBytes image;
    ++m_recordReads;
    if (!ReadAt(m_fd, image.data(), image.size(), it->second))
        return false;
    PlayerNoteRecord found = DecodeNoteRecord(image.data());
    // The record is read afresh, so its name is checked in case the bytes at that offset changed
    // after indexing.
    if (found.name != name)
        return false;
    record = std::move(found);
    return true;
}
