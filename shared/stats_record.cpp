/*
 * Counts table events into a record and converts that record to and from its fixed 116-byte image.
 * Encoding and decoding share the same offsets, so stored records read back only while both agree
 * on the layout.
 */
#include "shared/stats_record.h"

#include <algorithm>
#include <cstring>

#include "shared/le_bytes.h"

namespace {

constexpr size_t kCodeOffset = 4;
constexpr size_t kSinceOffset = 9;
// 44 + 18 * 4 = 116, so the counters end the image. Bytes 0-3 and 41-43 belong to no field and are
// written as zero.
constexpr size_t kCountersOffset = 44;

template <size_t N>
std::string UpToNul(const std::array<char, N>& field)
{
    return std::string(field.data(), std::find(field.begin(), field.end(), '\0') - field.begin());
}

} // namespace

void CGameStatsRecord::StampDate(const UtcClock& clock)
{
    since.fill('\0');
    const std::string stamp = FormatUtcStamp(clock());
    // Copies at most 31 characters, so the last NUL from fill stays.
    std::memcpy(since.data(), stamp.data(), std::min(stamp.size(), since.size() - 1));
}

void CGameStatsRecord::Count(GameStat stat)
{
    // Indexed by GameStat, so the order must follow that enum. kActions is left out because no
    // event names it: Fold is 6, while kFolds is 7.
    static constexpr StatsCounter kOwn[] = {
        kHandsPlayed, kPotsWon, kShowdowns, kShowdownWins, kFlopsSeen, kWinsAfterFlop, kFolds,      kChecks, kCalls,
        kBets,        kRaises,  kReRaises,  kFoldsPreFlop, kFoldsFlop, kFoldsTurn,     kFoldsRiver, kNoFold};
    static_assert(std::size(kOwn) == size_t(GameStat::FoldLate) + 1);
    ++counters[kOwn[size_t(stat)]];
    // The round of a fold lies past ReRaise in the enum, so reporting it beside Fold does not
    // raise the action count twice.
    if (stat >= GameStat::Fold && stat <= GameStat::ReRaise)
        ++counters[kActions];
}

std::string CGameStatsRecord::Code() const
{
    return UpToNul(code);
}

std::string CGameStatsRecord::Since() const
{
    return UpToNul(since);
}

StatsRecordBytes EncodeStatsRecord(const CGameStatsRecord& record)
{
    StatsRecordBytes out{};
    std::memcpy(out.data() + kCodeOffset, record.code.data(), kStatsCodeSize);
    std::memcpy(out.data() + kSinceOffset, record.since.data(), kStatsSinceSize);
    for (size_t i = 0; i < kStatsCounterCount; ++i)
        PutLe32(out.data() + kCountersOffset + 4 * i, record.counters[i]);
    return out;
}

// Takes no length: the caller must supply all 116 bytes.
CGameStatsRecord DecodeStatsRecord(const uint8_t* bytes)
{
    CGameStatsRecord r;
    std::memcpy(r.code.data(), bytes + kCodeOffset, kStatsCodeSize);
    std::memcpy(r.since.data(), bytes + kSinceOffset, kStatsSinceSize);
    for (size_t i = 0; i < kStatsCounterCount; ++i)
        r.counters[i] = GetLe32(bytes + kCountersOffset + 4 * i);
    return r;
}
