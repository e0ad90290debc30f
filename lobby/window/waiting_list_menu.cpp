/*
 * Chooses a row's waiting-list menu entries from its table id, flag and money kind.
 */
#include "lobby/window/waiting_list_menu.h"

std::vector<WaitingListMenuEntry> WaitingListMenuEntries(const LobbyListRecord& row, bool realMoneyAccess)
{
    if (row.tableId.empty() || row.flag14)
        return {};
    // Real-money access matters only for kind 0; kind 1 gets both entries with or without it.
    const bool byNameOnly = row.playMoney == 2 || row.playMoney == 3 || (row.playMoney == 0 && !realMoneyAccess);
    if (byNameOnly)
        return {{kCmdJoinAnyTable, "Join waiting list..."}};
    return {
        {kCmdJoinThisTable, "Join waiting list for table '" + ToStd(row.tableName) + "'..."},
        {kCmdJoinAnyTable,
         "Join waiting list for any '" + ToStd(row.stakes) + " " + ToStd(row.typeText) + "' table..."},
    };
}
