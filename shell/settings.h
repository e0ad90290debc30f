#pragma once
// The process-wide store of named settings: text values with typed accessors, the built-in
// defaults of the settings table, loading from and saving to the user's settings key. A
// missing or null name reads as empty, 0 or false; setters ignore a null name. Names match
// exactly. Every accessor may be called from any thread: the connection threads read while
// the GUI thread writes.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/tstring.h"

class CDict;
namespace platform {
class ConfigStore;
}

void SetSettingString(const char* name, std::string_view text);
void SetSettingString(const char* name, const TString& text);
void SetSettingString(const char* name, const char* text);
void SetSettingInt(const char* name, int32_t value);
void SetSettingBool(const char* name, bool value);
// Stores the inverse of GetSettingBool and returns the new value.
bool ToggleSettingBool(const char* name);

std::string GetSettingString(const char* name);
TString GetSettingTString(const char* name);
// The leading decimal number of the value as atoi reads it (clamped to 32 bits); 0 when none.
int32_t GetSettingInt(const char* name);
// True for an integer value of 1 or more ("2" is true, "-1" false).
bool GetSettingBool(const char* name);

// Defaults first, then the user's settings key (the machine's when the user has none).
// Registry failures never stop the client: what cannot be read keeps its default.
void LoadSettings();
void LoadSettings(platform::ConfigStore& user, platform::ConfigStore& machine);
// Writes the table's settings (not page addresses, not the load-only flags) to the user's
// key, creating it when missing. False when the key could not be written to disk.
bool SaveSettings();
bool SaveSettings(platform::ConfigStore& user);
// "stngsver" as the last load found it; 0 when absent.
int32_t LoadedSettingsFormat();
constexpr int32_t kSettingsFormat = 3;

// Writes every pair under the user's settings key: an empty value deletes the value.
bool WriteRegistryValue(const CDict& values);
bool WriteRegistryValue(const CDict& values, platform::ConfigStore& user);

// The remembered password's stored form: each group of four bytes, packed big-endian, as one
// token of the token coder. Empty when any step fails, and for a password holding a zero
// byte (it could not be read back whole).
TString EncodeStoredPassword(const TString& password);
// Empty unless the text is whole tokens that all decode.
TString DecodeStoredPassword(const TString& stored);

// Clears the store (tests).
void ResetSettingsForTesting();
