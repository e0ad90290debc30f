/*
 * Reads the server's numbered W0_, W1_ fields into entries, turns entries into row texts, and
 * builds the join and leave requests. LeaveListsRequest writes the same key scheme that
 * ReadWaitingStatus reads. An empty tableId is what marks an any-table entry, and both WaitingRow
 * and LeaveListsRequest branch on it. CollectGameChoices filters the lobby rows by money kind and
 * keeps pointers to them, which StakesOf walks later, so the records must outlive the GameChoices.
 */
#include "lobby/waiting/waiting_model.h"

#include <algorithm>
#include <array>
#include <utility>

#include "framework/number_text.h"
#include "protocol/message_field.h"

namespace {

// The size is spelled out: an entry removed without lowering 21 would leave a pair of null
// pointers for WaitingListGameName to compare with.
constexpr std::array<std::pair<const char*, const char*>, 21> kGameNames = {{
    {"HST", "Holdem"},
    {"HPL", "Holdem pot limit"},
    {"HNL", "Holdem no limit"},
    {"OST", "Omaha"},
    {"OPL", "Omaha pot limit"},
    {"ONL", "Omaha no limit"},
    {"LST", "Omaha H/L"},
    {"LPL", "Omaha H/L pot limit"},
    {"LNL", "Omaha H/L no limit"},
    {"BST", "Badugi"},
    {"BPL", "Badugi pot limit"},
    {"BHL", "Badugi 1/2 pot limit"},
    {"BNL", "Badugi no limit"},
    {"SST", "7 Card Stud"},
    {"SPL", "7 Card pot limit"},
    {"SHL", "7 Card 1/2 pot limit"},
    {"SNL", "7 Card no limit"},
    {"TST", "7 Card H/L"},
    {"TPL", "7 Card H/L pot limit"},
    {"THL", "7 Card H/L 1/2 pot limit"},
    {"TNL", "7 Card H/L no limit"},
}};

TString T(const std::string& s)
{
    return TString(std::string_view(s));
}

void AddUnique(std::vector<std::string>& list, const std::string& text)
{
    // The linear search keeps first-seen order, which a sorted set would lose.
    if (std::find(list.begin(), list.end(), text) == list.end())
        list.push_back(text);
}

} // namespace

std::string WaitingListGameName(std::string_view code)
{
    // The match is exact, case included: "HNL" gives its name, while "hnl" comes back unchanged.
    for (const auto& [c, name] : kGameNames)
        if (code == c)
            return name;
    return std::string(code);
}

std::optional<std::vector<WaitingEntry>> ReadWaitingStatus(const CQZMessage& message)
{
    if (!FindField(message, "R"))
        return std::nullopt;
    // An "R" that is present but unreadable or negative counts as 0, so the result is an empty
    // list and not nullopt.
    const int32_t count = ReadInt(message, "R", 0, INT32_MAX).value_or(0);
    std::vector<WaitingEntry> entries;
    // An "R" of 250 stops after W99_, and an "R" of 2 after W1_.
    for (int i = 0; i < std::min(count, int32_t(kMaxWaitingEntries)); ++i) {
        const std::string prefix = "W" + std::to_string(i) + "_";
        WaitingEntry e;
        // Every field is read, whichever are missing.
        bool any = ReadText(message, prefix + "I", e.tableId);
        // |= evaluates its right side even when any is already true; || would skip the remaining
        // reads.
        any |= ReadText(message, prefix + "T", e.gameCode);
        any |= ReadText(message, prefix + "S", e.stakes);
        any |= ReadText(message, prefix + "P", e.players);
        // An entry with no key at all ends the list: an "R" past what was sent adds no rows.
        if (!any)
            break;
        entries.push_back(std::move(e));
    }
    return entries;
}

WaitingRowTexts WaitingRow(const WaitingEntry& entry, const RingRowLookup& lookup)
{
    WaitingRowTexts row;
    if (!entry.tableId.empty()) {
        // Calling an empty std::function throws, so without a lookup the row falls back to "Table"
        // and the id, as it does for an id with no ring row.
        const LobbyListRecord* ring = lookup ? lookup(entry.tableId) : nullptr;
        row.table = ring ? ToStd(ring->tableName) + " (" + ToStd(ring->typeText) + " " + ToStd(ring->stakes) + ")"
                         : "Table " + entry.tableId;
    } else {
        // Only an any-table row fills players; its table text stays empty.
        row.players = entry.players.empty() || entry.players == "0" ? "Any" : entry.players;
    }
    row.gameType = WaitingListGameName(entry.gameCode);
    row.stakes = entry.stakes;
    return row;
}

std::unique_ptr<CQZMessage> JoinTableRequest(const std::string& tableId, int players)
{
    auto m = std::make_unique<CQZMessage>(kJoinWaitingList, T(tableId));
    m->Set("M", T(std::to_string(players)));
    return m;
}

std::unique_ptr<CQZMessage> JoinAnyTableRequest(int players, const std::string& gameCode, const std::string& stakes)
{
    auto m = std::make_unique<CQZMessage>(kJoinWaitingList);
    m->Set("M", T(std::to_string(players)));
    m->Set("T", T(gameCode));
    m->Set("S", T(stakes));
    return m;
}

std::unique_ptr<CQZMessage> LeaveListsRequest(const std::vector<WaitingEntry>& entries)
{
    auto m = std::make_unique<CQZMessage>(kLeaveWaitingLists);
    // A table entry "57" followed by an any-table HNL entry at 1/2 becomes W0_I=57, W1_T=HNL,
    // W1_S=1/2 and R=2.
    for (size_t k = 0; k < entries.size(); ++k) {
        const std::string prefix = "W" + std::to_string(k) + "_";
        if (!entries[k].tableId.empty()) {
            m->Set(T(prefix + "I"), T(entries[k].tableId));
        } else {
            m->Set(T(prefix + "T"), T(entries[k].gameCode));
            m->Set(T(prefix + "S"), T(entries[k].stakes));
        }
    }
    m->Set("R", T(std::to_string(entries.size())));
    return m;
}

std::unique_ptr<CQZMessage> LeaveAllRequest()
{
    return std::make_unique<CQZMessage>(kLeaveAllWaitingLists);
}

std::unique_ptr<CQZMessage> WaitingListQuery()
{
    return std::make_unique<CQZMessage>(kWaitingListQuery);
}

AddMeRefusal CheckAddMe(int openTables, int waitingLists)
{
    // Open tables alone are tested first, because four of them satisfy the second test too and
    // would get the wrong refusal. Two tables and two lists give kTablesAndLists; three tables and
    // no list pass.
    if (openTables >= 4)
        return AddMeRefusal::kTooManyTables;
    if (openTables + waitingLists >= 4)
        return AddMeRefusal::kTablesAndLists;
    return AddMeRefusal::kNone;
}

GameChoices CollectGameChoices(const std::vector<const LobbyListRecord*>& rows, bool playMoney)
{
    GameChoices choices;
    for (const LobbyListRecord* row : rows) {
        // Every nonzero playMoney kind counts as play money here, not just 1.
        if (!row || (row->playMoney != 0) != playMoney)
            continue;
        choices.rows.push_back(row);
        AddUnique(choices.codes, ToStd(row->gameCode));
    }
    return choices;
}

// The rows were already filtered by money kind. A code without rows gives an empty list, for which
// PreferredIndex returns -1.
std::vector<std::string> GameChoices::StakesOf(const std::string& code) const
{
    std::vector<std::string> stakes;
    for (const LobbyListRecord* row : rows)
        if (ToStd(row->gameCode) == code)
            AddUnique(stakes, ToStd(row->stakes));
    return stakes;
}

int PreferredIndex(const std::vector<std::string>& list, const std::string& text)
{
    if (list.empty())
        return -1;
    const auto it = std::find(list.begin(), list.end(), text);
    // In {"1/2", "2/4"}, "2/4" gives 1 and "5/10" gives 0.
    return it == list.end() ? 0 : int(it - list.begin());
}

std::string OneTableCaption(const std::string& gameText, const std::string& tableName)
{
    return gameText + " table '" + tableName + "'";
}
