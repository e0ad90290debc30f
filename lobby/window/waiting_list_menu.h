#pragma once
// The entries of the right-click menu on a ring table's row: join this table's waiting list,
// or any table's of the same stakes and limit.
#include <cstdint>
#include <string>
#include <vector>

#include "lobby/core/ring_record.h"

inline constexpr uint32_t kCmdJoinThisTable = 116;
inline constexpr uint32_t kCmdJoinAnyTable = 120;

struct WaitingListMenuEntry {
    uint32_t command = 0;
    std::string text;
};

// No entries (no menu) for a row without a table id or with flag 14 set. A row the player
// cannot join by name (play-money kinds 2 and 3, or real money without real-money access)
// offers only the general entry.
std::vector<WaitingListMenuEntry> WaitingListMenuEntries(const LobbyListRecord& row, bool realMoneyAccess);
