#pragma once
// The waiting lists a player stands on: the names of the game codes, the server's status (83)
// read into entries and row texts, the requests that join (79) and leave (84, 82) lists, the
// limits on "Add me", and the game type and stakes choices taken from the lobby's ring rows.
// Qt-free; the window copies the texts into its controls.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lobby/core/ring_record.h"
#include "protocol/message.h"
#include "protocol/message_types.h"

inline constexpr int32_t kJoinWaitingList = msgtype::kJoinWaitingList;
inline constexpr int32_t kSeatDeclineMessage = msgtype::kSeatDecline;
inline constexpr int32_t kLeaveAllWaitingLists = msgtype::kLeaveAllWaitingLists;
inline constexpr int32_t kWaitingListQuery = msgtype::kWaitingListStatus;
inline constexpr int32_t kLeaveWaitingLists = msgtype::kLeaveWaitingLists;

// Code to name ("HNL" "Holdem no limit"); the code itself for one the table lacks.
std::string WaitingListGameName(std::string_view code);

struct WaitingEntry {
    std::string tableId; // empty for an any-table entry
    std::string gameCode;
    std::string stakes;
    std::string players;
};

// However large the server's "R", the window reads this many entries at most.
inline constexpr int kMaxWaitingEntries = 100;
// Nothing without "R"; otherwise the entries, up to the first index with none of the keys.
std::optional<std::vector<WaitingEntry>> ReadWaitingStatus(const CQZMessage& message);

struct WaitingRowTexts {
    std::string table, gameType, stakes, players;
};
// The lobby's ring row of a table id, or null.
using RingRowLookup = std::function<const LobbyListRecord*(const std::string& tableId)>;
WaitingRowTexts WaitingRow(const WaitingEntry& entry, const RingRowLookup& lookup);

inline constexpr const char* kRequestingText = "Requesting...";
inline constexpr const char* kNoWaitingListsText = "No waiting lists";

std::unique_ptr<CQZMessage> JoinTableRequest(const std::string& tableId, int players);
std::unique_ptr<CQZMessage> JoinAnyTableRequest(int players, const std::string& gameCode, const std::string& stakes);
// The entries to leave, numbered from 0 in the order given, then "R".
std::unique_ptr<CQZMessage> LeaveListsRequest(const std::vector<WaitingEntry>& entries);
std::unique_ptr<CQZMessage> LeaveAllRequest();
std::unique_ptr<CQZMessage> WaitingListQuery();

enum class AddMeRefusal { kNone, kTooManyTables, kTablesAndLists };
inline constexpr const char* kTableLimitCaption = "Table limit reached...";
inline constexpr const char* kTooManyTablesText =
    "You already have the maximum number of tables open.\nPlease close one of the tables if you would like to be "
    "put on a waiting list.";
inline constexpr const char* kTablesAndListsText =
    "Please either close a table or remove one of the items from the waiting list before clicking \"Add Me\".";
AddMeRefusal CheckAddMe(int openTables, int waitingLists);

// The distinct game codes of the rows of one money kind, and the distinct stakes of a code, in
// the rows' order.
struct GameChoices {
    std::vector<std::string> codes;
    std::vector<std::string> StakesOf(const std::string& code) const;
    std::vector<const LobbyListRecord*> rows;
};
GameChoices CollectGameChoices(const std::vector<const LobbyListRecord*>& rows, bool playMoney);
// The index of text in the list, or 0 (the first) when absent; -1 for an empty list.
int PreferredIndex(const std::vector<std::string>& list, const std::string& text);

// "%s table '%s'" of the one-table choice.
std::string OneTableCaption(const std::string& gameText, const std::string& tableName);
