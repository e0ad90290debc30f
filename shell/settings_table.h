#pragma once
// The built-in table of named settings: one fixed-width row per setting with its default, the
// caption of its options-menu item and its kind. The options menu, the loader and the saver
// all walk this one table.
#include <cstdint>

enum SettingType : int32_t {
    kSettingSeparator = 0, // a menu separator, no setting
    kSettingOption = 1, // on/off with an options-menu item
    kSettingOwnHandler = 2, // on/off set by its own menu handler
    kSettingCounter = 3, // counts loads
    kSettingValue = 4, // plain text
    kSettingPage = 5, // page address: never read from nor written to the store
    kSettingPassword = 6, // kept encoded in the store
};

struct SettingDefinition {
    char name[32];
    char defaultText[128];
    char caption[64];
    int32_t type;
    int32_t menuId; // 0 = no menu item
};

constexpr int32_t kSettingRowCount = 31;
constexpr int32_t kFirstOptionMenuId = 0x8032; // row n's item is 0x8032 + n
constexpr int32_t kSeparatorMenuId = 0x8035;

extern const SettingDefinition g_settingTable[kSettingRowCount];
