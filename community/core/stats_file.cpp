/*
 * Holds one account's records in a map keyed by game code and moves them to and from a file made
 * of a short header and spaced records. Load first saves what memory holds, then clears its state
 * and reads the new file, moving aside one of another version or a damaged one. Save writes the
 * whole map to the path of the last Load, so nothing is written before an account is loaded. When
 * a file could not be moved aside, m_savingBlocked makes Save refuse until a Load clears the flag.
 */
#include "community/core/stats_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

#include "shared/le_bytes.h"
#include "platform/sys/atomic_file.h"
#include "platform/sys/file_io.h"
#include "platform/sys/folders.h"

namespace {

// Some 36,000 kinds of game; far more than there are.
constexpr size_t kMaxStatsFile = 8u << 20;

// A whole file is empty, a header alone, or a header and records with a gap between each two.
bool WholeLength(size_t size)
{
    if (size == 0 || size == kStatsHeaderSize)
        return true;
    // With their gaps, n records take (2n - 1) record sizes after the header. Taking off the
    // header and one record must leave whole strides: three records leave four record sizes, which
    // is two strides. The first test keeps the unsigned subtraction from wrapping.
    return size >= kStatsHeaderSize + kStatsRecordSize &&
           (size - kStatsHeaderSize - kStatsRecordSize) % kStatsRecordStride == 0;
}

std::string KeyOf(const std::string& code)
{
    // Codes that agree in their first kStatsCodeSize bytes share a record, and a NUL ends the key
    // early. Without a NUL, find gives npos and the whole key is kept.
    const std::string key = code.substr(0, kStatsCodeSize);
    return key.substr(0, key.find('\0'));
}

} // namespace

CGameStatsFile::CGameStatsFile(UtcClock clock, LogSink log) : m_clock(std::move(clock)), m_log(std::move(log))
{}

void CGameStatsFile::Log(const std::string& text) const
{
    if (m_log)
        m_log(text);
    else
        std::cerr << "statistics: " << text << '\n';
}

std::string CGameStatsFile::Image(const std::map<std::string, CGameStatsRecord>& records,
                                  const std::array<uint8_t, 4>& choices)
{
    std::string out(kStatsHeaderSize, '\0');
    auto* header = reinterpret_cast<uint8_t*>(out.data());
    PutLe32(header, kStatsFileVersion);
    PutLe32(header + 4, kStatsRecordSize);
    std::memcpy(header + 8, choices.data(), choices.size());
    bool first = true;
    for (const auto& [key, record] : records) {
        // An empty key is never written. It sorts first in the map, so the gap depends on whether
        // a record has been written yet, not on the place in the loop; otherwise a gap would
        // follow the header directly.
        if (key.empty())
            continue;
        if (!first)
            out.append(kStatsRecordSize, '\0');
        first = false;
        const StatsRecordBytes image = EncodeStatsRecord(record);
        out.append(reinterpret_cast<const char*>(image.data()), image.size());
    }
    return out;
}

std::map<std::string, CGameStatsRecord> CGameStatsFile::ReadRecords(const std::string& image)
{
    std::map<std::string, CGameStatsRecord> records;
    const auto* bytes = reinterpret_cast<const uint8_t*>(image.data());
    // The size test comes first so that the subtraction cannot wrap on an image shorter than the
    // header. A record cut off at the end is left out, and the stride steps over each gap unread.
    for (size_t at = kStatsHeaderSize; at <= image.size() && image.size() - at >= kStatsRecordSize;
         at += kStatsRecordStride) {
        CGameStatsRecord record = DecodeStatsRecord(bytes + at);
        const std::string key = record.Code();
        if (!key.empty())
            records.emplace(key, record); // the first of a code wins
    }
    return records;
}

bool CGameStatsFile::Load(const std::string& account, const std::string& path)
{
    // Save stands before the path comparison, so it runs whichever file comes next. Its failure
    // stops the load only when that file is the one already held, where reading would replace
    // newer counts with older ones.
    if (!m_records.empty() && !m_account.empty() && !Save() && path == m_path) {
        Log("kept the counts in memory: " + path + " could not be saved before loading it again");
        return false;
    }
    m_account = account;
    m_path = path;
    m_records.clear();
    m_choices.fill(0);
    m_foreignVersion = 0;
    m_damagedKeptAs.clear();
    m_savingBlocked = false;

    std::string image;
    const int err = platform::ReadFile(path, image, kMaxStatsFile);
    if (err == ENOENT) {
        // The account's file starts empty at its first log-in; one that cannot be made now
        // shows at the save.
        platform::MakeFolders(platform::FolderOf(path));
        // O_EXCL leaves alone a file that has appeared since the read.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::close(fd);
    } else if (err != 0 && err != EFBIG) {
        Log("cannot read " + path + ": " + std::strerror(err));
    }
    if (image.empty())
        return true;
    // Zero padding lets a file shorter than the header still give a version and choices. With the
    // known version it yields no records and then fails WholeLength, so it is kept aside as
    // damaged.
    std::string header = image.substr(0, kStatsHeaderSize);
    header.resize(kStatsHeaderSize, '\0');
    std::memcpy(m_choices.data(), header.data() + 8, m_choices.size());
    // The version is stored low byte first, and that byte alone is compared.
    const uint8_t version = uint8_t(header[0]);
    if (version == kStatsFileVersion) {
        m_records = ReadRecords(image);
        // The save would drop what the whole records leave out, so the file is kept aside
        // and the player told, where the file's rule reads what it can without a word.
        if (err == EFBIG || !WholeLength(image.size()))
            KeepDamaged(path);
    } else if (version != 0) {
        // Written by something else: the next save must not destroy it.
        m_foreignVersion = version;
        const std::string aside = path + ".v" + std::to_string(version);
        if (std::rename(path.c_str(), aside.c_str()) != 0) {
            m_savingBlocked = true;
            Log("cannot move " + path + " of version " + std::to_string(version) + " aside: " + std::strerror(errno));
        } else {
            Log("moved " + path + " of version " + std::to_string(version) + " to " + aside);
        }
    }
    return true;
}

void CGameStatsFile::KeepDamaged(const std::string& path)
{
    // The records have been read by now, so those recovered stay in memory and the next Save
    // writes them to a new file at the old path. If the rename fails, the damaged file is still at
    // that path, and blocking saves keeps it from being replaced.
    const std::string aside = platform::DamagedFileName(path);
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        m_savingBlocked = true;
        m_damagedKeptAs = path;
        Log("cannot move the damaged " + path + " aside: " + std::strerror(errno));
    } else {
        m_damagedKeptAs = aside;
        Log("moved the damaged " + path + " to " + aside);
    }
}

bool CGameStatsFile::Save()
{
    if (m_account.empty() || m_records.empty())
        return false;
    if (m_savingBlocked) {
        Log("not saved: " + m_path + " is of another version or damaged, and could not be moved aside");
        return false;
    }
    platform::MakeFolders(platform::FolderOf(m_path));
    const int err =
        platform::WriteFileAtomically(m_path, Image(m_records, m_choices), 0600, platform::FileMode::KeepOld);
    // Set only once a write was tried; the refusals above leave the earlier result standing.
    m_saveFailed = err != 0;
    if (err != 0) {
        Log("cannot save " + m_path + ": " + std::strerror(err));
        return false;
    }
    return true;
}

CGameStatsRecord& CGameStatsFile::GetRecord(const std::string& code)
{
    // The reference returned stays valid while other codes are added, since a std::map does not
    // move its elements, but a Load that clears the map ends it.
    const std::string key = KeyOf(code);
    auto [it, added] = m_records.try_emplace(key);
    if (added) {
        std::memcpy(it->second.code.data(), key.data(), key.size());
        it->second.StampDate(m_clock);
    }
    return it->second;
}

void CGameStatsFile::ResetRecord(const std::string& code)
{
    CGameStatsRecord& record = GetRecord(code);
    // The file stores the record without its map key, so the code is put back after Clear to keep
    // the counts tied to their game.
    const auto keep = record.code;
    record.Clear();
    record.code = keep;
    record.StampDate(m_clock);
}

void CGameStatsFile::SetOption(int i, uint8_t value)
{
    if (i >= 0 && i < 4)
        m_choices[size_t(i)] = value;
}

uint8_t CGameStatsFile::GetOption(int i) const
{
    return i >= 0 && i < 4 ? m_choices[size_t(i)] : 0;
}
