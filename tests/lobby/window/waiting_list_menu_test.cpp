/*
 * Checks which waiting-list entries the menu builder returns for a lobby row, with command number
 * and text joined into one string so that a single comparison covers both, order included.
 */
#include "lobby/window/waiting_list_menu.h"

#include <gtest/gtest.h>

namespace {

LobbyListRecord Row(const char* id, int playMoney, bool flag14 = false)
{
    LobbyListRecord row;
    row.tableId = id;
    row.tableName = "Aspen";
    row.stakes = "$1/$2";
    row.typeText = "NL";
    row.playMoney = playMoney;
    row.flag14 = flag14;
    return row;
}

std::vector<std::string> Texts(const std::vector<WaitingListMenuEntry>& entries)
{
    std::vector<std::string> out;
    for (const WaitingListMenuEntry& e : entries)
        out.push_back(std::to_string(e.command) + " " + e.text);
    return out;
}

using Lines = std::vector<std::string>;

// Both entries come back when playMoney is 0 and the argument true, or 1 and false. A mismatch, or
// a playMoney of 2 or 3, leaves the general entry alone, and an empty table id or a set flag14
// gives an empty menu.
TEST(WaitingListMenu, EntriesByRow)
{
    const Lines both{"116 Join waiting list for table 'Aspen'...", "120 Join waiting list for any '$1/$2 NL' table..."};
    const Lines general{"120 Join waiting list..."};
    EXPECT_EQ(Texts(WaitingListMenuEntries(Row("7", 0), true)), both);
    EXPECT_EQ(Texts(WaitingListMenuEntries(Row("7", 1), false)), both);
    EXPECT_EQ(Texts(WaitingListMenuEntries(Row("7", 0), false)), general);
    EXPECT_EQ(Texts(WaitingListMenuEntries(Row("7", 2), true)), general);
    EXPECT_EQ(Texts(WaitingListMenuEntries(Row("7", 3), true)), general);
    EXPECT_TRUE(WaitingListMenuEntries(Row("", 1), true).empty());
    EXPECT_TRUE(WaitingListMenuEntries(Row("7", 1, true), true).empty());
}

} // namespace
