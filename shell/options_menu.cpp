#include "shell/options_menu.h"

#include <cstring>

#include "shell/settings.h"
#include "shell/settings_table.h"
#include "shell/sound_option.h"
#include "shell/system_resources.h"

std::vector<OptionsMenuEntry> OptionsMenuEntries()
{
    std::vector<OptionsMenuEntry> entries;
    for (const SettingDefinition& row : g_settingTable) {
        if (row.type == kSettingSeparator) {
            entries.push_back({true, {}, 0, false});
        } else if (row.type == kSettingOption && row.menuId != 0) {
            entries.push_back({false, row.caption, uint32_t(row.menuId), GetSettingBool(row.name)});
        }
    }
    return entries;
}

bool ApplyOptionCommand(uint32_t command, const std::function<bool()>& confirmLowDisk)
{
    // Every row that carries a menu id is found by it, not by its distance from the first id,
    // so a row appended to the table toggles like the others.
    const SettingDefinition* row = nullptr;
    for (const SettingDefinition& candidate : g_settingTable) {
        if (candidate.menuId != 0 && uint32_t(candidate.menuId) == command && candidate.type != kSettingSeparator)
            row = &candidate;
    }
    if (!row)
        return false;
    if (std::strcmp(row->name, "ArchiveHandHistory") == 0 && !GetSettingBool(row->name) &&
        GetSystemResourceInfo() < 16 && !(confirmLowDisk && confirmLowDisk()))
        return false;
    const bool on = ToggleSettingBool(row->name);
    if (std::strcmp(row->name, "EnableSounds") == 0)
        SetSoundSwitch(on ? 1 : 0);
    return true;
}
