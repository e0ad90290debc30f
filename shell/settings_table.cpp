/*
 * Defines the rows that tie each setting's name to its default, caption, kind and menu id, and
 * finds a row by name. The position of a row matters: an option's id is 0x8032 plus its index, and
 * separators use up an index too. "ShowBetAmounts" at index 4 thus has 0x8036, and a row put in
 * before it would shift the ids of all options after it. Rows without a menu item stand at the end
 * with id 0, where the arithmetic does not touch them. The row count is fixed in the header and
 * must grow with the table.
 */
#include "shell/settings_table.h"

#include <cstring>

// The Cashier row's default host is a deployment value: the loader puts the brand's cashier
// page in its place (see LoadSettings).
const SettingDefinition g_settingTable[kSettingRowCount] = {
    {"EnableSounds", "1", "Enable Sounds", kSettingOption, 0x8032},
    {"OnlyMyTurnSound", "0", "Enable only my turn sound", kSettingOption, 0x8033},
    {"TournyStartSound", "1", "Enable tournament start sound", kSettingOption, 0x8034},
    {"", "0", "0", kSettingSeparator, kSeparatorMenuId},
    {"ShowBetAmounts", "1", "Show bets on the table", kSettingOption, 0x8036},
    {"AnimateBetAmounts", "1", "Flash bets", kSettingOption, 0x8037},
    {"", "0", "0", kSettingSeparator, kSeparatorMenuId},
    {"ShowSidePots", "1", "Show pot values on the table", kSettingOption, 0x8039},
    {"", "0", "0", kSettingSeparator, kSeparatorMenuId},
    {"ShowTotalPot", "1", "Show current total pot", kSettingOption, 0x803b},
    {"", "0", "0", kSettingSeparator, kSeparatorMenuId},
    {"TickerOptions", "1", "Enable buddy list alerts", kSettingOption, 0x803d},
    {"FreeCheck", "1", "Enable free check warning", kSettingOption, 0x803e},
    {"ShowCards", "1", "Never show winning hands", kSettingOption, 0x803f},
    {"ShowAvatars", "1", "Show avatars at the table", kSettingOption, 0x8040},
    {"ShowBestHand", "1", "Show Best Hand", kSettingOption, 0x8041},
    {"ShowFolded", "1", "Show Folded State", kSettingOption, 0x8042},
    {"hotkeys", "0", "Enable hot keys", kSettingOption, 0x8043},
    {"animations", "1", "Enable table animations", kSettingOption, 0x8044},
    {"ArchiveHandHistory", "0", "Archive Hand History", kSettingOption, 0x8045},
    {"Local Time", "0", "Display Local Time", kSettingOption, 0x8046},
    {"4ColorCards", "0", "Use 4 color deck", kSettingOwnHandler, 0x8047},
    {"Enable table pop-up to front", "1", "Enable table pop-up to front", kSettingOption, 0x8048},
    {"addbuddyhelp", "0", "", kSettingOption, 0},
    {"Username", "", "", kSettingValue, 0},
    {"Password", "", "", kSettingPassword, 0},
    {"RememberPassword", "0", "", kSettingValue, 0},
    {"LoginCount", "0", "", kSettingCounter, 0},
    {"Cashier", "https://cashier.ferrowpay.example/poker/action.php?token=", "", kSettingPage, 0},
    {"Ticker Speed", "1", "", kSettingValue, 0},
    {"Ticker Direction", "1", "", kSettingValue, 0},
};

// Searches from the top and returns the table's own row, which lives as long as the program, or
// null when no name matches. The comparison respects case: "hotkeys" is found, "HotKeys" is not.
const SettingDefinition* FindSettingRow(const char* name)
{
    // An empty name is refused before the search, so it can never match a row that has no name.
    if (!name || !*name)
        return nullptr;
    for (const SettingDefinition& row : g_settingTable) {
        if (std::strcmp(row.name, name) == 0)
            return &row;
    }
    return nullptr;
}
