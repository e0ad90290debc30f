#pragma once
// The player's statistics of every kind of game, kept in memory while they play and stored
// per account. The file is written whole through a temporary file, so a failed save leaves
// the last good one; a file of an unknown version, or one cut short, is moved aside rather
// than overwritten.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "shared/stats_record.h"
#include "shared/utc_stamp.h"

constexpr size_t kStatsHeaderSize = 12;
// Each record is followed by a gap of its own size, except the last.
constexpr size_t kStatsRecordStride = 2 * kStatsRecordSize;
constexpr uint8_t kStatsFileVersion = 1;

class CGameStatsFile {
public:
    using LogSink = std::function<void(const std::string&)>;

    // log: where failures go (standard error when empty).
    explicit CGameStatsFile(UtcClock clock = SystemUtcClock(), LogSink log = {});

    // The account's records from path. Whatever the account loaded before holds is saved
    // first, so a log-in again after a lost link keeps the counts since the last log-out.
    // False only when that save failed for the same file, which then keeps what memory holds.
    bool Load(const std::string& account, const std::string& path);
    // To the file loaded last. False, logged, when it cannot be written; false too with no
    // account or no record, leaving the file as it is.
    bool Save();
    // Whether the last save that tried to write failed (a full or read-only disk): what memory
    // holds is then the only copy of the counts since.
    bool SaveFailed() const { return m_saveFailed; }

    const std::string& AccountName() const { return m_account; }
    // The version byte of a file that was moved aside at the last load, 0 when none was.
    int ForeignVersion() const { return m_foreignVersion; }
    // Where the file found cut short (or past the size bound) at the last load now lies: beside
    // it, or the file itself when it could not be moved (nothing is then saved over it). Empty
    // when the file read whole.
    const std::string& DamagedKeptAs() const { return m_damagedKeptAs; }

    // Looking at a code creates its record, which is then stored with the rest. The key is the
    // code's first five characters, as stored.
    CGameStatsRecord& GetRecord(const std::string& code);
    CGameStatsRecord CopyRecord(const std::string& code) { return GetRecord(code); }
    void ResetRecord(const std::string& code);
    void Count(GameStat stat, const std::string& code) { GetRecord(code).Count(stat); }
    const std::map<std::string, CGameStatsRecord>& Records() const { return m_records; }

    // The statistics window's four list positions; i above 3 is ignored, and reads 0.
    void SetOption(int i, uint8_t value);
    uint8_t GetOption(int i) const;

    // The whole file image for these records and choices, and its reading (records whose
    // code repeats an earlier one are dropped). Exposed for the fuzz target.
    static std::string Image(const std::map<std::string, CGameStatsRecord>& records,
                             const std::array<uint8_t, 4>& choices);
    static std::map<std::string, CGameStatsRecord> ReadRecords(const std::string& image);

private:
    void Log(const std::string& text) const;
    void KeepDamaged(const std::string& path);

    UtcClock m_clock;
    LogSink m_log;
    std::string m_account;
    std::string m_path;
    std::array<uint8_t, 4> m_choices{};
    std::map<std::string, CGameStatsRecord> m_records;
    int m_foreignVersion = 0;
    std::string m_damagedKeptAs;
    bool m_saveFailed = false;
    bool m_savingBlocked = false; // an unknown or damaged file that could not be moved aside is never overwritten
};
