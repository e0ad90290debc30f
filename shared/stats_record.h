#pragma once
// The statistics of one kind of game (its five-letter code) and their stored image: 116
// bytes, integers little-endian. The operations that count are named by GameStat.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "shared/utc_stamp.h"

constexpr size_t kStatsRecordSize = 116;
constexpr size_t kStatsCodeSize = 5;
constexpr size_t kStatsSinceSize = 32;

// The eighteen counters in their stored order.
enum StatsCounter : size_t {
    kHandsPlayed,
    kPotsWon,
    kShowdowns,
    kShowdownWins,
    kFlopsSeen,
    kWinsAfterFlop,
    kActions,
    kFolds,
    kChecks,
    kCalls,
    kBets,
    kRaises,
    kReRaises,
    kFoldsPreFlop,
    kFoldsFlop,
    kFoldsTurn,
    kFoldsRiver,
    kNoFold,
    kStatsCounterCount
};

// What a table reports; an action raises the action count with its own.
enum class GameStat {
    Hand,
    Win,
    Showdown,
    ShowdownWin,
    FlopSeen,
    WinAfterFlop,
    Fold,
    Check,
    Call,
    Bet,
    Raise,
    ReRaise,
    FoldPreFlop,
    FoldRound3,
    FoldRound4,
    FoldRound5,
    FoldLate,
};

struct CGameStatsRecord {
    std::array<char, kStatsCodeSize> code{};
    std::array<char, kStatsSinceSize> since{};
    std::array<uint32_t, kStatsCounterCount> counters{};

    void Clear() { *this = CGameStatsRecord{}; }
    void StampDate(const UtcClock& clock);
    void Count(GameStat stat);
    // The fields as texts, up to their first NUL.
    std::string Code() const;
    std::string Since() const;
    uint32_t operator[](StatsCounter c) const { return counters[c]; }

    bool operator==(const CGameStatsRecord&) const = default;
};

using StatsRecordBytes = std::array<uint8_t, kStatsRecordSize>;

StatsRecordBytes EncodeStatsRecord(const CGameStatsRecord& record);
CGameStatsRecord DecodeStatsRecord(const uint8_t* bytes);
