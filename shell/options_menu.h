#pragma once
// The options entries of the lobby's menu, one per settings row that has a menu id, and what
// choosing one does.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct OptionsMenuEntry {
    bool separator = false;
    std::string caption;
    uint32_t command = 0;
    bool checked = false;
};

// In table order: an option row with a command gives an entry, a separator row a separator.
std::vector<OptionsMenuEntry> OptionsMenuEntries();

// Toggles the setting of the row whose menu id is the command, with the row's own side
// effects (the sound switch follows "EnableSounds"; turning "ArchiveHandHistory" on with
// little disk space left asks first, through confirmLowDisk). False for a command of no row,
// or when the player declined.
bool ApplyOptionCommand(uint32_t command, const std::function<bool()>& confirmLowDisk);
